#pragma once

#include "BackgroundTransfer.h"
#include "EventEditDialog.h"
#include "WebUpdateEditRules.h"

class CEventBusyIndicator;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

/// The web update edit dialog ("Web Update Edit"): the shared fields, then the action, the
/// primary and secondary URL with their "Open" buttons, the update method with "Test Method",
/// the filter and the keywords, enabled as the action and method need them.
///
/// "Test Method" runs the chosen method against the URL on the shared engine, without reading or
/// writing a snapshot, on a thread of its own: the dialog stays usable, a busy row with "Cancel"
/// shows the wait, and the result comes as a message. Closing the dialog cancels a test. "Open"
/// hands an address or local file to the desktop as a document; nothing is started as a program.
class CWebUpdateEditDialog : public CEventEditDialog
{
public:
    explicit CWebUpdateEditDialog(QWidget* parent);
    ~CWebUpdateEditDialog() override;

    /// Starts "Test Method" on what the dialog shows; false when a test runs already.
    bool StartTest();
    /// Stops a running test; its result is not reported.
    void CancelTest();
    bool IsTesting() const { return m_test.IsRunning(); }

    void done(int result) override;

protected:
    void LoadFields(const CKVREvent& event) override;
    void StoreFields(CKVREvent& event) override;
    bool CanAccept() const override;
    void UpdateControls() override;

private:
    kvr::WebUpdateEditInput ReadInput() const;
    void FinishTest(KVR_WEBUPDATEMGR_RESULT_STATE state, bool cancelled);

    QComboBox* m_action;
    QLineEdit* m_primaryURL;
    QPushButton* m_openPrimary;
    QLineEdit* m_secondaryURL;
    QPushButton* m_openSecondary;
    QComboBox* m_method;
    QPushButton* m_testMethod;
    CEventBusyIndicator* m_testBusy;
    QComboBox* m_filter;
    QLineEdit* m_keywords;
    // Last: it joins the test's thread before the controls above go.
    CKVRBackgroundTransfer m_test;
};

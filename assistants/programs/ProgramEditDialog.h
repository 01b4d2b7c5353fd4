#pragma once

#include "EventEditDialog.h"

class QLineEdit;
class QPushButton;

/// The program edit dialog ("Program Edit"): the shared fields, then the path of the program or
/// document with a browse button (the desktop's file dialog), the arguments, and "Test Execution",
/// which starts what the dialog shows as a run would (no shell: the arguments are split like a
/// command line). OK needs a name and a path; "Test Execution" a path.
class CProgramEditDialog : public CEventEditDialog
{
public:
    explicit CProgramEditDialog(QWidget* parent);

    /// Lets the user choose the path with the desktop's file dialog.
    void BrowsePath();
    /// Starts the program as the dialog shows it now.
    void TestExecution();

protected:
    void LoadFields(const CKVREvent& event) override;
    void StoreFields(CKVREvent& event) override;
    bool CanAccept() const override;
    void UpdateControls() override;

private:
    QLineEdit* m_path;
    QPushButton* m_browse;
    QLineEdit* m_arguments;
    QPushButton* m_testExecution;
};

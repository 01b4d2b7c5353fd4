#pragma once

#include "notices/NoticesDialog.h"
#include "webupdate/WebUpdateResult.h"

class CChangesWindow;
class CKVREventWebUpdate;

/// The Web Update Notices dialog: one row per web update that ended with something to report
/// (name, and the address, the keywords found or the error), with buttons to open the address in
/// the browser, to execute the web update again and, after a change of content, to show what
/// changed.
class CWebUpdateNoticesDialog : public CNoticesDialog
{
    Q_OBJECT

public:
    CWebUpdateNoticesDialog();

    /// Lists the result: a new row (counted) for a name not listed yet, otherwise the row of that
    /// name shows the new result. The first row is selected; later rows leave the selection.
    void AddNotice(const CKVREventWebUpdate& webUpdate, KVR_WEBUPDATEMGR_RESULT_STATE state,
                   const std::string& resultText);

    /// The text of column 1 for a result: the web update's address for a change or an automatic
    /// notice, the keywords-found message for state 4, the engine's error text otherwise.
    static std::string ResultColumnText(const CKVREventWebUpdate& webUpdate,
                                        KVR_WEBUPDATEMGR_RESULT_STATE state, const std::string& resultText);

    /// The window of "Show Changes"; null until it is first asked for.
    CChangesWindow* GetChangesWindow() const { return m_changesWindow; }

protected:
    void RemoveNoticeCount(const std::string& name) override;
    void OnSelectionChanged() override;

private:
    /// Opens the selected web update's address with the desktop, then moves to the next row.
    void OnOpenURL();
    /// Asks the main window to execute the selected web update again, then moves to the next row.
    void OnReexecute();
    /// Shows what the last change of the selected web update's content changed.
    void OnShowChanges();
    /// The result state the row shows.
    KVR_WEBUPDATEMGR_RESULT_STATE RowState(int row) const;
    /// The database's web update of the selected row; null when none is selected or the web update
    /// was deleted or renamed since its notice arrived.
    CKVREventWebUpdate* SelectedWebUpdate() const;

    CTrellisButton* m_openURLButton;
    CTrellisButton* m_reexecuteButton;
    CTrellisButton* m_showChangesButton;
    CChangesWindow* m_changesWindow = nullptr;
};

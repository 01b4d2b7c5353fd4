#pragma once

#include <QDialog>
#include <string>

class QHBoxLayout;
class QTreeWidget;
class QVBoxLayout;
class CTrellisButton;

/// What the two notices dialogs share: a top-level, resizable window with a two-column list of
/// notices keyed by the event name in column 0, a Discard Notice button and a Close button that
/// asks before it drops the notices still listed. Every listed name is counted in the core
/// library's popup notice register of the dialog's kind until it is discarded or the dialog is
/// closed.
class CNoticesDialog : public QDialog
{
    Q_OBJECT

public:
    /// The row whose name equals name without regard to case (names are the events' identity), or
    /// -1.
    int FindRow(const std::string& name) const;
    int GetRowCount() const;
    /// The name of the selected row; empty when no row is selected.
    std::string GetSelectedName() const;
    /// Brings the dialog to the front, restored if it was minimised, with the row of name selected
    /// when there is one.
    void ShowNotice(const std::string& name);

    /// Hides the window and deletes the dialog once control returns to the event loop, without a
    /// question and without touching the counters.
    void DestroyDialog();
    /// DestroyDialog was called: the dialog is on its way out and takes no more notices.
    bool IsDestroyed() const { return m_destroyed; }

    /// Close, Escape and the close box: closes at once when the list is empty; otherwise asks,
    /// and on Yes removes every listed name from the counter and closes.
    void reject() override;

protected:
    /// title: the caption; resultColumn: the caption of column 1; closeWarning: the question asked
    /// when the dialog is closed with notices listed; icon: the window's bitmap number.
    CNoticesDialog(const char* title, const char* resultColumn, const char* closeWarning, int icon);

    /// Removes name from the dialog's popup notice counter.
    virtual void RemoveNoticeCount(const std::string& name) = 0;
    /// Brings the dialog's own controls in step with the selection (Discard Notice follows it
    /// already).
    virtual void OnSelectionChanged() = 0;

    /// Appends a row; when it is the only row, selects it. Returns the new row.
    int AppendRow(const std::string& name, const std::string& text);
    void SetRowText(int row, const std::string& text);
    /// Selects and focuses row, gives the list the focus and scrolls the row into view.
    void SelectRow(int row);
    /// Selects the row after the selected one, if there is one.
    void SelectNextRow();
    /// Takes the selected row out of the list, as Discard Notice does: its name leaves the counter,
    /// the row that takes its place (or the new last row) is selected, and without rows the dialog
    /// goes. Returns the row's name; empty when no row is selected.
    std::string TakeSelectedRow();

    QTreeWidget* List() const { return m_list; }
    /// The layout between the list and the buttons, for a view of the selected notice.
    QVBoxLayout* DetailLayout() const { return m_detailLayout; }
    /// Adds a button after Discard Notice.
    void AddActionButton(CTrellisButton* button);

    void closeEvent(QCloseEvent* event) override;

private:
    QTreeWidget* m_list;
    QVBoxLayout* m_detailLayout;
    QHBoxLayout* m_buttonLayout;
    CTrellisButton* m_discardButton;
    CTrellisButton* m_closeButton;
    const char* m_closeWarning;
    bool m_destroyed = false;
};

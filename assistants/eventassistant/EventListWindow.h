#pragma once

#include "TrellisAssistantWindow.h"

#include <QEvent>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class CEventAssistantKind;
class CEventListModel;
class CKVREvent;
class QComboBox;
class QMenu;
class QPushButton;
class QTreeView;
class QVBoxLayout;

/// The list window of an event assistant (web updates, programs, reminders): every event of the
/// kind, or those of the category chosen below the list, with a check box for the active flag,
/// then name, date and time of the run time, and category. A click on a column header sorts by
/// it (again: the other way round), a right click sorts by it the way the header shows; the
/// selection is kept by name through every refill.
///
/// "Add", "Edit" and "Delete" below the list, double click and F2 (edit), the Delete key, and the
/// context menu ("Edit …", "Delete …", "Make Copy", "Add …", "Execute …" and what the assistant
/// adds) act on the selected events. An event that is held (locked by an editor or a run, or
/// shown in the notices) is greyed in the menu, cannot be edited or deleted alone, and its check
/// box springs back. "Execute" asks the host to carry the events out; every change is saved and
/// announced with "Kelvora_UpdateGUI", which also refills the window. Escape does not close it;
/// F1 and "Help" open its help page.
///
/// The window is an assistant window (CTrellisAssistantWindow): top-level, deleted when closed,
/// and its destruction, after the derived window's destructor has stopped whatever that runs, asks
/// the host to free the assistant's library.
///
/// An assistant derives its window from this one and supplies the edit dialog (RunEditDialog),
/// and any further commands (AddMoreCommands).
class CEventListWindow : public CTrellisAssistantWindow
{
public:
    /// kind outlives the window.
    CEventListWindow(const CEventAssistantKind& kind, KVR_MODULESLOT* moduleSlot, QWidget* hostWindow);

    /// Fills the list from the database again, keeping the selection.
    void Refill();
    /// Sorts by a column (kvr::EVENTLIST_COLUMN_NAME to _CATEGORY) and refills.
    void SortBy(int column, bool ascending);
    int GetSortColumn() const { return m_sortColumn; }
    bool IsSortAscending() const { return m_sortAscending; }

    /// The names of the selected rows and of every row, in list order.
    std::vector<std::string> GetSelectedNames() const;
    std::vector<std::string> GetListedNames() const;
    /// Selects exactly the rows of these names.
    void SelectNames(const std::unordered_set<std::string>& names);

    /// The commands of the buttons, keys and menu, on the selected events.
    void AddEvent();
    void EditSelected();
    void DeleteSelected();
    void CopySelected();
    void ExecuteSelected();
    /// Asks the host to carry out the events of these names (one request each).
    void Execute(const std::vector<std::string>& names) const;

    /// The context menu as it opens now, its commands greyed as the selection asks.
    std::unique_ptr<QMenu> MakeContextMenu();

    QTreeView* GetList() const { return m_list; }
    CEventListModel* GetModel() const { return m_model; }
    QComboBox* GetCategoryCombo() const { return m_categories; }

protected:
    /// Runs the assistant's edit dialog modally over this window, on event (null for a new one).
    virtual void RunEditDialog(CKVREvent* event) = 0;
    /// Adds the assistant's own commands to the context menu, after "Execute …".
    virtual void AddMoreCommands(QMenu& menu, const std::vector<std::string>& selectedNames);
    /// Places widget between the list and the buttons.
    void AddAboveButtons(QWidget* widget);
    /// Runs a modal dialog of the assistant (run returns when it has closed), counted as an open
    /// modal window, and refills the list afterwards.
    void RunModal(const std::function<void()>& run);
    const CEventAssistantKind& GetKind() const { return m_kind; }

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OpenEditDialog(CKVREvent* event);
    /// The event of the one selected row, when exactly one row is selected.
    CKVREvent* SingleSelectedEvent() const;
    void ShowContextMenu(const QPoint& globalPosition);
    void OnCheckBoxChange(int row, int column);
    void UpdateButtons();
    void ShowSortIndicator();
    void SelectRows(const std::vector<int>& rows);
    void AnnounceChange() const;

    const CEventAssistantKind& m_kind;
    QEvent::Type m_updateGUIMessage;
    QEvent::Type m_checkBoxChangeMessage;
    int m_sortColumn;
    bool m_sortAscending = true;

    CEventListModel* m_model;
    QTreeView* m_list;
    QVBoxLayout* m_layout;
    QPushButton* m_add;
    QPushButton* m_edit;
    QPushButton* m_delete;
    QComboBox* m_categories;
};

#pragma once

#include "ListDirectory.h"
#include "TaskList.h"
#include "TrellisAssistantWindow.h"

#include <QEvent>
#include <string>
#include <vector>

class CTrellisButton;
class CTrellisListCtrl;
class CTrellisPushPinButton;
class CTrellisToolTipCtrl;
class QAction;
class QComboBox;
class QContextMenuEvent;
class QDialog;
class QMenu;
class QTreeWidgetItem;

/// The to-do list assistant's window, "To Do List Assistant": the named lists of the to-do
/// directory, one shown at a time with a row and a check box per task. Every change of the tasks
/// is written to the list's file at once and can be undone and redone until another list is
/// chosen. When it goes it stores the push-pin state, the window rectangle and the name of the
/// list shown.
class CTasklowDialog : public CTrellisAssistantWindow
{
public:
    CTasklowDialog(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow);
    ~CTasklowDialog() override;
    CTasklowDialog(const CTasklowDialog&) = delete;
    CTasklowDialog& operator=(const CTasklowDialog&) = delete;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateActions();
    void AddToolTips();

    // The lists.
    void OnNewList();
    void OnDeleteList();
    void OnRenameList();
    void OnCopyList();
    /// Reads the lists of the directory into the selector, with none selected.
    void ReadLists();
    /// Selects the list of index in the selector (none for -1) without showing it; returns the
    /// index selected.
    int SelectList(int index);
    /// Reads the lists and selects the one with fileName (the first when there is none); returns
    /// its index, -1 when there is no list.
    int ReadListsAndSelect(const std::string& fileName);
    /// Loads the list of the selector's index (none for -1) and shows it, with no history.
    void ShowList(int index);
    /// The list shown in the selector, or null.
    const kvr::tasklow::ListEntry* CurrentList() const;
    /// Asks for a list name until it is valid or the user cancels (empty then). After an invalid
    /// name, the prompt opens again with that name when retryWithEntered, else with initial.
    std::string PromptListName(const std::string& title, const std::string& initial, bool retryWithEntered);

    // The tasks.
    void OnAddTask();
    void OnEditTask();
    void OnDeleteTask();
    void OnMoveTask(int offset);
    void OnUndo();
    void OnRedo();
    void OnImport();
    void OnExport();
    void OnCheckBoxChange(int row);
    void OnEndDrag();
    void OnItemDoubleClicked(QTreeWidgetItem* item, int column);
    /// Shows the outcome of a change: the rows, row selected (none for -1), the enabling, and the
    /// message when the list file could not be written.
    void ShowChange(kvr::tasklow::ChangeResult result, int row);
    /// Makes the rows those of the list and selects row (none for -1).
    void ShowTasks(int row);
    int SelectedRow() const;
    void UpdateEnabling();

    void OnStayOnTop(bool pinned);
    void ShowMenu(QMenu& menu, const QContextMenuEvent& event);
    /// Runs a modal dialog counted as one of the suite's modal windows.
    static int RunModal(QDialog& dialog);

    kvr::tasklow::ListDirectory m_directory;
    std::vector<kvr::tasklow::ListEntry> m_lists;
    kvr::tasklow::TaskList m_list;
    /// Set while the rows are filled from the list, when their changes are not the user's.
    bool m_fillingRows = false;

    QComboBox* m_listSelector;
    CTrellisButton* m_newList;
    CTrellisButton* m_deleteList;
    CTrellisButton* m_renameList;
    CTrellisButton* m_help;
    CTrellisPushPinButton* m_stayOnTop;
    CTrellisButton* m_addTask;
    CTrellisButton* m_editTask;
    CTrellisButton* m_deleteTask;
    CTrellisButton* m_moveUp;
    CTrellisButton* m_moveDown;
    CTrellisListCtrl* m_taskList;
    CTrellisToolTipCtrl* m_toolTip;

    QAction* m_renameListAction;
    QAction* m_copyListAction;
    QAction* m_undoAction;
    QAction* m_redoAction;
    QAction* m_importAction;
    QAction* m_exportAction;
    QAction* m_editTaskAction;
    QAction* m_deleteTaskAction;

    QEvent::Type m_checkBoxChangeMessage;
    QEvent::Type m_endDragMessage;
};

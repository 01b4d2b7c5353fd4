/*
 * Window of the to-do assistant: a selector over the list files of one directory, list buttons,
 * and a two-column tree of tasks with check boxes. Lists come from m_directory into m_lists and
 * the selector, and the selected one is loaded into m_list. Every task edit calls a TaskList
 * method and then ShowChange, which redraws the rows from m_list's tasks and reports a failed
 * save. Check-box clicks and drag ends arrive as posted registered messages handled in event, so
 * they see the control in its final state. Each item carries its row index in RowRole, which lets
 * a drag end tell which task moved.
 */
#include "TasklowDialog.h"

#include "ListExchange.h"
#include "MessageDialog.h"
#include "MessageNames.h"
#include "RegisteredMessages.h"
#include "StringPromptDialog.h"
#include "TextBytes.h"
#include "TrellisButton.h"
#include "TrellisGridLines.h"
#include "TrellisIcons.h"
#include "TrellisListCtrl.h"
#include "TrellisPushPinButton.h"
#include "TrellisToolTipCtrl.h"
#include "WindowPlacement.h"
#include "operations/ModalInterfaceCount.h"
#include "platform/DesktopWords.h"
#include "settings/DirectoryCatalog.h"
#include "settings/HtmlHelp.h"
#include "settings/Settings.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

using kvr::tasklow::ChangeResult;
using kvr::tasklow::ExchangeFormat;
using kvr::tasklow::ImportStatus;
using kvr::tasklow::ListEntry;
using kvr::tasklow::TaskSnapshot;

namespace {

constexpr int ToolTipSeconds = 10;
constexpr unsigned int ErrorStyle = TRELLIS_MB_OK | TRELLIS_MB_ICONSTOP;
// Question, Yes and No, No as the default.
constexpr unsigned int DeleteConfirmationStyle = 292;
// The size the window opens at before it has ever been closed.
constexpr QSize FirstSize(480, 520);
// Column 0 holds the check box and the RowRole data; column 1 holds the text.
constexpr int CheckColumn = 0;
constexpr int TextColumn = 1;
// The row index a row item carries, so that a dragged row tells where it came from.
constexpr int RowRole = Qt::UserRole;

const QString TextFilter = QStringLiteral("Text Files (*.txt)");
const QString HtmlFilter = QStringLiteral("HTML Files (*.html)");
const QString TodoTxtFilter = QStringLiteral("todo.txt Files (*.txt)");

// "All Files" in the desktop's words.
QString AllFilesFilter()
{
    const std::string filter = kvr::DesktopWords("All Files (*.*)|*.*|");
    // Only the part before the first '|' becomes the filter. With no '|', find returns npos and
    // the whole string is kept.
    return QString::fromStdString(filter.substr(0, filter.find('|')));
}

constexpr const char* InvalidListNameMessage =
    "The list name is not valid.  It can contain only alphanumeric characters, blanks, '_' and '-'.  A list "
    "name must be unique.";

// Check states are read and written as their numbers: QTreeWidgetItem::checkState() would register
// a meta type from this library, which the system would keep after the library is gone.
bool IsChecked(const QTreeWidgetItem* item)
{
    // A row with no check state converts to 0 and reads as not checked.
    return item->data(CheckColumn, Qt::CheckStateRole).toInt() == Qt::Checked;
}

void SetChecked(QTreeWidgetItem* item, bool checked)
{
    item->setData(CheckColumn, Qt::CheckStateRole, static_cast<int>(checked ? Qt::Checked : Qt::Unchecked));
}

std::string FileSystemPath(const QString& fileName)
{
    // encodeName gives the name in the local file system encoding, the byte form the file
    // functions below take.
    return QFile::encodeName(fileName).toStdString();
}

QString StartDirectory()
{
    // Import and export dialogs open in the user's documents folder.
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

CTasklowDialog::CTasklowDialog(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
    : CTrellisAssistantWindow(moduleSlot, hostWindow), m_directory(KVRDC_GetDirTasklow()),
      m_checkBoxChangeMessage(kvr::RegisterMessage(kvr::CheckBoxChangeMessageName)),
      m_endDragMessage(kvr::RegisterMessage(kvr::ListEndDragMessageName))
{
    setWindowTitle(QStringLiteral("To Do List Assistant"));
    setWindowIcon(Trellis_LoadIcon(TRELLIS_BITMAP_TODOLIST));
    CreateControls();
    CreateActions();
    AddToolTips();
    KVR_AddHelpKey(this, KVR_HELPTOPIC_TODOLIST);

    // Pinning applies itself (OnStayOnTop).
    m_stayOnTop->SetCheck(KVR_GetRegTasklowStayOnTop());
    // The lists must be read before one is picked. SelectList blocks the selector's signals and
    // returns the index it really took, so ShowList runs only once, after the window is placed.
    ReadLists();
    const int shown = SelectList(kvr::tasklow::FindListToShow(m_lists, KVR_GetRegTasklowLastListName()));
    Trellis_PlaceWindow(this, KVR_GetRegTasklowPosition(), FirstSize);
    ShowList(shown);

    // A pinned window comes back on top whenever another program takes over.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive && m_stayOnTop->GetCheck())
            raise();
    });
}

CTasklowDialog::~CTasklowDialog()
{
    // Settings are stored when the window is destroyed. With no list selected, an empty name is
    // stored as the last list.
    KVR_SetRegTasklowStayOnTop(m_stayOnTop->GetCheck());
    KVR_SetRegTasklowPosition(Trellis_GetWindowRectToStore(this));
    const ListEntry* list = CurrentList();
    KVR_SetRegTasklowLastListName(list != nullptr ? list->name : std::string());
}

void CTasklowDialog::CreateControls()
{
    const auto button = [this](int bitmap, const QString& text, const char* name) {
        auto* created = new CTrellisButton(Trellis_LoadIcon(bitmap), text, this);
        created->setObjectName(QString::fromLatin1(name));
        created->setIconSize(QSize(16, 16));
        return created;
    };
    m_listSelector = new QComboBox(this);
    m_listSelector->setObjectName(QStringLiteral("listSelector"));
    m_listSelector->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // As wide as the room allows, never narrower than a short name: a long list name does not
    // widen the window.
    m_listSelector->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_listSelector->setMinimumContentsLength(10);
    m_newList = button(TRELLIS_BITMAP_ADD, QStringLiteral("New"), "newListButton");
    m_deleteList = button(TRELLIS_BITMAP_DELETE, QStringLiteral("Delete"), "deleteListButton");
    m_renameList = button(TRELLIS_BITMAP_EDIT, QStringLiteral("Rename"), "renameListButton");
    m_help = button(TRELLIS_BITMAP_HELP, QStringLiteral("Help"), "helpButton");
    m_stayOnTop = new CTrellisPushPinButton(this);
    m_stayOnTop->setObjectName(QStringLiteral("stayOnTopButton"));
    m_stayOnTop->setAccessibleName(QStringLiteral("Stay on top"));
    m_stayOnTop->setIconSize(QSize(16, 16));
    m_stayOnTop->Init();
    m_addTask = button(TRELLIS_BITMAP_ADD, QStringLiteral("Add"), "addTaskButton");
    m_editTask = button(TRELLIS_BITMAP_EDIT, QStringLiteral("Edit"), "editTaskButton");
    m_deleteTask = button(TRELLIS_BITMAP_DELETE, QStringLiteral("Delete"), "deleteTaskButton");
    m_moveUp = button(TRELLIS_BITMAP_MOVE_UP, QString(), "moveUpButton");
    m_moveUp->setAccessibleName(QStringLiteral("Move up"));
    m_moveDown = button(TRELLIS_BITMAP_MOVE_DOWN, QString(), "moveDownButton");
    m_moveDown->setAccessibleName(QStringLiteral("Move down"));
    // Buttons with a picture only are a little wider than high, not as wide as a worded button.
    const int buttonHeight = m_help->sizeHint().height();
    // With a Help button 24 pixels high, each of these becomes 32 by 24.
    for (QPushButton* pictureOnly :
         {static_cast<QPushButton*>(m_stayOnTop), static_cast<QPushButton*>(m_moveUp),
          static_cast<QPushButton*>(m_moveDown)})
        pictureOnly->setFixedSize(buttonHeight + 8, buttonHeight);

    // The list posts its drag messages to its parent: it must be a child of the window itself.
    m_taskList = new CTrellisListCtrl(this);
    m_taskList->setObjectName(QStringLiteral("taskList"));
    m_taskList->setColumnCount(2);
    m_taskList->setHeaderLabels({QStringLiteral(" "), QStringLiteral("Task")});
    m_taskList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_taskList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Trellis_ShowGridLines(m_taskList);
    QHeaderView* header = m_taskList->header();
    header->setStretchLastSection(true);
    header->setSectionsMovable(false);
    header->setSectionResizeMode(CheckColumn, QHeaderView::Fixed);
    // Room for the check box with the cell's margins (twenty pixels in the classic look).
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_taskList);
    // With an indicator of 13 pixels the column is 25 wide; for indicators under 8 the floor of 20
    // holds.
    header->resizeSection(CheckColumn, std::max(20, indicator + 12));
    m_taskList->InitDragAndDrop();

    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_listSelector, 1);
    for (CTrellisButton* widget : {m_newList, m_deleteList, m_renameList})
        listRow->addWidget(widget);
    listRow->addSpacing(8);
    listRow->addWidget(m_help);
    listRow->addWidget(m_stayOnTop);
    auto* taskRow = new QHBoxLayout;
    for (CTrellisButton* widget : {m_addTask, m_editTask, m_deleteTask})
        taskRow->addWidget(widget);
    taskRow->addStretch();
    taskRow->addWidget(m_moveUp);
    taskRow->addWidget(m_moveDown);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(listRow);
    layout->addLayout(taskRow);
    layout->addWidget(m_taskList, 1);

    connect(m_newList, &QPushButton::clicked, this, &CTasklowDialog::OnNewList);
    connect(m_deleteList, &QPushButton::clicked, this, &CTasklowDialog::OnDeleteList);
    connect(m_renameList, &QPushButton::clicked, this, &CTasklowDialog::OnRenameList);
    connect(m_help, &QPushButton::clicked, this, [] { KVR_ShowHtmlHelp(KVR_HELPTOPIC_TODOLIST); });
    connect(m_stayOnTop, &QAbstractButton::toggled, this, &CTasklowDialog::OnStayOnTop);
    connect(m_addTask, &QPushButton::clicked, this, &CTasklowDialog::OnAddTask);
    connect(m_editTask, &QPushButton::clicked, this, &CTasklowDialog::OnEditTask);
    connect(m_deleteTask, &QPushButton::clicked, this, &CTasklowDialog::OnDeleteTask);
    connect(m_moveUp, &QPushButton::clicked, this, [this] { OnMoveTask(-1); });
    connect(m_moveDown, &QPushButton::clicked, this, [this] { OnMoveTask(1); });
    // The new index goes straight to ShowList. Index changes made by the code block this signal,
    // so they do not reload the list.
    connect(m_listSelector, &QComboBox::currentIndexChanged, this, &CTasklowDialog::ShowList);
    connect(m_taskList, &QTreeWidget::itemSelectionChanged, this, &CTasklowDialog::UpdateEnabling);
    connect(m_taskList, &QTreeWidget::itemDoubleClicked, this, &CTasklowDialog::OnItemDoubleClicked);
    // The decision waits for a posted message, so that it sees the check box as the click left it.
    connect(m_taskList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // m_fillingRows stops ShowTasks's own writes from posting. The row's index goes in the
        // wParam and the column in the other parameter.
        if (!m_fillingRows && column == CheckColumn)
            kvr::PostRegisteredMessage(this, m_checkBoxChangeMessage,
                                       static_cast<kvr::MessageWParam>(m_taskList->indexOfTopLevelItem(item)),
                                       CheckColumn);
    });

    // The menus open over the selector and the task list, from the mouse or the keyboard.
    m_listSelector->installEventFilter(this);
    // Both the list and its viewport are watched, since either may be the widget that receives a
    // context menu event.
    m_taskList->installEventFilter(this);
    m_taskList->viewport()->installEventFilter(this);
}

void CTasklowDialog::CreateActions()
{
    const auto action = [this](const QString& text, const char* name, const QKeySequence& shortcut = {}) {
        auto* created = new QAction(text, this);
        created->setObjectName(QString::fromLatin1(name));
        // Actions without a shortcut are not added to the window; they are reached only from the
        // menus.
        if (!shortcut.isEmpty()) {
            created->setShortcut(shortcut);
            // The keys work wherever the focus is in the window.
            created->setShortcutContext(Qt::WindowShortcut);
            addAction(created);
        }
        return created;
    };
    m_renameListAction = action(QStringLiteral("Rename List"), "renameListAction");
    m_copyListAction = action(QStringLiteral("Create A Copy"), "copyListAction");
    m_undoAction = action(QStringLiteral("Undo"), "undoAction", QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redoAction = action(QStringLiteral("Redo"), "redoAction", QKeySequence(Qt::CTRL | Qt::Key_Y));
    // The desktop's own redo key as well.
    m_redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    m_importAction = action(QStringLiteral("Import List"), "importAction");
    m_exportAction = action(QStringLiteral("Export List"), "exportAction");
    m_editTaskAction = action(QStringLiteral("Edit Task"), "editTaskAction", QKeySequence(Qt::Key_F2));
    m_deleteTaskAction =
        action(QStringLiteral("Delete Task"), "deleteTaskAction", QKeySequence(Qt::Key_Delete));

    connect(m_renameListAction, &QAction::triggered, this, &CTasklowDialog::OnRenameList);
    connect(m_copyListAction, &QAction::triggered, this, &CTasklowDialog::OnCopyList);
    connect(m_undoAction, &QAction::triggered, this, &CTasklowDialog::OnUndo);
    connect(m_redoAction, &QAction::triggered, this, &CTasklowDialog::OnRedo);
    connect(m_importAction, &QAction::triggered, this, &CTasklowDialog::OnImport);
    connect(m_exportAction, &QAction::triggered, this, &CTasklowDialog::OnExport);
    connect(m_editTaskAction, &QAction::triggered, this, &CTasklowDialog::OnEditTask);
    connect(m_deleteTaskAction, &QAction::triggered, this, &CTasklowDialog::OnDeleteTask);
}

void CTasklowDialog::AddToolTips()
{
    m_toolTip = new CTrellisToolTipCtrl(this);
    const std::pair<QWidget*, const char*> tools[] = {
        {m_listSelector, "Click here to select a to do list."},
        {m_newList, "Click here to add a new list."},
        {m_deleteList, "Click here to delete the current list.\n\nYou will be prompt to confirm."},
        {m_renameList, "Click here to rename the current list."},
        {m_addTask, "Click here to add a new task."},
        {m_editTask, "Click here to edit the selected task."},
        {m_deleteTask, "Click here to delete the selected task."},
    };
    for (const auto& [tool, text] : tools)
        m_toolTip->AddTool(tool, "Information", text, ToolTipSeconds);
}

bool CTasklowDialog::event(QEvent* event)
{
    // Registered message types are known only at run time, so they are compared here. The wParam
    // carries the row posted by the itemChanged handler.
    if (event->type() == m_checkBoxChangeMessage) {
        OnCheckBoxChange(static_cast<int>(static_cast<kvr::RegisteredMessageEvent*>(event)->wParam()));
        return true;
    }
    if (event->type() == m_endDragMessage) {
        OnEndDrag();
        return true;
    }
    return QWidget::event(event);
}

bool CTasklowDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only context menus are handled here; every other event passes on.
    if (event->type() != QEvent::ContextMenu)
        return QWidget::eventFilter(watched, event);
    const auto& menuEvent = *static_cast<QContextMenuEvent*>(event);
    QMenu menu(this);
    // The selector gets the list menu; the task list and its viewport both get the task menu.
    if (watched == m_listSelector) {
        menu.setTitle(QStringLiteral("List Selection"));
        menu.addAction(m_renameListAction);
        menu.addAction(m_copyListAction);
    } else {
        menu.setTitle(QStringLiteral("To Do List"));
        menu.addAction(m_undoAction);
        menu.addAction(m_redoAction);
        menu.addSeparator();
        menu.addAction(m_importAction);
        menu.addAction(m_exportAction);
    }
    ShowMenu(menu, menuEvent);
    // Returning true keeps the watched widget from handling the menu event itself.
    return true;
}

void CTasklowDialog::ShowMenu(QMenu& menu, const QContextMenuEvent& event)
{
    // Enabling is refreshed first, so the menu's actions match the current list and selection.
    UpdateEnabling();
    // A menu opened from the keyboard appears 8 pixels in from the selector's top-left corner,
    // whichever widget asked for it. A mouse menu opens at the pointer.
    const QPoint position = event.reason() == QContextMenuEvent::Keyboard
                                ? m_listSelector->mapToGlobal(QPoint(8, 8))
                                : event.globalPos();
    menu.exec(position);
}

int CTasklowDialog::RunModal(QDialog& dialog)
{
    // The modal count stays raised for exactly as long as the dialog runs.
    KVR_AddModalInterfaceCount();
    const int result = dialog.exec();
    KVR_RemoveModalInterfaceCount();
    return result;
}

// The lists.

const ListEntry* CTasklowDialog::CurrentList() const
{
    const int index = m_listSelector->currentIndex();
    // An empty selector gives -1 and so null. The pointer is into m_lists and stops being valid
    // when ReadLists replaces it.
    return index >= 0 && index < static_cast<int>(m_lists.size()) ? &m_lists[static_cast<std::size_t>(index)]
                                                                  : nullptr;
}

void CTasklowDialog::ReadLists()
{
    // Signals are blocked, so that clearing and refilling the selector does not call ShowList at
    // each step.
    const QSignalBlocker blocker(m_listSelector);
    m_lists = m_directory.GetLists();
    m_listSelector->clear();
    for (const ListEntry& list : m_lists)
        m_listSelector->addItem(kvr::ToQString(list.name));
}

int CTasklowDialog::SelectList(int index)
{
    const QSignalBlocker blocker(m_listSelector);
    m_listSelector->setCurrentIndex(index);
    // The index taken can differ from the one asked for; on an empty selector it stays -1.
    return m_listSelector->currentIndex();
}

int CTasklowDialog::ReadListsAndSelect(const std::string& fileName)
{
    ReadLists();
    const auto found = std::find_if(m_lists.begin(), m_lists.end(),
                                    [&fileName](const ListEntry& list) { return list.fileName == fileName; });
    // A name not found, including the empty name passed after a delete, falls back to the first
    // list.
    return SelectList(found != m_lists.end() ? static_cast<int>(found - m_lists.begin()) : 0);
}

void CTasklowDialog::ShowList(int index)
{
    // The history is cleared before the load because Load keeps it, so a list shown afresh has
    // nothing to undo.
    m_list.ClearHistory();
    if (index < 0 || index >= static_cast<int>(m_lists.size())) {
        // An index out of range, such as -1 when there are no lists, leaves no list loaded.
        m_list.Close();
    } else {
        const ListEntry& list = m_lists[static_cast<std::size_t>(index)];
        // After the message the rows show an empty list, and changes are refused until another
        // list is shown.
        if (!m_list.Load(m_directory.PathOf(list.fileName)))
            Trellis_MessageDialog("The list \"" + list.name + "\" could not be loaded.", "Error", ErrorStyle,
                                  this);
    }
    // Row -1: nothing is selected after a list is shown.
    ShowTasks(-1);
    UpdateEnabling();
}

std::string CTasklowDialog::PromptListName(const std::string& title, const std::string& initial,
                                           bool retryWithEntered)
{
    std::string text = initial;
    for (;;) {
        CTrellisStringPromptDialog prompt(title, this);
        prompt.SetText(text);
        // Cancel returns an empty name, which every caller takes as doing nothing.
        if (RunModal(prompt) != QDialog::Accepted)
            return {};
        const std::string name = prompt.GetText();
        // The name is checked against a fresh directory listing, not against m_lists.
        if (kvr::tasklow::IsValidListName(name, m_directory.GetLists()))
            return name;
        Trellis_MessageDialog(InvalidListNameMessage, "Error", ErrorStyle, this);
        // For a new list the rejected text is offered again for correction; otherwise the prompt
        // goes back to initial.
        if (retryWithEntered)
            text = name;
    }
}

void CTasklowDialog::OnNewList()
{
    const std::string name = PromptListName("New List Name", {}, true);
    if (name.empty())
        return;
    if (!m_directory.Create(name)) {
        Trellis_MessageDialog("The list file could not be created.", "Error", ErrorStyle, this);
        return;
    }
    // The new list is found by its file name, then selected and loaded.
    ShowList(ReadListsAndSelect(kvr::tasklow::ListDirectory::FileNameOf(name)));
}

void CTasklowDialog::OnRenameList()
{
    const ListEntry* current = CurrentList();
    if (current == nullptr)
        return;
    // This is a copy, because the later ReadListsAndSelect replaces m_lists, which current points
    // into.
    const ListEntry list = *current;
    const std::string name = PromptListName("Rename List", list.name, false);
    if (name.empty())
        return;
    if (!m_directory.Rename(list, name)) {
        Trellis_MessageDialog("The list file could not be renamed.  Please choose a unique name", "Error",
                              ErrorStyle, this);
        return;
    }
    // The rows and their history stay: they are the list's, under its new name.
    const std::string fileName = kvr::tasklow::ListDirectory::FileNameOf(name);
    // The selector moves to the renamed entry with its signals blocked, so the list is not
    // reloaded.
    ReadListsAndSelect(fileName);
    m_list.SetPath(m_directory.PathOf(fileName));
    UpdateEnabling();
}

void CTasklowDialog::OnCopyList()
{
    const ListEntry* current = CurrentList();
    if (current == nullptr)
        return;
    const ListEntry list = *current;
    const std::string name = PromptListName("Rename List", "Copy of " + list.name, false);
    if (name.empty())
        return;
    if (!m_directory.Copy(list, name)) {
        Trellis_MessageDialog("The list file could not be named.  Please choose a unique name", "Error",
                              ErrorStyle, this);
        return;
    }
    // Unlike a rename, the copy is loaded from its own file, and the history is cleared.
    ShowList(ReadListsAndSelect(kvr::tasklow::ListDirectory::FileNameOf(name)));
}

void CTasklowDialog::OnDeleteList()
{
    const ListEntry* list = CurrentList();
    if (list == nullptr)
        return;
    if (Trellis_MessageDialog(
            "Do you really want to delete the selected To Do List.  This operation cannot be undone",
            "Confirmation", DeleteConfirmationStyle, this) != TRELLIS_IDYES)
        return;
    if (!m_directory.Delete(*list)) {
        Trellis_MessageDialog("The list could not be deleted.", "Error", ErrorStyle, this);
        return;
    }
    // Once the deleted list is gone, the first remaining list is shown, or none if no list is
    // left.
    ShowList(ReadListsAndSelect({}));
}

// The tasks.

int CTasklowDialog::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = m_taskList->selectedItems();
    // Selection is single, so the first selected item is the only one.
    return selected.isEmpty() ? -1 : m_taskList->indexOfTopLevelItem(selected.front());
}

void CTasklowDialog::ShowTasks(int row)
{
    const TaskSnapshot& tasks = m_list.GetTasks();
    const int count = static_cast<int>(tasks.size());
    m_fillingRows = true;
    // Items are reused: surplus ones are deleted from the end and missing ones are added, then
    // each is updated in place, writing only what differs.
    while (m_taskList->topLevelItemCount() > count)
        delete m_taskList->takeTopLevelItem(m_taskList->topLevelItemCount() - 1);
    while (m_taskList->topLevelItemCount() < count) {
        auto* item = new QTreeWidgetItem(m_taskList);
        // New items have no check state; the loop below gives them one, and that is what makes the
        // box appear.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    }
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* item = m_taskList->topLevelItem(i);
        const kvr::tasklow::Task& task = tasks[static_cast<std::size_t>(i)];
        if (item->data(CheckColumn, Qt::CheckStateRole).isNull() || IsChecked(item) != task.checked)
            SetChecked(item, task.checked);
        const QString text = kvr::ToQString(task.text);
        if (item->text(TextColumn) != text)
            item->setText(TextColumn, text);
        // Every row's RowRole is reset to its index, so after any redraw a drag starts from the
        // right index.
        if (item->data(CheckColumn, RowRole) != QVariant(i))
            item->setData(CheckColumn, RowRole, i);
    }
    // From here on, itemChanged posts check-box changes again.
    m_fillingRows = false;

    if (row >= 0 && row < count) {
        QTreeWidgetItem* item = m_taskList->topLevelItem(row);
        m_taskList->setCurrentItem(item);
        m_taskList->scrollToItem(item);
    } else {
        // Row -1, or any row past the last task, clears the selection.
        m_taskList->clearSelection();
    }
}

void CTasklowDialog::ShowChange(ChangeResult result, int row)
{
    // The rows are redrawn whatever the result. On SaveFailed the tasks in memory keep the change;
    // only the file lacks it.
    ShowTasks(row);
    UpdateEnabling();
    if (result == ChangeResult::SaveFailed)
        Trellis_MessageDialog("The list could not be saved to the disk", "Error", ErrorStyle, this);
}

void CTasklowDialog::UpdateEnabling()
{
    const bool hasList = !m_lists.empty();
    // Task buttons need a loaded list; list buttons need only that lists exist.
    const bool loaded = hasList && m_list.IsLoaded();
    const int count = static_cast<int>(m_list.GetTasks().size());
    const int row = SelectedRow();

    m_listSelector->setEnabled(hasList);
    m_deleteList->setEnabled(hasList);
    m_renameList->setEnabled(hasList);
    m_renameListAction->setEnabled(hasList);
    m_copyListAction->setEnabled(hasList);
    m_addTask->setEnabled(loaded);
    m_editTask->setEnabled(row >= 0);
    m_editTaskAction->setEnabled(row >= 0);
    m_deleteTask->setEnabled(row >= 0);
    m_deleteTaskAction->setEnabled(row >= 0);
    // Down needs a row below: with 4 tasks, selecting row 3 disables it.
    m_moveDown->setEnabled(row >= 0 && row < count - 1);
    m_moveUp->setEnabled(row > 0);
    m_taskList->setEnabled(hasList);
    m_undoAction->setEnabled(m_list.GetHistory().CanUndo());
    m_redoAction->setEnabled(m_list.GetHistory().CanRedo());
    m_importAction->setEnabled(loaded);
    // Export depends only on there being tasks.
    m_exportAction->setEnabled(count > 0);
}

void CTasklowDialog::OnAddTask()
{
    if (!m_list.IsLoaded())
        return;
    CTrellisStringPromptDialog prompt("New Task", this);
    if (RunModal(prompt) != QDialog::Accepted)
        return;
    const int selected = SelectedRow();
    // With no selection, the task goes at the end.
    const std::size_t at = selected >= 0 ? static_cast<std::size_t>(selected) : m_list.GetTasks().size();
    // The task selected stays selected, one row further down.
    ShowChange(m_list.Insert(at, prompt.GetText()), selected >= 0 ? selected + 1 : -1);
    if (selected < 0)
        m_taskList->scrollToBottom();
}

void CTasklowDialog::OnEditTask()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    CTrellisStringPromptDialog prompt("Edit Task", this);
    // The selected row indexes the tasks directly, since ShowTasks keeps one row per task, in
    // order.
    prompt.SetText(m_list.GetTasks()[static_cast<std::size_t>(row)].text);
    if (RunModal(prompt) != QDialog::Accepted)
        return;
    ShowChange(m_list.SetText(static_cast<std::size_t>(row), prompt.GetText()), row);
}

void CTasklowDialog::OnDeleteTask()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // The next task takes the selection, or the last when the last went.
    const int count = static_cast<int>(m_list.GetTasks().size()) - 1;
    // count is the size after removal, minus one. With 5 tasks, deleting row 4 selects row 3, and
    // deleting row 2 selects row 2. Deleting the only task gives -1, so nothing is selected.
    ShowChange(m_list.Remove(static_cast<std::size_t>(row)), std::min(row, count - 1));
}

void CTasklowDialog::OnMoveTask(int offset)
{
    const int row = SelectedRow();
    const int neighbour = row + offset;
    // Without a selection, or with the neighbour past either end, nothing moves.
    if (row < 0 || neighbour < 0 || neighbour >= static_cast<int>(m_list.GetTasks().size()))
        return;
    // The selection follows the task to the neighbour's row.
    ShowChange(m_list.Move(static_cast<std::size_t>(row), static_cast<std::size_t>(neighbour)), neighbour);
    // Focus goes back to the task list, away from the button that was clicked.
    m_taskList->setFocus();
}

void CTasklowDialog::OnUndo()
{
    // The selected row index is kept, whatever task that row now holds.
    ShowChange(m_list.Undo(), SelectedRow());
}

void CTasklowDialog::OnRedo()
{
    ShowChange(m_list.Redo(), SelectedRow());
}

void CTasklowDialog::OnCheckBoxChange(int row)
{
    const TaskSnapshot& tasks = m_list.GetTasks();
    QTreeWidgetItem* item = m_taskList->topLevelItem(row);
    // The message is handled after the click, so the row may be gone by now; both the item and the
    // task must still exist.
    if (item == nullptr || row >= static_cast<int>(tasks.size()))
        return;
    const bool checked = IsChecked(item);
    // A click that left the box as it was changes nothing.
    if (checked != tasks[static_cast<std::size_t>(row)].checked)
        ShowChange(m_list.SetChecked(static_cast<std::size_t>(row), checked), SelectedRow());
}

void CTasklowDialog::OnEndDrag()
{
    // The list control has moved the row and made it current; the row remembers where it was.
    QTreeWidgetItem* item = m_taskList->currentItem();
    if (item == nullptr)
        return;
    // from is the index ShowTasks stored before the drag; to is where the control put the item. A
    // row moved from index 1 to index 4 gives Move(1, 4), and a drop in place gives Unchanged.
    const int from = item->data(CheckColumn, RowRole).toInt();
    const int to = m_taskList->indexOfTopLevelItem(item);
    // If the move is refused, the redraw sets each row's text and box back to m_list's order.
    ShowChange(m_list.Move(static_cast<std::size_t>(from), static_cast<std::size_t>(to)), to);
}

void CTasklowDialog::OnItemDoubleClicked(QTreeWidgetItem* item, int column)
{
    // Only a double-click on the text column edits; a double-click on the check column does
    // nothing here.
    if (item != nullptr && column == TextColumn)
        OnEditTask();
}

void CTasklowDialog::OnImport()
{
    if (!m_list.IsLoaded())
        return;
    QFileDialog dialog(this, QStringLiteral("Import List"), StartDirectory());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({TextFilter, TodoTxtFilter, AllFilesFilter()});
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const ExchangeFormat format =
        dialog.selectedNameFilter() == TodoTxtFilter ? ExchangeFormat::TodoTxt : ExchangeFormat::Text;
    TaskSnapshot tasks;
    // Only the first selected file is read; ExistingFile allows just one.
    switch (kvr::tasklow::ReadImportFile(FileSystemPath(dialog.selectedFiles().front()), format, tasks)) {
    case ImportStatus::CannotOpen:
        Trellis_MessageDialog("The file could not be open", "Error", ErrorStyle, this);
        return;
    case ImportStatus::TooLarge:
        Trellis_MessageDialog("The file is too large to be imported as a to do list.", "Error", ErrorStyle,
                              this);
        return;
    case ImportStatus::Read:
        break;
    }
    // The read tasks are appended after the existing ones as a single change.
    ShowChange(m_list.Append(tasks), SelectedRow());
}

void CTasklowDialog::OnExport()
{
    const ListEntry* list = CurrentList();
    if (list == nullptr || m_list.GetTasks().empty())
        return;
    QFileDialog dialog(this, QStringLiteral("Export List"), StartDirectory());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({TextFilter, HtmlFilter, TodoTxtFilter});
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // The list name is proposed as the file name, and the default suffix supplies the extension.
    dialog.selectFile(kvr::ToQString(list->name));
    // A name typed without an extension takes the one of the chosen format.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter == HtmlFilter ? QStringLiteral("html") : QStringLiteral("txt"));
    });
    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().front();
    const ExchangeFormat format =
        kvr::tasklow::ExportFormatFor(kvr::ToBytes(fileName), dialog.selectedNameFilter() == TodoTxtFilter);
    // The export is written from m_list's tasks, which after a failed save can differ from the
    // list file on disk.
    if (!kvr::tasklow::WriteExportFile(FileSystemPath(fileName), format, list->name, m_list.GetTasks()))
        Trellis_MessageDialog("The file could not be saved", "Error", ErrorStyle, this);
}

void CTasklowDialog::OnStayOnTop(bool pinned)
{
    // Changing a window's flags hides it; it comes back where it was.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, pinned);
    // A window that is not yet visible, as during construction, stays hidden.
    if (visible)
        show();
}

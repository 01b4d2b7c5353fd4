/*
 * Builds and drives an event list window: a tree view over CEventListModel, with add, edit,
 * delete, category and help controls beneath it. Most changes end in Refill, which collects rows
 * for the chosen category, sorts them by m_sortColumn and m_sortAscending, and reselects the
 * previously selected events by name before it updates the sort indicator and the buttons. Edit
 * dialogs run through RunModal, which counts them as modal and refills afterwards. Deletes, copies
 * and flag changes go through the kind, and the host is then told through AnnounceChange.
 * Check-box clicks are posted back to this window as a registered message and handled in
 * OnCheckBoxChange once the click is over.
 */
#include "EventListWindow.h"

#include "AssistantButton.h"
#include "CategoryCombo.h"
#include "EventAssistantKind.h"
#include "EventListModel.h"
#include "EventRequest.h"
#include "HostWindow.h"
#include "MessageDialog.h"
#include "MessageNames.h"
#include "RegisteredMessages.h"
#include "TrellisGridLines.h"
#include "TrellisIcons.h"
#include "database/GlobalData.h"
#include "operations/ModalInterfaceCount.h"
#include "settings/HtmlHelp.h"
#include "settings/Settings.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Beyond this many names the deletion question counts the rest, so that its buttons stay on
// the screen when hundreds of events are selected.
constexpr std::size_t maxQuestionNames = 20;

// Each name is quoted on its own line after question, up to maxQuestionNames; with 25 names, 20
// are listed and the text ends "... and 5 more".
std::string DeletionQuestion(const std::string& question, const std::vector<std::string>& names)
{
    std::string text = question;
    for (std::size_t i = 0; i < names.size() && i < maxQuestionNames; ++i)
        text += '"' + names[i] + "\"\n";
    if (names.size() > maxQuestionNames)
        text += "... and " + std::to_string(names.size() - maxQuestionNames) + " more\n";
    return text;
}

} // namespace

// Both message types come from kvr::RegisterMessage by name and are compared against incoming
// event types in event(); sorting starts on the name column, ascending by the member's default.
CEventListWindow::CEventListWindow(const CEventAssistantKind& kind, KVR_MODULESLOT* moduleSlot,
                                   QWidget* hostWindow)
    : CTrellisAssistantWindow(moduleSlot, hostWindow), m_kind(kind),
      m_updateGUIMessage(kvr::RegisterMessage(kvr::UpdateGUIMessageName)),
      m_checkBoxChangeMessage(kvr::RegisterMessage(kvr::CheckBoxChangeMessageName)),
      m_sortColumn(kvr::EVENTLIST_COLUMN_NAME), m_model(new CEventListModel(this)),
      m_list(new QTreeView(this)), m_layout(new QVBoxLayout(this)),
      m_add(KVR_MakeAssistantButton(TRELLIS_BITMAP_ADD, QStringLiteral("Add"), this)),
      m_edit(KVR_MakeAssistantButton(TRELLIS_BITMAP_EDIT, QStringLiteral("Edit"), this)),
      m_delete(KVR_MakeAssistantButton(TRELLIS_BITMAP_DELETE, QStringLiteral("Delete"), this)),
      m_categories(new QComboBox(this))
{
    const KVR_EVENTASSISTANT_TEXTS& texts = kind.GetTexts();
    setWindowTitle(QString::fromStdString(texts.listTitle));
    setWindowIcon(Trellis_LoadIcon(texts.windowIcon));
    resize(760, 470);

    m_list->setObjectName(QStringLiteral("eventList"));
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The active box still toggles, since Qt's item delegate handles check boxes apart from edit
    // triggers.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Trellis_ShowGridLines(m_list);
    QHeaderView* header = m_list->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setStretchLastSection(true);
    // The active column keeps its 26 pixels; the last column, category, stretches to fill the
    // rest.
    header->setSectionResizeMode(kvr::EVENTLIST_COLUMN_ACTIVE, QHeaderView::Fixed);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setColumnWidth(kvr::EVENTLIST_COLUMN_ACTIVE, 26);
    m_list->setColumnWidth(kvr::EVENTLIST_COLUMN_NAME, 260);
    m_list->setColumnWidth(kvr::EVENTLIST_COLUMN_DATE, 180);
    m_list->setColumnWidth(kvr::EVENTLIST_COLUMN_TIME, 110);
    // The view itself is filtered for the F2 and Delete keys, and its viewport for context-menu
    // requests; see eventFilter.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);

    m_add->setObjectName(QStringLiteral("add"));
    m_edit->setObjectName(QStringLiteral("edit"));
    m_delete->setObjectName(QStringLiteral("delete"));
    m_categories->setObjectName(QStringLiteral("categories"));
    m_categories->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_categories->setMinimumContentsLength(16);
    kvr::FillCategoryCombo(m_categories, true);
    QPushButton* help = KVR_MakeAssistantButton(TRELLIS_BITMAP_HELP, QStringLiteral("Help"), this);
    QPushButton* close = KVR_MakeAssistantButton(TRELLIS_BITMAP_CLOSE, QStringLiteral("Close"), this);
    help->setObjectName(QStringLiteral("help"));
    close->setObjectName(QStringLiteral("close"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_edit);
    buttons->addWidget(m_delete);
    buttons->addSpacing(12);
    buttons->addWidget(m_categories, 1);
    buttons->addSpacing(12);
    buttons->addWidget(help);
    buttons->addWidget(close);
    m_layout->addWidget(m_list, 1);
    m_layout->addLayout(buttons);

    connect(m_add, &QPushButton::clicked, this, &CEventListWindow::AddEvent);
    connect(m_edit, &QPushButton::clicked, this, &CEventListWindow::EditSelected);
    connect(m_delete, &QPushButton::clicked, this, &CEventListWindow::DeleteSelected);
    connect(help, &QPushButton::clicked, this, [topic = texts.listHelpTopic] { KVR_ShowHtmlHelp(topic); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Choosing another category refills at once; selected events that the new category hides drop
    // out of the selection.
    connect(m_categories, &QComboBox::currentIndexChanged, this, &CEventListWindow::Refill);
    // The clicked index is not used: EditSelected works on the selection, so nothing opens unless
    // exactly one row is selected.
    connect(m_list, &QAbstractItemView::doubleClicked, this, &CEventListWindow::EditSelected);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CEventListWindow::UpdateButtons);
    // row is the model row at click time; OnCheckBoxChange checks it again, because a refill may
    // run before the posted message.
    connect(m_model, &CEventListModel::activeToggled, this, [this](int row) {
        // Handled once the click is over, as the list then shows the box's new state.
        kvr::PostRegisteredMessage(this, m_checkBoxChangeMessage, static_cast<kvr::MessageWParam>(row),
                                   kvr::EVENTLIST_COLUMN_ACTIVE);
    });
    // A click on the active column only puts the indicator back on the sort column; the current
    // column flips direction, and any other column starts ascending.
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        if (column == kvr::EVENTLIST_COLUMN_ACTIVE)
            ShowSortIndicator();
        else
            SortBy(column, column == m_sortColumn ? !m_sortAscending : true);
    });
    // logicalIndexAt gives -1 past the last section, so that case and the active column are both
    // ignored.
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint& position) {
        const int column = header->logicalIndexAt(position);
        if (column > kvr::EVENTLIST_COLUMN_ACTIVE)
            SortBy(column, m_sortAscending);
    });
    KVR_AddHelpKey(this, texts.listHelpTopic);

    // Needs m_sortColumn and m_sortAscending set, which the initializers and member default have
    // done.
    Refill();
}

void CEventListWindow::Refill()
{
    // Names are read before SetRows, because the old selection indexes old row positions.
    const std::vector<std::string> selected = GetSelectedNames();
    std::vector<kvr::EventListRow> rows = kvr::CollectEventRows(
        m_kind, kvr::SelectedCategory(m_categories), KVR_GetRegPrefDateFormat(), KVR_GetRegPrefTimeFormat());
    kvr::SortEventRows(rows, m_sortColumn, m_sortAscending);
    const std::vector<int> kept =
        kvr::FindEventRows(rows, std::unordered_set<std::string>(selected.begin(), selected.end()));
    // SetRows keeps the view's scroll position; SelectRows then replaces whatever selection the
    // view still holds.
    m_model->SetRows(std::move(rows));
    SelectRows(kept);
    ShowSortIndicator();
    UpdateButtons();
}

void CEventListWindow::SortBy(int column, bool ascending)
{
    // The active column, -1 and anything past category leave the sort unchanged and skip the
    // refill.
    if (column < kvr::EVENTLIST_COLUMN_NAME || column > kvr::EVENTLIST_COLUMN_CATEGORY)
        return;
    m_sortColumn = column;
    m_sortAscending = ascending;
    Refill();
}

std::vector<std::string> CEventListWindow::GetSelectedNames() const
{
    // Marked row by row first: ranges come in the order they were selected and may overlap.
    const std::vector<kvr::EventListRow>& rows = m_model->GetRows();
    std::vector<bool> marked(rows.size(), false);
    for (const QItemSelectionRange& range : m_list->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            marked[static_cast<std::size_t>(row)] = true;
    }
    // The second pass yields each selected name once, top to bottom; with rows 5–7 and 6–9
    // selected, rows 5 to 9 give one name each.
    std::vector<std::string> names;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (marked[row])
            names.push_back(rows[row].name);
    }
    return names;
}

std::vector<std::string> CEventListWindow::GetListedNames() const
{
    std::vector<std::string> names;
    for (const kvr::EventListRow& row : m_model->GetRows())
        names.push_back(row.name);
    return names;
}

void CEventListWindow::SelectNames(const std::unordered_set<std::string>& names)
{
    SelectRows(kvr::FindEventRows(m_model->GetRows(), names));
}

void CEventListWindow::SelectRows(const std::vector<int>& rows)
{
    // One range per run of neighbouring rows, selected at once: selecting thousands of rows one
    // by one costs the selection model a merge each.
    QItemSelection selection;
    const int lastColumn = kvr::EVENTLIST_COLUMN_COUNT - 1;
    // Runs are found only for ascending rows, which FindEventRows supplies; {2,3,4,9} gives the
    // ranges 2–4 and 9–9, each spanning every column.
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t last = first;
        while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1)
            ++last;
        selection.append(
            QItemSelectionRange(m_model->index(rows[first], 0), m_model->index(rows[last], lastColumn)));
        first = last + 1;
    }
    // ClearAndSelect drops the earlier selection, so an empty list clears it; selectionChanged
    // then updates the buttons.
    m_list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

CKVREvent* CEventListWindow::SingleSelectedEvent() const
{
    const std::vector<std::string> selected = GetSelectedNames();
    // Null for zero or several selected rows.
    return selected.size() == 1 ? m_kind.GetEventFromName(selected.front()) : nullptr;
}

void CEventListWindow::AddEvent()
{
    OpenEditDialog(nullptr);
}

void CEventListWindow::EditSelected()
{
    CKVREvent* event = SingleSelectedEvent();
    // Hold blocks editing only when the kind's texts set buttonsRespectHold; otherwise a held
    // event opens too.
    if (event == nullptr || (m_kind.GetTexts().buttonsRespectHold && m_kind.IsHeld(event->Name())))
        return;
    OpenEditDialog(event);
}

void CEventListWindow::OpenEditDialog(CKVREvent* event)
{
    // The edit export is counted by its callers; here this window is the caller.
    RunModal([this, event] { RunEditDialog(event); });
}

void CEventListWindow::RunModal(const std::function<void()>& run)
{
    KVR_AddModalInterfaceCount();
    run();
    KVR_RemoveModalInterfaceCount();
    // The dialog may have added, changed or removed events, so the list is rebuilt afterwards.
    Refill();
}

void CEventListWindow::DeleteSelected()
{
    const std::vector<std::string> names = GetSelectedNames();
    if (names.empty())
        return;
    // Hold stops a delete only for a single selected event; a selection of several rows goes to
    // the kind as it is.
    if (names.size() == 1 && m_kind.GetTexts().buttonsRespectHold && m_kind.IsHeld(names.front()))
        return;
    // The second button, No, is the default, so pressing Enter does not delete.
    const int answer =
        Trellis_MessageDialog(DeletionQuestion(m_kind.GetTexts().deleteQuestion, names), "Confirmation",
                              TRELLIS_MB_YESNO | TRELLIS_MB_ICONQUESTION | TRELLIS_MB_DEFBUTTON2, this);
    if (answer != TRELLIS_IDYES)
        return;
    m_kind.Delete(names, this);
    // Refill brings this window up to date at once; AnnounceChange then tells the host.
    Refill();
    AnnounceChange();
}

void CEventListWindow::CopySelected()
{
    const CKVREvent* event = SingleSelectedEvent();
    if (event == nullptr)
        return;
    const CKVREvent* copy = m_kind.MakeCopy(*event, this);
    if (copy == nullptr)
        return;
    // The copy's name is kept so its row can be selected after the re-sort; it stays unselected
    // when the chosen category hides it.
    const std::string copyName = copy->Name();
    Refill();
    SelectNames({copyName});
    AnnounceChange();
}

void CEventListWindow::ExecuteSelected()
{
    Execute(GetSelectedNames());
}

void CEventListWindow::Execute(const std::vector<std::string>& names) const
{
    // One request per name, in the given order; names the kind no longer finds are skipped.
    for (const std::string& name : names) {
        const CKVREvent* event = m_kind.GetEventFromName(name);
        if (event != nullptr)
            kvr::PostEventRequest(Trellis_GetHostWindow(), m_kind.GetExecuteMessageName(), event,
                                  event->Name());
    }
}

// Adds nothing by default; a derived window overrides it to append its own commands.
void CEventListWindow::AddMoreCommands(QMenu&, const std::vector<std::string>&) {}

void CEventListWindow::AddAboveButtons(QWidget* widget)
{
    // count() - 1 is the position of the button row, so each widget lands just above the buttons
    // and below any added earlier.
    m_layout->insertWidget(m_layout->count() - 1, widget);
}

std::unique_ptr<QMenu> CEventListWindow::MakeContextMenu()
{
    const KVR_EVENTASSISTANT_TEXTS& texts = m_kind.GetTexts();
    const std::vector<std::string> selected = GetSelectedNames();
    const bool one = selected.size() == 1;
    // Hold is checked only for a single selection, so with several rows selected, Delete stays
    // enabled even if some of those events are held.
    const bool held = one && m_kind.IsHeld(selected.front());

    auto menu = std::make_unique<QMenu>(this);
    QAction* edit =
        menu->addAction(Trellis_LoadIcon(TRELLIS_BITMAP_EDIT), QString::fromStdString(texts.editCommand),
                        this, &CEventListWindow::EditSelected);
    edit->setEnabled(one && !held);
    // The default action, shown bold, is the same edit command that a double click runs.
    menu->setDefaultAction(edit);
    menu->addAction(Trellis_LoadIcon(TRELLIS_BITMAP_DELETE),
                    QString::fromStdString(texts.deleteCommand), this, &CEventListWindow::DeleteSelected)
        ->setEnabled(!selected.empty() && !held);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Make Copy"), this, &CEventListWindow::CopySelected)->setEnabled(one);
    menu->addSeparator();
    menu->addAction(Trellis_LoadIcon(TRELLIS_BITMAP_ADD), QString::fromStdString(texts.addCommand), this,
                    &CEventListWindow::AddEvent);
    menu->addSeparator();
    menu->addAction(Trellis_LoadIcon(TRELLIS_BITMAP_REEXECUTE), QString::fromStdString(texts.executeCommand),
                    this, &CEventListWindow::ExecuteSelected)
        ->setEnabled(!selected.empty());
    AddMoreCommands(*menu, selected);
    return menu;
}

void CEventListWindow::ShowContextMenu(const QPoint& globalPosition)
{
    // exec blocks until the menu closes; the unique_ptr then deletes the menu.
    const std::unique_ptr<QMenu> menu = MakeContextMenu();
    menu->exec(globalPosition);
}

bool CEventListWindow::event(QEvent* event)
{
    // Registered message types arrive as custom events; the check-box message carries the row in
    // wParam and the column in lParam.
    if (event->type() == m_updateGUIMessage) {
        Refill();
        return true;
    }
    if (event->type() == m_checkBoxChangeMessage) {
        const auto* message = static_cast<kvr::RegisteredMessageEvent*>(event);
        OnCheckBoxChange(static_cast<int>(message->wParam()), static_cast<int>(message->lParam()));
        return true;
    }
    return QWidget::event(event);
}

bool CEventListWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F2) {
            EditSelected();
            return true;
        }
        if (key == Qt::Key_Delete) {
            DeleteSelected();
            return true;
        }
    }
    // Handled on the viewport, where the view receives context-menu events; returning true keeps
    // the view from handling them too.
    if (watched == m_list->viewport() && event->type() == QEvent::ContextMenu) {
        const auto* request = static_cast<QContextMenuEvent*>(event);
        // From the keyboard the menu opens just inside the list's top left corner.
        ShowContextMenu(request->reason() == QContextMenuEvent::Keyboard
                            ? m_list->viewport()->mapToGlobal(QPoint(8, 8))
                            : request->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CEventListWindow::OnCheckBoxChange(int row, int column)
{
    // A refill between the click and this posted message may have removed the row, so rows out of
    // range and other columns are ignored.
    if (column != kvr::EVENTLIST_COLUMN_ACTIVE || row < 0 || row >= m_model->rowCount())
        return;
    const kvr::EventListRow& listed = m_model->GetRows()[static_cast<std::size_t>(row)];
    CKVREvent* event = m_kind.GetEventFromName(listed.name);
    // Nothing is done when the event is gone or already matches the box, as after a refill that
    // ran first.
    if (event == nullptr || listed.active == event->IsActive())
        return;
    if (m_kind.IsHeld(event->Name())) {
        // The box is put back without activeToggled, so no second message is posted.
        m_model->SetRowActive(row, event->IsActive());
        return;
    }
    {
        // The write lock lasts only for this block, so it is released before Save runs and before
        // any dialog opens.
        const auto lock = GetGlobalData()->database.LockForWriting();
        event->SetActive(listed.active);
    }
    // A flag that did not reach the file would come back at the next start: say so.
    if (!m_kind.Save())
        Trellis_MessageDialog(m_kind.GetSaveFailureMessage(), m_kind.GetSaveFailureTitle(),
                              TRELLIS_MB_ICONSTOP, this);
    // Announced even when Save failed, since the flag did change in memory.
    AnnounceChange();
}

void CEventListWindow::UpdateButtons()
{
    // Edit needs exactly one row and Delete at least one; unlike the context menu, hold is not
    // checked here.
    const std::size_t selected = GetSelectedNames().size();
    m_edit->setEnabled(selected == 1);
    m_delete->setEnabled(selected > 0);
}

void CEventListWindow::ShowSortIndicator()
{
    m_list->header()->setSortIndicator(m_sortColumn,
                                       m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void CEventListWindow::AnnounceChange() const
{
    Trellis_PostToHostWindow(kvr::UpdateGUIMessageName);
}

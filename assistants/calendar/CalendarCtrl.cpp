/*
 * A QWidget that shows a kvr::calendar::CalendarView and turns Qt events into changes of that
 * view, tooltips and commands on events. The view maps each mouse position to a CalendarHit. The
 * commands then look the event up again in the global database by the name held in the view's cell
 * entry. Each paint builds the colours afresh from the palette. Repaint hides the tooltip and
 * works out the hover again from the last mouse position, so it must follow every change that
 * moves cells. Mode changes are written to the settings and signalled; adds, edits and deletes
 * reload the view.
 */
#include "CalendarCtrl.h"

#include "CalendarMenuPlan.h"
#include "CalendarPainter.h"
#include "CalendarTooltips.h"
#include "EventRequest.h"
#include "HostWindow.h"
#include "MessageDialog.h"
#include "MessageNames.h"
#include "TrellisIcons.h"
#include "TrellisToolTipCtrl.h"
#include "database/GlobalData.h"
#include "operations/DeleteEvents.h"
#include "operations/EditDialogs.h"
#include "operations/PopupNotices.h"
#include "settings/Settings.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>

using namespace kvr::calendar;

namespace {

// How long a tooltip stays, passed on to the tooltip control.
constexpr int toolTipSeconds = 30;

CKVRDatabase& Database()
{
    return GetGlobalData()->database;
}

// An event is held when the database locks it or a popup notice counts it. Double click does not
// open held events, and the flag is passed to PlanContextMenu.
bool IsReminderHeld(const std::string& name)
{
    return Database().IsReminderLocked(name) || KVR_IsPopupReminderNoticeCount(name);
}

bool IsWebUpdateHeld(const std::string& name)
{
    return Database().IsWebUpdateLocked(name) || KVR_IsPopupWebUpdateNoticeCount(name);
}

// The place of a hit's item in its day's list; in the month view the count box stands for the
// first event of the day.
int ItemIndex(CalendarViewMode mode, int item)
{
    // Item numbers start at 1, and 0 or less means no item (-1). Outside the month view, item 3 is
    // index 2; in the month view every count box maps to index 0.
    if (item <= 0)
        return -1;
    return mode == CalendarViewMode::Month ? 0 : item - 1;
}

bool SameItem(const CalendarHit& a, const CalendarHit& b)
{
    // Only the zone, the cell and the item numbers are compared, so moving within one item changes
    // nothing.
    return a.zone == b.zone && a.column == b.column && a.row == b.row && a.reminderItem == b.reminderItem &&
           a.webUpdateItem == b.webUpdateItem;
}

} // namespace

CCalendarCtrl::CCalendarCtrl(QWidget* parent)
    : QWidget(parent),
      m_view(ViewModeFromSetting(KVR_GetRegDunmereViewMode()), KVR_GetRegDunmereShowReminder(),
             KVR_GetRegDunmereShowWebUpdate(), KVR_GetRegDunmereShowOnlyActiveEvents()),
      m_toolTip(new CTrellisToolTipCtrl(this))
{
    setObjectName(QStringLiteral("calendarCtrl"));
    setAccessibleName(QStringLiteral("Calendar"));
    setMouseTracking(true);
    // Focus comes only from clicks, not from Tab.
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(140, 120);
    QFont calendarFont = font();
    calendarFont.setPointSize(8);
    setFont(calendarFont);
    // The view gets the starting size so it has cells before the first resize event.
    m_view.Resize(size());
}

CCalendarCtrl::~CCalendarCtrl() = default;

void CCalendarCtrl::SetMode(CalendarViewMode mode)
{
    // Returning early skips writing the setting and emitting modeChanged when nothing would
    // change.
    if (mode == m_view.Mode())
        return;
    KVR_SetRegDunmereViewMode(static_cast<int>(mode));
    HideToolTip();
    m_view.SetMode(mode);
    Repaint();
    Q_EMIT modeChanged(mode);
}

void CCalendarCtrl::Navigate(int step)
{
    m_view.Navigate(step);
    Repaint();
}

void CCalendarCtrl::GoToToday()
{
    m_view.SetDate(CalendarNow());
    Repaint();
}

void CCalendarCtrl::SetShowOptions(bool showReminders, bool showWebUpdates, bool onlyActive)
{
    m_view.SetShowOptions(showReminders, showWebUpdates, onlyActive);
    Repaint();
}

void CCalendarCtrl::Reload()
{
    m_view.Reload();
    Repaint();
}

void CCalendarCtrl::Repaint()
{
    // What was under the mouse may have moved or gone with the new cells.
    HideToolTip();
    // After leaveEvent the position is (-1, -1), so a repaint does not bring back a hover where
    // the mouse no longer is.
    m_view.SetHover(m_view.HitTest(m_lastMousePosition));
    update();
}

void CCalendarCtrl::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // The colours are rebuilt on every paint, so a palette change shows at the next paint.
    PaintCalendar(painter, m_view, CalendarColors::FromPalette(palette()), font(), CalendarNow());
}

void CCalendarCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The base handler runs first; the view then lays out its cells for the new size.
    m_view.Resize(size());
}

void CCalendarCtrl::mousePressEvent(QMouseEvent* event)
{
    // Any press hides the tooltip. Only the left button selects, and it repaints only when
    // SelectAt reports a change.
    HideToolTip();
    if (event->button() != Qt::LeftButton)
        return;
    if (m_view.SelectAt(m_view.HitTest(event->position().toPoint())))
        Repaint();
}

void CCalendarCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    HideToolTip();
    if (event->button() != Qt::LeftButton)
        return;
    const CalendarHit hit = m_view.HitTest(event->position().toPoint());
    // A double click opens only items. A web update item wins over a reminder item, and transient
    // or held events are left alone.
    if (hit.zone != CalendarHit::Item)
        return;
    if (hit.webUpdateItem > 0) {
        const CKVREventWebUpdate* webUpdate = WebUpdateAt(hit);
        if (webUpdate != nullptr && !IsWebUpdateHeld(webUpdate->Name()))
            EditAt(hit);
    } else {
        const CKVREventReminder* reminder = ReminderAt(hit);
        if (reminder != nullptr && !reminder->IsTransient() && !IsReminderHeld(reminder->Name()))
            EditAt(hit);
    }
}

void CCalendarCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    // Repeated moves to the same point do no hit test and no repaint.
    if (position == m_lastMousePosition)
        return;
    m_lastMousePosition = position;
    const CalendarHit hit = m_view.HitTest(position);
    const bool itemChanged = !SameItem(hit, m_view.Hover());
    // In the year view the day under the mouse gets its own frame, so a change of day repaints
    // even when the item is the same.
    const bool yearDayChanged = m_view.Mode() == CalendarViewMode::Year &&
                                m_view.YearDayUnder(hit) != m_view.YearDayUnder(m_view.Hover());
    m_view.SetHover(hit);
    if (itemChanged || yearDayChanged)
        update();
    if (itemChanged)
        UpdateToolTip();
}

void CCalendarCtrl::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // (-1, -1) marks the mouse as outside the widget for later calls to Repaint.
    m_lastMousePosition = {-1, -1};
    m_view.SetHover({});
    HideToolTip();
    update();
}

void CCalendarCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    HideToolTip();
    QPoint position = event->pos();
    // From the keyboard the cell index is row × columns + column; with 7 columns, row 2 and column
    // 3 give 17. The bounds check covers a selection outside the cells, which keeps the event's
    // own position.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // From the keyboard the menu opens over the selected cell.
        const int index = m_view.SelectedRow() * m_view.Shape().columns + m_view.SelectedColumn();
        if (index >= 0 && index < static_cast<int>(m_view.Cells().size()))
            position = m_view.Cells()[static_cast<std::size_t>(index)].ToQRect().center();
    }
    // The cell under the menu is selected first, so the commands act on it. The hit is then taken
    // again from the view as it now stands.
    if (m_view.SelectAt(m_view.HitTest(position)))
        Repaint();
    const CalendarHit hit = m_view.HitTest(position);
    RunCommand(ChooseCommand(hit, mapToGlobal(position)), hit);
}

int CCalendarCtrl::ChooseCommand(const CalendarHit& hit, const QPoint& globalPosition)
{
    // These flags feed PlanContextMenu. An event the database no longer has counts as held.
    bool transient = false;
    bool held = false;
    if (hit.zone == CalendarHit::Item && hit.webUpdateItem > 0) {
        const CKVREventWebUpdate* webUpdate = WebUpdateAt(hit);
        held = webUpdate == nullptr || IsWebUpdateHeld(webUpdate->Name());
    } else if (hit.zone == CalendarHit::Item && hit.reminderItem > 0) {
        const CKVREventReminder* reminder = ReminderAt(hit);
        transient = reminder != nullptr && reminder->IsTransient();
        held = reminder == nullptr || IsReminderHeld(reminder->Name());
    }
    const CalendarMenuPlan plan = PlanContextMenu(m_view.Mode(), hit, transient, held);

    QMenu menu(this);
    menu.setObjectName(QStringLiteral("calendarMenu"));
    const auto add = [&menu](const char* text, int command, bool enabled = true, int bitmap = 0) {
        QAction* action = menu.addAction(QString::fromLatin1(text));
        if (bitmap != 0)
            action->setIcon(Trellis_LoadIcon(bitmap));
        action->setData(command);
        action->setEnabled(enabled);
        return action;
    };
    add("Go To Today", CommandGoToToday, true, TRELLIS_BITMAP_CALENDAR);
    menu.addSeparator();
    const std::pair<const char*, CalendarCommand> modes[] = {{"Day Mode", CommandDayMode},
                                                             {"Week Mode", CommandWeekMode},
                                                             {"Month Mode", CommandMonthMode},
                                                             {"Year Mode", CommandYearMode}};
    // plan.checkedMode indexes modes directly, so the array must stay in the enum's order Day,
    // Week, Month, Year.
    const CalendarCommand checkedCommand = modes[static_cast<int>(plan.checkedMode)].second;
    // The group, owned by the menu and deleted with it, makes the four mode items exclusive.
    auto* modeGroup = new QActionGroup(&menu);
    for (const auto& [text, command] : modes) {
        QAction* action = add(text, command);
        action->setCheckable(true);
        modeGroup->addAction(action);
        action->setChecked(command == checkedCommand);
    }
    menu.addSeparator();
    add("Add Reminder", CommandAddReminder, plan.addEnabled, TRELLIS_BITMAP_ADD);
    add("Add Web Update", CommandAddWebUpdate, plan.addEnabled, TRELLIS_BITMAP_ADD);
    // Edit, delete and execute appear only when the plan names a target; execute is always
    // enabled.
    if (plan.target != MenuTarget::None) {
        const bool webUpdate = plan.target == MenuTarget::WebUpdate;
        menu.addSeparator();
        add(webUpdate ? "Edit Web Update" : "Edit Reminder", CommandEdit, plan.editDeleteEnabled,
            TRELLIS_BITMAP_EDIT);
        add(webUpdate ? "Delete Web Update" : "Delete Reminder", CommandDelete, plan.editDeleteEnabled,
            TRELLIS_BITMAP_DISCARD_NOTICE);
        menu.addSeparator();
        add(webUpdate ? "Execute Web Update" : "Execute Reminder", CommandExecute, true,
            TRELLIS_BITMAP_REEXECUTE);
    }
    // exec blocks until the menu closes, and dismissing it returns null, which becomes
    // CommandNone.
    const QAction* chosen = menu.exec(globalPosition);
    return chosen != nullptr ? chosen->data().toInt() : CommandNone;
}

void CCalendarCtrl::RunCommand(int command, const CalendarHit& hit)
{
    // CommandNone and any unknown number fall through and do nothing.
    switch (command) {
    case CommandAddReminder:
        AddEvent(false);
        break;
    case CommandAddWebUpdate:
        AddEvent(true);
        break;
    case CommandDayMode:
        SetMode(CalendarViewMode::Day);
        break;
    case CommandWeekMode:
        SetMode(CalendarViewMode::Week);
        break;
    case CommandMonthMode:
        SetMode(CalendarViewMode::Month);
        break;
    case CommandYearMode:
        SetMode(CalendarViewMode::Year);
        break;
    case CommandEdit:
        EditAt(hit);
        break;
    case CommandDelete:
        DeleteAt(hit);
        break;
    case CommandGoToToday:
        GoToToday();
        break;
    case CommandExecute:
        ExecuteAt(hit);
        break;
    default:
        break;
    }
}

const CalendarEntry* CCalendarCtrl::ReminderEntryAt(const CalendarHit& hit) const
{
    // Returns null when the hit has no cell or item, or when the index is past the cell's
    // reminders.
    const int cell = m_view.CellIndex(hit);
    const int index = ItemIndex(m_view.Mode(), hit.reminderItem);
    if (cell < 0 || index < 0 || index >= m_view.Events().ReminderCount(cell))
        return nullptr;
    return &m_view.Events().Reminder(cell, index);
}

CKVREventReminder* CCalendarCtrl::ReminderAt(const CalendarHit& hit) const
{
    const CalendarEntry* entry = ReminderEntryAt(hit);
    // Looks the name up again in the database, giving null when the event is gone.
    return entry != nullptr ? Database().GetReminderFromName(entry->name) : nullptr;
}

CKVREventWebUpdate* CCalendarCtrl::WebUpdateAt(const CalendarHit& hit) const
{
    const int cell = m_view.CellIndex(hit);
    const int index = ItemIndex(m_view.Mode(), hit.webUpdateItem);
    if (cell < 0 || index < 0 || index >= m_view.Events().WebUpdateCount(cell))
        return nullptr;
    return Database().GetWebUpdateFromName(m_view.Events().WebUpdate(cell, index).name);
}

void CCalendarCtrl::EditAt(const CalendarHit& hit)
{
    // A web update item is tried first. When no event is found, this returns without reloading.
    if (hit.webUpdateItem > 0) {
        if (CKVREventWebUpdate* webUpdate = WebUpdateAt(hit))
            KVR_RunWebUpdateEditDialog(webUpdate, nullptr, this);
    } else if (CKVREventReminder* reminder = ReminderAt(hit)) {
        KVR_RunReminderEditDialog(reminder, nullptr, this);
    } else {
        return;
    }
    // Reloads after the dialog, whatever the dialog's outcome.
    Reload();
}

void CCalendarCtrl::AddEvent(bool webUpdate)
{
    // A new event is set for the shown day at the current hour and minute, as a fixed time on that
    // date.
    const CalendarTime& date = m_view.CurrentDate();
    const CalendarTime now = CalendarNow();
    CKVRTime runTime;
    runTime.SetDateKind(KVR_DATEKIND::ON);
    runTime.SetTimeKind(KVR_TIMEKIND::FIXED);
    runTime.SetLocalTime(date.year, date.month, date.day, now.hour, now.minute);
    if (webUpdate)
        KVR_RunWebUpdateEditDialog(nullptr, &runTime, this);
    else
        KVR_RunReminderEditDialog(nullptr, &runTime, this);
    Reload();
}

void CCalendarCtrl::DeleteAt(const CalendarHit& hit)
{
    const bool webUpdate = hit.webUpdateItem > 0;
    std::string name;
    if (webUpdate) {
        if (const CKVREventWebUpdate* event = WebUpdateAt(hit))
            name = event->GetName();
    } else if (const CKVREventReminder* event = ReminderAt(hit)) {
        name = event->GetName();
    }
    // An empty name means the event is gone, so there is nothing to ask about.
    if (name.empty())
        return;
    const std::string question = std::string("Are you sure you want to delete the following ") +
                                 (webUpdate ? "web update" : "reminder") +
                                 "?  This action cannot be undone.\n\n\"" + name + "\"\n";
    // Any answer but Yes cancels.
    if (Trellis_MessageDialog(question, "Confirmation",
                              TRELLIS_MB_YESNO | TRELLIS_MB_ICONQUESTION | TRELLIS_MB_DEFBUTTON2,
                              this) != TRELLIS_IDYES)
        return;
    if (webUpdate)
        KVR_DeleteWebUpdates({name}, this);
    else
        KVR_DeleteReminders({name}, this);
    // The host window is told to update as well; this control then reloads its own view.
    Trellis_PostToHostWindow(kvr::UpdateGUIMessageName);
    Reload();
}

void CCalendarCtrl::ExecuteAt(const CalendarHit& hit)
{
    // Runs an event by posting a request with the event and its name to the host window. Transient
    // reminders are not run.
    if (hit.webUpdateItem > 0) {
        if (const CKVREventWebUpdate* webUpdate = WebUpdateAt(hit))
            kvr::PostEventRequest(Trellis_GetHostWindow(), kvr::AddNoticeWebUpdateMessageName, webUpdate,
                                  webUpdate->GetName());
    } else if (const CKVREventReminder* reminder = ReminderAt(hit);
               reminder != nullptr && !reminder->IsTransient()) {
        kvr::PostEventRequest(Trellis_GetHostWindow(), kvr::AddNoticeReminderMessageName, reminder,
                              reminder->GetName());
    }
}

void CCalendarCtrl::UpdateToolTip()
{
    const CalendarHit& hover = m_view.Hover();
    const int cell = m_view.CellIndex(hover);
    // A tip shows only when the setting is on and the hover is on an item of a valid cell.
    if (!KVR_GetRegDunmereShowTooltipInfo() || hover.zone != CalendarHit::Item || cell < 0) {
        HideToolTip();
        return;
    }
    const CalendarEvents& events = m_view.Events();
    // A web update item wins; an item of a hidden kind shows no tip.
    const bool onWebUpdate = hover.webUpdateItem > 0 && m_view.ShowWebUpdates();
    const bool onReminder = !onWebUpdate && hover.reminderItem > 0 && m_view.ShowReminders();
    TooltipText tip;
    // In the month view a count box lists the names of all the cell's events of that kind. The
    // line limit follows the screen: a 1040-pixel tall screen with 13-pixel lines gives 80 − 4 =
    // 76 lines, never fewer than 2.
    if (m_view.Mode() == CalendarViewMode::Month && (onWebUpdate || onReminder)) {
        std::vector<std::string> names;
        const int count = onWebUpdate ? events.WebUpdateCount(cell) : events.ReminderCount(cell);
        for (int i = 0; i < count; ++i)
            names.push_back(onWebUpdate ? events.WebUpdate(cell, i).name : events.Reminder(cell, i).name);
        // As many lines as a screen shows, less the title and margins.
        const QScreen* shown = screen();
        const int screenLines =
            shown != nullptr
                ? shown->availableGeometry().height() / std::max(1, fontMetrics().lineSpacing()) - 4
                : 40;
        tip = CountBoxTooltip(onWebUpdate, names, std::max(2, screenLines));
    } else if (onWebUpdate) {
        if (const CKVREventWebUpdate* webUpdate = WebUpdateAt(hover))
            tip = WebUpdateTooltip(*webUpdate, KVR_GetRegPrefDateFormat(), KVR_GetRegPrefTimeFormat());
    } else if (onReminder) {
        if (const CKVREventReminder* reminder = ReminderAt(hover))
            tip = ReminderTooltip(*reminder, KVR_GetRegPrefDateFormat(), KVR_GetRegPrefTimeFormat());
    }
    // An empty title means there is no tip for this item.
    if (tip.title.empty()) {
        HideToolTip();
        return;
    }
    // The tool exists only while a tip is wanted, so the tip's own timer never shows an old text.
    if (!m_toolTip->UpdateTool(this, tip.title, tip.text, toolTipSeconds))
        m_toolTip->AddTool(this, tip.title, tip.text, toolTipSeconds);
    m_toolTip->PopUpTool(this);
}

void CCalendarCtrl::HideToolTip()
{
    // The tool is removed as well as dismissed, so its timer cannot bring back old text.
    m_toolTip->DelTool(this);
    m_toolTip->DismissTool();
}

TooltipText CCalendarCtrl::ShownToolTip() const
{
    TooltipText shown;
    int seconds = 0;
    // Empty when no tip is active or the control has no tool for this widget.
    if (!m_toolTip->IsToolTipActive() || !m_toolTip->GetTool(this, shown.title, shown.text, seconds))
        return {};
    return shown;
}

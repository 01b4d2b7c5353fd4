/*
 * Builds the calendar assistant window around a calendar control and wires every menu action and
 * button to it. The mode buttons and the Calendar Mode menu come from one table. The control's
 * modeChanged signal keeps the checked menu entry in step with whatever changed the mode. The view
 * options are stored in the settings and passed to the control together, while the tooltip option
 * is only stored. Two exports run from the Tools menu, and a registered update message makes the
 * control reload.
 */
#include "DunmereDialog.h"

#include "CalendarCtrl.h"
#include "ExportCalendarDialog.h"
#include "HtmlExport.h"
#include "ICalendarFile.h"
#include "MessageDialog.h"
#include "MessageNames.h"
#include "RegisteredMessages.h"
#include "TextBytes.h"
#include "TrellisButton.h"
#include "TrellisIcons.h"
#include "database/GlobalData.h"
#include "operations/ModalInterfaceCount.h"
#include "platform/LocalTime.h"
#include "settings/DirectoryCatalog.h"
#include "settings/HtmlHelp.h"
#include "settings/Settings.h"

#include <QActionGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QStyle>
#include <QVBoxLayout>

using namespace kvr::calendar;

namespace {

constexpr QSize initialSize(512, 512);

// One row per mode, shared by the buttons and the menu so that both offer the same modes.
struct ModeChoice
{
    const char* button;
    const char* menu;
    Qt::Key key;
    CalendarViewMode mode;
};

constexpr ModeChoice modeChoices[] = {
    {"Day", "Day", Qt::Key_F5, CalendarViewMode::Day},
    {"Week", "Week", Qt::Key_F6, CalendarViewMode::Week},
    {"Month", "Month", Qt::Key_F7, CalendarViewMode::Month},
    {"Year", "Year", Qt::Key_F8, CalendarViewMode::Year},
};

} // namespace

CDunmereDialog::CDunmereDialog(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
    : CTrellisAssistantWindow(moduleSlot, hostWindow), m_calendar(new CCalendarCtrl(this))
{
    setObjectName(QStringLiteral("calendarAssistant"));
    setWindowTitle(QStringLiteral("Calendar Assistant"));
    setWindowIcon(Trellis_LoadIcon(TRELLIS_BITMAP_CALENDAR));
    KVR_AddHelpKey(this, KVR_HELPTOPIC_CALENDAR);

    auto* menuBar = new QMenuBar(this);
    BuildMenus(menuBar);

    auto* buttons = new QHBoxLayout;
    const auto addButton = [this, buttons](const QIcon& icon, const char* text) {
        auto* button = new CTrellisButton(icon, QString::fromLatin1(text), this);
        // Keeps a focused button from becoming the default one that Enter presses.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        return button;
    };
    // Previous and Next step the calendar one period of its current mode back or forward.
    connect(addButton(style()->standardIcon(QStyle::SP_ArrowBack), "Previous"), &QPushButton::clicked, this,
            [this] { m_calendar->Navigate(-1); });
    connect(addButton(style()->standardIcon(QStyle::SP_ArrowForward), "Next"), &QPushButton::clicked, this,
            [this] { m_calendar->Navigate(1); });
    for (const ModeChoice& choice : modeChoices) {
        connect(addButton(QIcon(), choice.button), &QPushButton::clicked, this,
                [this, mode = choice.mode] { m_calendar->SetMode(mode); });
    }
    buttons->addStretch();
    connect(addButton(Trellis_LoadIcon(TRELLIS_BITMAP_HELP), "Help"), &QPushButton::clicked, this,
            [] { KVR_ShowHtmlHelp(KVR_HELPTOPIC_CALENDAR); });
    connect(addButton(Trellis_LoadIcon(TRELLIS_BITMAP_CLOSE), "Close"), &QPushButton::clicked, this,
            &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(m_calendar, 1);
    layout->addLayout(buttons);

    connect(m_calendar, &CCalendarCtrl::modeChanged, this, &CDunmereDialog::ShowMode);
    // The signal only reports later changes, so the initial mode is checked here by hand.
    ShowMode(m_calendar->Mode());

    resize(initialSize);
}

void CDunmereDialog::BuildMenus(QMenuBar* menuBar)
{
    QMenu* modeMenu = menuBar->addMenu(QStringLiteral("Calendar Mode"));
    // The group is exclusive, so checking one mode's entry unchecks the others.
    auto* modeGroup = new QActionGroup(this);
    for (const ModeChoice& choice : modeChoices) {
        QAction* action = modeMenu->addAction(QString::fromLatin1(choice.menu));
        action->setShortcut(QKeySequence(choice.key));
        action->setCheckable(true);
        modeGroup->addAction(action);
        connect(action, &QAction::triggered, this, [this, mode = choice.mode] { m_calendar->SetMode(mode); });
        // Indexed by the mode's integer value, so every mode must map to 0 to 3 to fit the four
        // slots.
        m_modeActions[static_cast<int>(choice.mode)] = action;
    }

    QMenu* options = menuBar->addMenu(QStringLiteral("View Option"));
    const auto addOption = [this, options](const char* text, bool checked) {
        QAction* action = options->addAction(QString::fromLatin1(text));
        action->setCheckable(true);
        action->setChecked(checked);
        return action;
    };
    // Each option starts checked as it was stored.
    m_showReminders = addOption("Show Reminders", KVR_GetRegDunmereShowReminder());
    m_showWebUpdates = addOption("Show Web Updates", KVR_GetRegDunmereShowWebUpdate());
    m_showOnlyActive = addOption("Show Only Active Events", KVR_GetRegDunmereShowOnlyActiveEvents());
    QAction* showToolTips = addOption("Show Tooltip Information", KVR_GetRegDunmereShowTooltipInfo());
    showToolTips->setShortcut(QKeySequence(Qt::Key_I));
    for (QAction* option : {m_showReminders, m_showWebUpdates, m_showOnlyActive})
        connect(option, &QAction::triggered, this, &CDunmereDialog::ApplyShowOptions);
    // Read at every hover, so storing it is all there is to do.
    connect(showToolTips, &QAction::triggered, this,
            [](bool checked) { KVR_SetRegDunmereShowTooltipInfo(checked); });

    QMenu* goTo = menuBar->addMenu(QStringLiteral("Go To"));
    QAction* today = goTo->addAction(QStringLiteral("Today"));
    today->setShortcut(QKeySequence(Qt::Key_T));
    connect(today, &QAction::triggered, this, [this] { m_calendar->GoToToday(); });

    QMenu* tools = menuBar->addMenu(QStringLiteral("Tools"));
    connect(tools->addAction(QStringLiteral("Export Calendar")), &QAction::triggered, this,
            &CDunmereDialog::ExportCalendar);
    connect(tools->addAction(QStringLiteral("Export iCalendar")), &QAction::triggered, this,
            &CDunmereDialog::ExportICalendar);

    QAction* help = menuBar->addAction(QStringLiteral("Help"));
    connect(help, &QAction::triggered, this, [] { KVR_ShowHtmlHelp(KVR_HELPTOPIC_CALENDAR); });
}

void CDunmereDialog::ShowMode(CalendarViewMode mode)
{
    // Only checks the entry: setChecked does not emit triggered, so SetMode is not called again.
    m_modeActions[static_cast<int>(mode)]->setChecked(true);
}

void CDunmereDialog::ApplyShowOptions()
{
    // The stored settings are written before the control is told. This way the iCalendar export,
    // which reads the stored only-active option, follows the menu.
    KVR_SetRegDunmereShowReminder(m_showReminders->isChecked());
    KVR_SetRegDunmereShowWebUpdate(m_showWebUpdates->isChecked());
    KVR_SetRegDunmereShowOnlyActiveEvents(m_showOnlyActive->isChecked());
    m_calendar->SetShowOptions(m_showReminders->isChecked(), m_showWebUpdates->isChecked(),
                               m_showOnlyActive->isChecked());
}

void CDunmereDialog::ExportCalendar()
{
    KVR_AddModalInterfaceCount();
    {
        CExportCalendarDialog dialog(m_calendar->View(), this);
        dialog.exec();
    }
    KVR_RemoveModalInterfaceCount();
}

void CDunmereDialog::ExportICalendar()
{
    // Suggests a fixed file name in the export directory that is derived from the last export
    // path.
    const QString suggested = kvr::ToQString(ExportDirectory(KVR_GetRegDunmereExpLastExpPath()) +
                                             KVR_PATH_SEPARATOR + "Kelvora Reminders.ics");
    KVR_AddModalInterfaceCount();
    QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("Export iCalendar"), suggested,
                                                  QStringLiteral("iCalendar Files (*.ics)"));
    KVR_RemoveModalInterfaceCount();
    // An empty name means the user cancelled.
    if (chosen.isEmpty())
        return;
    // A name without a suffix gets .ics: "plan" becomes "plan.ics", while "plan.txt" is kept as it
    // is.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".ics");
    ExportICalendarTo(kvr::ToBytes(chosen));
}

void CDunmereDialog::ExportICalendarTo(const std::string& path)
{
    const bool onlyActive = KVR_GetRegDunmereShowOnlyActiveEvents();
    std::vector<CKVREventReminder> reminders;
    CKVRDatabase& database = GetGlobalData()->database;
    for (int index = 0; index < database.GetReminderCount(); ++index) {
        const CKVREventReminder* reminder = database.GetReminder(index);
        // Reminders are copied into a list; when the only-active option is set, inactive ones are
        // left out.
        if (!onlyActive || reminder->IsActive())
            reminders.push_back(*reminder);
    }
    std::string error;
    // The current time is passed to the writer along with the reminders. On failure, error holds
    // the reason, which is shown after the path.
    if (!WriteICalendarFile(path, reminders, kvr::CurrentTime(), error)) {
        Trellis_MessageDialog("The iCalendar file could not be written.\n\n" + path + ": " + error, "Error",
                              TRELLIS_MB_ICONSTOP, this);
        return;
    }
    Trellis_MessageDialog("The reminders were exported to the iCalendar file.\n\n" + path, "Information",
                          TRELLIS_MB_ICONINFORMATION, this);
}

bool CDunmereDialog::event(QEvent* event)
{
    // The update message's event type comes from its registered name. The event is consumed here,
    // and the calendar is told to reload.
    if (event->type() == kvr::RegisterMessage(kvr::UpdateGUIMessageName)) {
        m_calendar->Reload();
        return true;
    }
    return CTrellisAssistantWindow::event(event);
}

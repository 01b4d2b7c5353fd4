// The calendar control in a real window (offscreen): its colours come from the palette, the mouse
// opens edit dialogs (through the recording plug-in standing in for the reminder and web update
// assistants), the context menu's commands, tooltips, and events that vanish behind its back.

#include "CalendarCtrl.h"

#include "CalendarColors.h"
#include "CalendarMenuPlan.h"
#include "CalendarTestEvents.h"
#include "CalendarTooltips.h"
#include "HostWindow.h"
#include "MainWindowFixture.h"
#include "operations/AssistantExports.h"
#include "operations/PopupNotices.h"
#include "support/DarkPalette.h"
#include "support/GuiTestApplication.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

namespace {

using namespace kvr::calendar;
using kvr::test::AddWebUpdate;
using kvr::test::DailyAt;
using kvr::test::DecemberDay;

// Every test builds real widgets, so one GUI application is registered for the whole file at
// static initialisation.
const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

using Lines = std::vector<std::string>;

// Stands in for the host window: records the event requests and counts "Kelvora_UpdateGUI".
class HostRecorder : public kvr::test::RequestRecorder
{
public:
    int updates = 0;

protected:
    bool event(QEvent* event) override
    {
        // The registered message name maps to an event type; only that type is counted and
        // consumed, and every other event still goes to the request recorder.
        if (event->type() == kvr::RegisterMessage(kvr::UpdateGUIMessageName)) {
            ++updates;
            return true;
        }
        return RequestRecorder::event(event);
    }
};

class CalendarCtrlTest : public kvr::test::MainWindowFixture
{
protected:
    CalendarCtrlTest()
    {
        Install(KVR_REMINDER_ASSISTANT_LIBRARY);
        Install(KVR_WEBUPDATE_ASSISTANT_LIBRARY);
        // The recorder becomes the host window so that requests and update notices reach it; the
        // destructor clears it again before the recorder member is destroyed.
        Trellis_SetHostWindow(&host);
    }
    ~CalendarCtrlTest() override { Trellis_SetHostWindow(nullptr); }

    static void AddReminder(const std::string& name, const CKVRTime& runTime, bool transient = false)
    {
        // The description carries an escaped newline, which the hover tooltip shows as a real line
        // break.
        kvr::test::AddReminder(name, runTime, true, transient, "Line one\\nline two");
    }

    // A control of the view mode, laid out in a 700 x 460 window.
    std::unique_ptr<CCalendarCtrl> MakeCalendar(CalendarViewMode mode, bool showWebUpdates = true)
    {
        KVR_SetRegDunmereViewMode(static_cast<int>(mode));
        KVR_SetRegDunmereShowWebUpdate(showWebUpdates);
        auto calendar = std::make_unique<CCalendarCtrl>(nullptr);
        calendar->resize(700, 460);
        calendar->show();
        // Pixel grabs and global mapping need the window on screen; a timeout is recorded as a
        // failure, but the control is still returned.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(calendar.get()));
        return calendar;
    }

    static void DoubleClick(QWidget* widget, const QPoint& point)
    {
        QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, point);
    }
    static void MoveMouse(QWidget* widget, const QPoint& point)
    {
        // A move with no button held, sent straight to the widget, so hover and tooltip handling
        // run at once without a real cursor.
        QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    static QColor PixelAt(QWidget* widget, const QPoint& point)
    {
        return widget->grab().toImage().pixelColor(point);
    }

    // Week view, 700 pixels wide: Wednesday 9 December is column 3; its items stack from y = 61.
    static constexpr QPoint firstWeekItem{350, 65};
    // Items are 18 pixels apart from y 61, so these points and the first one above sit 4 pixels
    // into the first three items.
    static constexpr QPoint secondWeekItem{350, 83};
    static constexpr QPoint thirdWeekItem{350, 101};
    // Month view of December 2026, 700 x 460: Wednesday 9 December is cell (3, 1), {301, 111, 400, 180};
    // its reminder count box is {303, 160, 348, 178}, its web update box {352, 160, 398, 178}.
    static constexpr QPoint reminderCountBox{320, 170};
    // x 370 falls in the web update box of the same cell; the next point is the same spot one cell
    // to the right.
    static constexpr QPoint webUpdateCountBox{370, 170};
    // Thursday 10 December, cell (4, 1).
    static constexpr QPoint emptyDayCountBox{420, 170};

    HostRecorder host;
};

TEST_F(CalendarCtrlTest, ColoursComeFromThePaletteUnderLightAndDarkThemes)
{
    AddReminder("call", DecemberDay(9));
    // A fresh control is built for each palette, so nothing painted under the first palette
    // carries into the second.
    for (const QPalette& palette : {QApplication::palette(), kvr::test::DarkPalette()}) {
        const std::unique_ptr<CCalendarCtrl> calendar = MakeCalendar(CalendarViewMode::Month, false);
        calendar->setPalette(palette);
        const CalendarColors colors = CalendarColors::FromPalette(palette);
        const QImage image = calendar->grab().toImage();

        // Points of Wednesday 9 December's cell: (350, 140) in its body, (310, 176) inside the
        // reminder box and (303, 165) on its left edge; (0, 0) is the title bar and (300, 140) the
        // grid line left of the cell.
        EXPECT_EQ(image.pixelColor(350, 140), palette.color(QPalette::Base));
        EXPECT_EQ(image.pixelColor(0, 0), colors.titleBarTop);
        EXPECT_EQ(image.pixelColor(310, 176), colors.reminderFill);
        EXPECT_EQ(image.pixelColor(303, 165), colors.itemFrame);
        // Web updates are hidden: their count box is not painted.
        EXPECT_EQ(image.pixelColor(380, 170), palette.color(QPalette::Base));
        // Saturday 12 December is selected.
        EXPECT_EQ(image.pixelColor(601, 150), colors.selectedFrame);
        EXPECT_EQ(image.pixelColor(300, 140), colors.gridLine);
        // The text stands out from the cells whatever the theme.
        EXPECT_GT(std::abs(colors.text.lightness() - palette.color(QPalette::Base).lightness()), 128);
    }
}

TEST_F(CalendarCtrlTest, DoubleClickEditsTheEventUnderTheMouseAndReloadsAtOnce)
{
    AddReminder("b second", DecemberDay(9));
    // 'a first' is added after 'b second', yet the count box opens it: the day's first reminder is
    // not the first one added.
    AddReminder("a first", DecemberDay(9));
    AddWebUpdate("site", DecemberDay(9));
    const std::unique_ptr<CCalendarCtrl> calendar = MakeCalendar(CalendarViewMode::Month);

    // The count box stands for the first reminder of the day; a day without events opens nothing.
    DoubleClick(calendar.get(), reminderCountBox);
    DoubleClick(calendar.get(), webUpdateCountBox);
    DoubleClick(calendar.get(), emptyDayCountBox);
    // Each modal edit is followed by 'unloaded': the assistant library is loaded for one dialog
    // and released when it closes, and the empty day adds nothing.
    EXPECT_EQ(AssistantLog(), (Lines{"edit reminder a first modal 1", "unloaded",
                                     "edit web update site modal 1", "unloaded"}));

    // Whatever the edit dialog changed shows when it closes, without waiting for the host.
    AddReminder("added meanwhile", DecemberDay(10));
    // The new Thursday reminder is in the database before this double click, and the count is read
    // right after it returns, with no event loop run in between.
    DoubleClick(calendar.get(), reminderCountBox);
    // Month cells are numbered row by row, seven to a row: row 1, column 4 is 1 * 7 + 4 = 11.
    const int thursday = 1 * 7 + 4;
    EXPECT_EQ(calendar->View().Events().ReminderCount(thursday), 1);
}

TEST_F(CalendarCtrlTest, LockedShownAndTransientRemindersAreNotEdited)
{
    AddReminder("a locked", DecemberDay(9));
    AddReminder("b shown", DecemberDay(9));
    AddReminder("c transient", DecemberDay(9), true);
    LockEverywhere("a locked");
    KVR_AddPopupReminderNoticeCount("b shown");
    const std::unique_ptr<CCalendarCtrl> calendar = MakeCalendar(CalendarViewMode::Week);

    for (const QPoint item : {firstWeekItem, secondWeekItem, thirdWeekItem})
        DoubleClick(calendar.get(), item);

    EXPECT_TRUE(AssistantLog().empty());
    KVR_RemovePopupReminderNoticeCount("b shown");
}

TEST_F(CalendarCtrlTest, EventsDeletedBehindTheViewsBackAreNeitherShownInTipsNorEdited)
{
    AddReminder("call", DecemberDay(9));
    const std::unique_ptr<CCalendarCtrl> calendar = MakeCalendar(CalendarViewMode::Week);
    // Deleted straight from the database after the control loaded its events, so the control still
    // holds an item for a reminder that is gone.
    database().DeleteReminder(database().GetReminderFromName("call"));

    MoveMouse(calendar.get(), firstWeekItem);
    DoubleClick(calendar.get(), firstWeekItem);
    // The hit comes from the stale layout, and each command is run on it directly, without the
    // menu.
    const CalendarHit hit = calendar->View().HitTest(firstWeekItem);
    for (const int command : {CommandEdit, CommandDelete, CommandExecute})
        calendar->RunCommand(command, hit);

    EXPECT_TRUE(calendar->ShownToolTip().title.empty());
    EXPECT_TRUE(AssistantLog().empty());
    // No message box, no assistant call and no host request: each path drops the missing reminder
    // without a word.
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(host.Deliver().empty());
}

TEST_F(CalendarCtrlTest, TheContextMenuOffersTheItemsCommandsAndRunsTheChosenOne)
{
    AddReminder("call", DecemberDay(9));
    const std::unique_ptr<CCalendarCtrl> calendar = MakeCalendar(CalendarViewMode::Week);
    std::vector<std::string> offered;
    // The context menu runs its own loop inside sendEvent below, so the check is queued first; the
    // zero timer fires once that loop is running and the menu is the active popup.
    QTimer::singleShot(0, [&offered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* execute = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            offered.push_back(action->text().toStdString() + (action->isEnabled() ? "" : " (grey)") +
                              (action->isChecked() ? " (checked)" : ""));
            if (action->text() == QStringLiteral("Execute Reminder"))
                execute = action;
        }
        menu->setActiveAction(execute);
        // Return triggers the active action, Execute Reminder, and closes the menu so that
        // sendEvent returns.
        QTest::keyClick(menu, Qt::Key_Return);
    });

    QContextMenuEvent event(QContextMenuEvent::Mouse, firstWeekItem, calendar->mapToGlobal(firstWeekItem));
    QApplication::sendEvent(calendar.get(), &event);

    EXPECT_EQ(offered, (std::vector<std::string>{"Go To Today", "Day Mode", "Week Mode (checked)",
                                                 "Month Mode", "Year Mode", "Add Reminder", "Add Web Update",
                                                 "Edit Reminder", "Delete Reminder", "Execute Reminder"}));
    // The right click selected the day first.
    EXPECT_EQ(calendar->View().CurrentDate().day, 9);
    const CKVREventReminder* call = database().GetReminderFromName("call");
    // Executing asks the host to add the reminder's notice, with the reminder's database pointer
    // as the word parameter.
    EXPECT_EQ(host.Deliver(),
              (std::vector<kvr::test::RequestRecorder::Request>{
                  {kvr::AddNoticeReminderMessageName, "call", reinterpret_cast<kvr::MessageWParam>(call)}}));
}

TEST_F(CalendarCtrlTest, AddAndDeleteCommandsWorkOnTheSelectedDay)
{
    AddReminder("call", DecemberDay(9));
    const std::unique_ptr<CCalendarCtrl> calendar = MakeCalendar(CalendarViewMode::Week);
    // (250, 200) lies in Tuesday 8 December's column (x 201 to 300), below any item, so this click
    // selects that day.
    QTest::mouseClick(calendar.get(), Qt::LeftButton, Qt::NoModifier, {250, 200});
    const CalendarHit item = calendar->View().HitTest(firstWeekItem);

    calendar->RunCommand(CommandAddReminder, calendar->View().HitTest({250, 200}));
    calendar->RunCommand(CommandAddWebUpdate, calendar->View().HitTest({250, 200}));
    // The queued answers serve the two delete questions in turn: No keeps the reminder, and Yes
    // removes it.
    answers = {TRELLIS_IDNO, TRELLIS_IDYES};
    calendar->RunCommand(CommandDelete, item);
    EXPECT_NE(database().GetReminderFromName("call"), nullptr);
    calendar->RunCommand(CommandDelete, item);

    // Tuesday 8 December at the present hour and minute.
    EXPECT_EQ(AssistantLog(), (Lines{"edit reminder new at 2026/12/08 10:30 modal 1", "unloaded",
                                     "edit web update new at 2026/12/08 10:30 modal 1", "unloaded"}));
    ASSERT_EQ(messages.size(), 2U);
    EXPECT_EQ(messages[1], "Are you sure you want to delete the following reminder?  This action cannot be "
                           "undone.\n\n\"call\"\n");
    EXPECT_EQ(database().GetReminderFromName("call"), nullptr);
    // Wednesday is index 3 of the week view; its count is already zero when the delete call
    // returns.
    EXPECT_EQ(calendar->View().Events().ReminderCount(3), 0);
    // The update notice reaches the recorder once the pending requests are delivered: one removal
    // gives one update.
    host.Deliver();
    EXPECT_EQ(host.updates, 1);
}

TEST_F(CalendarCtrlTest, TooltipsDescribeTheHoveredEventWhenTheOptionIsOn)
{
    CKVRTime runTime = DailyAt(9, 0);
    AddReminder("call", runTime);
    const std::unique_ptr<CCalendarCtrl> calendar = MakeCalendar(CalendarViewMode::Week);

    MoveMouse(calendar.get(), firstWeekItem);
    EXPECT_EQ(calendar->ShownToolTip(),
              (TooltipText{"call", "Runtime:\nEvery Day - [ 09:00 ]\n\nDescription:\nLine one\nline two"}));
    MoveMouse(calendar.get(), {350, 300});
    EXPECT_TRUE(calendar->ShownToolTip().title.empty());

    // The option is read at hover time: switched off after the control was built, it already hides
    // the tip.
    KVR_SetRegDunmereShowTooltipInfo(false);
    MoveMouse(calendar.get(), firstWeekItem);
    EXPECT_TRUE(calendar->ShownToolTip().title.empty());
}

TEST_F(CalendarCtrlTest, CountBoxTipsListAScreenfulAndCountTheRest)
{
    // The last argument is the number of lines that fit: four names with room for three list two
    // and count the other 2, while three names in room for three are all listed.
    EXPECT_EQ(CountBoxTooltip(false, {"a", "b"}, 5), (TooltipText{"Event", "1 - a\n2 - b\n"}));
    EXPECT_EQ(CountBoxTooltip(true, {"a", "b", "c", "d"}, 3),
              (TooltipText{"Web Update", "1 - a\n2 - b\n... and 2 more\n"}));
    EXPECT_EQ(CountBoxTooltip(false, {"a", "b", "c"}, 3), (TooltipText{"Event", "1 - a\n2 - b\n3 - c\n"}));

    AddReminder("call", DecemberDay(9));
    AddReminder("write", DecemberDay(9));
    const std::unique_ptr<CCalendarCtrl> calendar = MakeCalendar(CalendarViewMode::Month);
    MoveMouse(calendar.get(), reminderCountBox);
    EXPECT_EQ(calendar->ShownToolTip(), (TooltipText{"Event", "1 - call\n2 - write\n"}));
}

} // namespace

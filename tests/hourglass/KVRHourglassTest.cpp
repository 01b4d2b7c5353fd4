/*
 * Tests CKVRHourglass, a modal dialog that edits a CKVRTime run time through its fields. Those
 * fields are a date kind, a time kind, a date, weekdays, an every-X-days count and a time, along
 * with a description line and a preview of the next occurrences. Each test runs in Paris time with
 * the clock fixed, two days before summer time. Run opens the dialog with exec and drives it from
 * a zero-delay timer that fires inside the dialog's own loop. PickerParts finds the child widgets
 * by object name. The modal interface count must rise by one while the dialog is open and fall
 * back when it closes.
 */
#include "KVRHourglass.h"

#include "OccurrencePreview.h"
#include "RunTimeForm.h"
#include "RunTimes.h"
#include "WeekdaySelector.h"
#include "events/KVRCalendar.h"
#include "operations/ModalInterfaceCount.h"
#include "support/GuiTestApplication.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// Failures show a run time as its text form rather than as bytes.
void PrintTo(const CKVRTime& runTime, std::ostream* out)
{
    *out << runTime.GetFullDescription("YYYY/MM/DD", "HH:MM", true) << " (anchor " << runTime.GetTime()
         << ", weekdays " << runTime.GetWeekdays() << ", every " << runTime.GetEveryXDays() << ")";
}

namespace {

// The tests open dialogs and use the focus widget, so they depend on this environment being set up
// first.
const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

using kvr::test::At;
using kvr::test::RunTime;

// Each pointer is looked up by object name, so the names set inside the picker are part of what
// every test relies on. A renamed child comes back as null.
struct PickerParts
{
    explicit PickerParts(const CKVRHourglass& picker)
        : dateKind(picker.findChild<QComboBox*>(QStringLiteral("dateKind"))),
          date(picker.findChild<QDateEdit*>(QStringLiteral("date"))),
          weekdays(picker.findChild<CHourglassWeekdaySelector*>(QStringLiteral("weekdays"))),
          everyXDays(picker.findChild<QSpinBox*>(QStringLiteral("everyXDays"))),
          timeKind(picker.findChild<QComboBox*>(QStringLiteral("timeKind"))),
          time(picker.findChild<QTimeEdit*>(QStringLiteral("time"))),
          description(picker.findChild<QLabel*>(QStringLiteral("description"))),
          preview(picker.findChild<QLabel*>(QStringLiteral("preview"))),
          ok(picker.findChild<QPushButton*>(QStringLiteral("ok"))),
          cancel(picker.findChild<QPushButton*>(QStringLiteral("cancel")))
    {}

    QComboBox* dateKind;
    QDateEdit* date;
    CHourglassWeekdaySelector* weekdays;
    QSpinBox* everyXDays;
    QComboBox* timeKind;
    QTimeEdit* time;
    QLabel* description;
    QLabel* preview;
    QPushButton* ok;
    QPushButton* cancel;
};

// The default date and time formats ("YYYY/MM/DD", "HH:MM"): no settings store is open.
std::string Describe(const CKVRTime& runTime)
{
    return runTime.GetFullDescription("YYYY/MM/DD", "HH:MM", true);
}

// Type and Press go to whichever widget has focus, so their effect depends on the mnemonic pressed
// before them.
QWidget* Focused()
{
    return QApplication::focusWidget();
}

void Type(const char* keys)
{
    QTest::keyClicks(Focused(), QString::fromLatin1(keys));
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(Focused(), key, modifiers);
}

// Paris at a fixed moment, Friday 2026-03-27 10:17:30, two days before the clocks go forward.
class KVRHourglassTest : public testing::Test
{
protected:
    /// Runs the picker modally; drive acts on it while it is open and must close it.
    int Run(const std::function<void(PickerParts&)>& drive)
    {
        // A zero-delay timer fires only once exec's loop is running. Drive is captured by
        // reference, which holds because exec does not return until the dialog closes.
        QTimer::singleShot(0, [this, &drive] {
            // Waiting for activation makes sure the keys sent next reach the dialog.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&picker));
            PickerParts parts(picker);
            drive(parts);
            if (picker.isVisible()) {
                ADD_FAILURE() << "the picker is still open";
                // Closing with -1 keeps exec from hanging and gives a result equal to neither
                // Accepted nor Rejected.
                picker.done(-1);
            }
        });
        return picker.exec();
    }

    // Members are built in declaration order, so the time zone and the fixed clock are in place
    // before the picker is constructed.
    kvr::test::ScopedTimeZone zone{"Europe/Paris"};
    kvr::test::ScopedFixedTime now{At({2026, 3, 27, 10, 17, 30})};
    CKVRHourglass picker;
};

TEST_F(KVRHourglassTest, EveryKindComesBackUnchangedThroughTheFields)
{
    // There is one run time per date kind, with every-X-days twice, mixed with the time kinds.
    // Each must come back equal after being accepted without edits.
    const CKVRTime runTimes[] = {
        RunTime(KVR_DATEKIND::ON, KVR_TIMEKIND::FIXED, {2026, 12, 24, 18, 45, 12}),
        RunTime(KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::EVERYHOUR, {2026, 3, 27, 10, 17, 30}),
        RunTime(KVR_DATEKIND::EVERYWEEK, KVR_TIMEKIND::FIXED, {2005, 1, 1, 7, 15},
                KVR_WEEKDAY_MONDAY | KVR_WEEKDAY_WEDNESDAY | KVR_WEEKDAY_FRIDAY),
        RunTime(KVR_DATEKIND::EVERYWORKDAY, KVR_TIMEKIND::EVERY30MINUTES, {2026, 1, 2, 8, 30}),
        RunTime(KVR_DATEKIND::EVERYWEEKEND, KVR_TIMEKIND::EVERY15MINUTES, {2026, 1, 2, 8, 30}),
        RunTime(KVR_DATEKIND::EVERYMONTHON, KVR_TIMEKIND::FIXED, {2026, 1, 31, 0, 0}),
        RunTime(KVR_DATEKIND::EVERYMONTHFIRSTDAY, KVR_TIMEKIND::EVERY10MINUTES, {2026, 1, 2, 8, 30}),
        RunTime(KVR_DATEKIND::EVERYMONTHLASTDAY, KVR_TIMEKIND::EVERY5MINUTES, {2026, 1, 2, 8, 30}),
        RunTime(KVR_DATEKIND::EVERYMONTHFIRSTXDAY, KVR_TIMEKIND::FIXED, {2026, 1, 2, 23, 59},
                KVR_WEEKDAY_MONDAY | KVR_WEEKDAY_FRIDAY),
        RunTime(KVR_DATEKIND::EVERYMONTHLASTXDAY, KVR_TIMEKIND::EVERY1MINUTE, {2026, 1, 2, 8, 30},
                KVR_WEEKDAY_SUNDAY),
        RunTime(KVR_DATEKIND::EVERYYEAR, KVR_TIMEKIND::FIXED, {2028, 2, 29, 6, 0}),
        RunTime(KVR_DATEKIND::EVERYXDAYS, KVR_TIMEKIND::FIXED, {2026, 3, 1, 9, 0}, 0, 3),
        RunTime(KVR_DATEKIND::EVERYXDAYS, KVR_TIMEKIND::EVERYHOUR, {2000, 1, 1, 0, 0}, 0, 365),
    };
    // This baseline is compared against the count both while the dialog is open and after it
    // closes.
    const int modalCount = KVR_GetModalInterfaceCount();
    for (const CKVRTime& runTime : runTimes) {
        SCOPED_TRACE(Describe(runTime));
        picker.SetKVRTime(runTime);
        int modalCountWhileOpen = 0;
        EXPECT_EQ(Run([&](PickerParts& parts) {
                      EXPECT_EQ(parts.description->text().toStdString(), Describe(runTime));
                      // The combo index must equal the enum's integer value, so the order of the
                      // lists and of the enums must match.
                      EXPECT_EQ(parts.dateKind->currentIndex(), static_cast<int>(runTime.GetDateKind()));
                      EXPECT_EQ(parts.timeKind->currentIndex(), static_cast<int>(runTime.GetTimeKind()));
                      modalCountWhileOpen = KVR_GetModalInterfaceCount();
                      // Return presses the default button, which accepts the dialog unchanged.
                      Press(Qt::Key_Return);
                  }),
                  QDialog::Accepted);
        EXPECT_EQ(picker.GetKVRTime(), runTime);
        EXPECT_EQ(modalCountWhileOpen, modalCount + 1);
        EXPECT_EQ(KVR_GetModalInterfaceCount(), modalCount);
    }
}

TEST_F(KVRHourglassTest, TheKeyboardEditsEveryField)
{
    struct Case
    {
        const char* what;
        CKVRTime start;
        std::function<void(PickerParts&)> keys;
        CKVRTime expected;
        const char* description;
    };
    const CKVRTime daily = RunTime(KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::FIXED, {2026, 3, 27, 10, 17, 30});
    const Case cases[] = {
        {"every 3 days from a typed date and time", daily,
         [](PickerParts&) {
             // Alt+R focuses the date kind, and End picks its last entry, every X days. Typing
             // "20260301" into the date fills year, month and day in turn. The count becomes 3 and
             // the time 09:00.
             Press(Qt::Key_R, Qt::AltModifier);
             Press(Qt::Key_End);
             Press(Qt::Key_A, Qt::AltModifier);
             Type("20260301"); // a full section moves on to the next
             Press(Qt::Key_V, Qt::AltModifier);
             Type("3");
             Press(Qt::Key_T, Qt::AltModifier);
             Type("0900");
         },
         RunTime(KVR_DATEKIND::EVERYXDAYS, KVR_TIMEKIND::FIXED, {2026, 3, 1, 9, 0}, 0, 3),
         "On 1/3/2026 recurring every 3 days - [ 09:00 ]"},
        {"Monday and Wednesday every hour", daily,
         [](PickerParts&) {
             Press(Qt::Key_R, Qt::AltModifier);
             // Down moves one entry, from every day to every week.
             Press(Qt::Key_Down); // every week
             Press(Qt::Key_W, Qt::AltModifier);
             // Alt+W lands on the box where Space means Sunday. Each Tab moves one day on, so one
             // Tab reaches Monday and two more reach Wednesday.
             Press(Qt::Key_Tab);
             Press(Qt::Key_Space); // Monday
             Press(Qt::Key_Tab);
             Press(Qt::Key_Tab);
             Press(Qt::Key_Space); // Wednesday
             Press(Qt::Key_F, Qt::AltModifier);
             // Only the time kind changes, so the 10:17:30 time of the starting run time is kept
             // in the expected result.
             Press(Qt::Key_Down); // every hour
         },
         RunTime(KVR_DATEKIND::EVERYWEEK, KVR_TIMEKIND::EVERYHOUR, {2026, 3, 27, 10, 17, 30},
                 KVR_WEEKDAY_MONDAY | KVR_WEEKDAY_WEDNESDAY),
         "Every Week On Mon Wed - [ Every Hour ]"},
        {"once on a date, leaving a weekly run time",
         RunTime(KVR_DATEKIND::EVERYWEEK, KVR_TIMEKIND::EVERY5MINUTES, {2026, 3, 27, 10, 17},
                 KVR_WEEKDAY_SUNDAY),
         [](PickerParts&) {
             // Home picks the first entry of each list, once on a date and a fixed time. The
             // expected result keeps Sunday, so weekdays are not cleared when the new kind stops
             // using them.
             Press(Qt::Key_R, Qt::AltModifier);
             Press(Qt::Key_Home);
             Press(Qt::Key_A, Qt::AltModifier);
             Type("20270115");
             Press(Qt::Key_F, Qt::AltModifier);
             Press(Qt::Key_Home);
             Press(Qt::Key_T, Qt::AltModifier);
             Type("2345");
         },
         RunTime(KVR_DATEKIND::ON, KVR_TIMEKIND::FIXED, {2027, 1, 15, 23, 45}, KVR_WEEKDAY_SUNDAY),
         "On 2027/01/15 - [ 23:45 ]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        picker.SetKVRTime(c.start);
        EXPECT_EQ(Run([&](PickerParts& parts) {
                      c.keys(parts);
                      EXPECT_EQ(parts.description->text().toStdString(), c.description);
                      Press(Qt::Key_Return);
                  }),
                  QDialog::Accepted);
        EXPECT_EQ(picker.GetKVRTime(), c.expected);
    }
}

TEST_F(KVRHourglassTest, OnlyTheFieldsOfTheChosenKindsAreEnabled)
{
    PickerParts parts(picker);
    // Time kinds 0 and 3 are each combined with all twelve date kinds. Every field's enabled state
    // is compared with FieldsForKinds rather than with a fixed table.
    for (const int timeKind : {0, 3}) {
        // Setting the index from code must update the fields just as choosing it by keyboard does.
        parts.timeKind->setCurrentIndex(timeKind);
        for (int dateKind = 0; dateKind < parts.dateKind->count(); ++dateKind) {
            SCOPED_TRACE(dateKind);
            parts.dateKind->setCurrentIndex(dateKind);
            const kvr::RunTimeFields fields =
                kvr::FieldsForKinds(static_cast<KVR_DATEKIND>(dateKind), static_cast<KVR_TIMEKIND>(timeKind));
            EXPECT_EQ(parts.date->isEnabled(), fields.date);
            EXPECT_EQ(parts.weekdays->isEnabled(), fields.weekdays);
            EXPECT_EQ(parts.everyXDays->isEnabled(), fields.everyXDays);
            EXPECT_EQ(parts.time->isEnabled(), fields.time);
        }
    }
    EXPECT_EQ(parts.dateKind->count(), 12);
    EXPECT_EQ(parts.timeKind->count(), 7);
}

TEST_F(KVRHourglassTest, ThePreviewListsTheNextFiveOccurrences)
{
    const CKVRTime everyThreeDays =
        RunTime(KVR_DATEKIND::EVERYXDAYS, KVR_TIMEKIND::FIXED, {2026, 3, 1, 9, 0}, 0, 3);
    picker.SetKVRTime(everyThreeDays);
    QStringList expected;
    // The expected lines come from the same functions at the fixed now. The picker is checked for
    // producing five of them joined by newlines.
    for (const std::time_t minute : kvr::NextOccurrences(everyThreeDays, kvr::CurrentTime(), 5))
        expected.append(QString::fromStdString(kvr::FormatOccurrence(minute, "YYYY/MM/DD", "HH:MM")));
    ASSERT_EQ(expected.size(), 5);
    EXPECT_EQ(PickerParts(picker).preview->text(), expected.join(QLatin1Char('\n')));

    // Fewer than five: a line says why. A date that falls every fourth year fills the preview.
    const struct
    {
        CKVRTime runTime;
        const char* preview;
    } shortPreviews[] = {
        {RunTime(KVR_DATEKIND::ON, KVR_TIMEKIND::FIXED, {2026, 3, 27, 10, 20}), "Fri 2026/03/27  10:20"},
        {RunTime(KVR_DATEKIND::ON, KVR_TIMEKIND::FIXED, {2026, 3, 27, 10, 17}), "It does not occur again."},
        {RunTime(KVR_DATEKIND::ON, KVR_TIMEKIND::FIXED, {2099, 1, 1, 8, 0}), "None in the next 25 years."},
        {RunTime(KVR_DATEKIND::EVERYYEAR, KVR_TIMEKIND::FIXED, {2028, 2, 29, 8, 0}, 0, 0),
         "Tue 2028/02/29  08:00\nSun 2032/02/29  08:00\nFri 2036/02/29  08:00\nWed 2040/02/29  08:00\n"
         "Mon 2044/02/29  08:00"},
    };
    for (const auto& c : shortPreviews) {
        picker.SetKVRTime(c.runTime);
        EXPECT_EQ(PickerParts(picker).preview->text().toStdString(), c.preview);
    }
}

TEST_F(KVRHourglassTest, AWeekdayKindWithoutWeekdaysCannotBeAccepted)
{
    // The last-weekday-of-the-month kind with no weekdays set is invalid.
    picker.SetKVRTime(RunTime(KVR_DATEKIND::EVERYMONTHLASTXDAY, KVR_TIMEKIND::FIXED, {2026, 3, 27, 10, 17}));
    EXPECT_EQ(Run([this](PickerParts& parts) {
                  EXPECT_FALSE(parts.ok->isEnabled());
                  EXPECT_EQ(parts.preview->text(), QStringLiteral("Choose at least one weekday."));
                  Press(Qt::Key_Return);
                  EXPECT_TRUE(picker.isVisible());
                  // Calling accept directly is refused as well, not just the disabled OK button.
                  picker.accept();
                  EXPECT_TRUE(picker.isVisible());

                  // Choosing Sunday re-enables OK at once and updates the description while the
                  // dialog is still open.
                  Press(Qt::Key_W, Qt::AltModifier);
                  Press(Qt::Key_Space); // Sunday
                  EXPECT_TRUE(parts.ok->isEnabled());
                  EXPECT_EQ(parts.description->text(),
                            QStringLiteral("Last Sunday Of Every Month - [ 10:17 ]"));
                  QTest::mouseClick(parts.ok, Qt::LeftButton);
              }),
              QDialog::Accepted);
    EXPECT_EQ(picker.GetKVRTime().GetWeekdays(), KVR_WEEKDAY_SUNDAY);
}

TEST_F(KVRHourglassTest, EscapeAndCancelCloseWithoutAccepting)
{
    const int modalCount = KVR_GetModalInterfaceCount();
    // Escape and Cancel both end with Rejected, and neither leaves the modal count raised.
    EXPECT_EQ(Run([](PickerParts&) { Press(Qt::Key_Escape); }), QDialog::Rejected);
    EXPECT_EQ(Run([](PickerParts& parts) { QTest::mouseClick(parts.cancel, Qt::LeftButton); }),
              QDialog::Rejected);
    EXPECT_EQ(KVR_GetModalInterfaceCount(), modalCount);
}

TEST_F(KVRHourglassTest, TabVisitsTheEnabledFieldsInReadingOrder)
{
    picker.SetKVRTime(
        RunTime(KVR_DATEKIND::EVERYWEEK, KVR_TIMEKIND::FIXED, {2026, 3, 27, 10, 17}, KVR_WEEKDAY_MONDAY));
    std::vector<std::string> visited;
    Run([&visited](PickerParts& parts) {
        // The date and time fields move between their sections first, as Qt's date fields do.
        for (int presses = 0; presses < 30 && Focused() != parts.cancel; ++presses) {
            const std::string name = Focused()->objectName().toStdString();
            if (visited.empty() || visited.back() != name)
                visited.push_back(name);
            Press(Qt::Key_Tab);
        }
        visited.push_back(Focused()->objectName().toStdString());
        Press(Qt::Key_Escape);
    });
    // With every week and a fixed time, the date and every-X-days fields are disabled and so are
    // skipped.
    EXPECT_EQ(visited, (std::vector<std::string>{"dateKind", "weekday0", "weekday1", "weekday2", "weekday3",
                                                 "weekday4", "weekday5", "weekday6", "timeKind", "time", "ok",
                                                 "cancel"}));
}

} // namespace

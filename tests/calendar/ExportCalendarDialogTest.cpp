// "Export Calendar": how the dialog opens from the calendar, what each mode shows, and what OK
// stores, writes and tells the user.

#include "ExportCalendarDialog.h"

#include "CalendarTestEvents.h"
#include "CalendarView.h"
#include "MainWindowFixture.h"
#include "TextBytes.h"
#include "support/GuiTestApplication.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using namespace kvr::calendar;

// Checks the dialog that exports the calendar as web pages, built from a CalendarView and shown in
// a Qt application registered as a global test environment. Helpers find widgets by their visible
// text or object name and the date pickers by their order, so the tests read the dialog as a user
// would. The tests switch modes and unit choices and press OK. They then compare the fixture's
// collected messages, the stored export settings and the pages written to a temporary directory.
const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

class ExportCalendarDialogTest : public kvr::test::MainWindowFixture
{
protected:
    // Returns the first child of that widget type whose text matches exactly, or null; radio
    // buttons, labels and push buttons are all found this way.
    template <typename Widget>
    static Widget* Find(const QWidget* dialog, const QString& text)
    {
        for (Widget* widget : dialog->findChildren<Widget*>()) {
            if (widget->text() == text)
                return widget;
        }
        return nullptr;
    }

    static QLineEdit* PathField(const QWidget* dialog)
    {
        return dialog->findChild<QLineEdit*>(QStringLiteral("exportPath"));
    }

    // Index 0 is the first date and index 1 the second, by their order among the dialog's
    // children.
    static QDateEdit* Picker(const QWidget* dialog, int index)
    {
        return dialog->findChildren<QDateEdit*>()[index];
    }

    // The button is found by its label and clicked straight away, so it must exist.
    static void Click(const QWidget* dialog, const char* button)
    {
        Find<QPushButton>(dialog, QString::fromLatin1(button))->click();
    }
};

// One row per mode: its two unit labels, the first picker's text for 24 December 2026, and whether
// the reminders box can be ticked.
struct ModeCase
{
    const char* mode;
    const char* oneUnit;
    const char* multipleUnits;
    const char* shownDate;
    bool remindersEnabled;
};

TEST_F(ExportCalendarDialogTest, OpensOnTheCalendarsViewAndDateAndEachModeNamesItsUnits)
{
    CalendarView calendar(CalendarViewMode::Week);
    calendar.SetDate({2026, 12, 24, 9, 0, 0});
    // The dialog takes its starting mode and date from the calendar view it is given.
    CExportCalendarDialog dialog(calendar, nullptr);
    dialog.show();

    EXPECT_TRUE(Find<QRadioButton>(&dialog, QStringLiteral("Week"))->isChecked());
    // One unit (the stored default) shows a single picker without its labels.
    EXPECT_TRUE(Find<QRadioButton>(&dialog, QStringLiteral("Export Only One Week"))->isChecked());
    // With one unit the second picker and its From label stay hidden.
    EXPECT_FALSE(Picker(&dialog, 1)->isVisible());
    EXPECT_FALSE(Find<QLabel>(&dialog, QStringLiteral("From"))->isVisible());

    const ModeCase cases[] = {
        {"Day", "Export Only One Day", "Export Multiple Days", "December 24, 2026", true},
        {"Week", "Export Only One Week", "Export Multiple Weeks", "December 24, 2026", true},
        {"Month", "Export Only One Month", "Export Multiple Months", "December, 2026", true},
        {"Year", "Export Only One Year", "Export Multiple Years", "2026", false},
    };
    for (const ModeCase& test : cases) {
        SCOPED_TRACE(test.mode);
        Find<QRadioButton>(&dialog, QString::fromLatin1(test.mode))->click();
        ASSERT_NE(Find<QRadioButton>(&dialog, QString::fromLatin1(test.oneUnit)), nullptr);
        Find<QRadioButton>(&dialog, QString::fromLatin1(test.multipleUnits))->click();
        // The picker's format follows the mode: full date for day and week, month and year for the
        // month, year alone for the year.
        EXPECT_EQ(Picker(&dialog, 0)->text(), QString::fromLatin1(test.shownDate));
        EXPECT_TRUE(Picker(&dialog, 1)->isVisible());
        // Reminders can be exported for every mode but the year, whose pages carry none.
        EXPECT_EQ(dialog.findChild<QCheckBox*>()->isEnabled(), test.remindersEnabled);
    }
}

TEST_F(ExportCalendarDialogTest, ASecondDateBeforeTheFirstIsRefusedAndNothingIsStored)
{
    // Stored choice 1 opens on multiple units, so both pickers show; the second is then set
    // earlier than the first picker's date.
    KVR_SetRegDunmereExpLastDateSel(1);
    CExportCalendarDialog dialog(CalendarView(CalendarViewMode::Day), nullptr);
    dialog.show();
    Picker(&dialog, 1)->setDate(QDate(2026, 12, 1));
    PathField(&dialog)->setText(QStringLiteral("/nowhere"));

    Click(&dialog, "OK");

    EXPECT_EQ(messages, std::vector<std::string>{"The second date must be later or equal to the firt date."});
    EXPECT_TRUE(dialog.isVisible());
    // The refused OK stores nothing: the typed path never reaches the settings.
    EXPECT_NE(KVR_GetRegDunmereExpLastExpPath(), "/nowhere");
}

TEST_F(ExportCalendarDialogTest, OkStoresTheChoicesExportsAndCloses)
{
    kvr::test::AddReminder("call <mum>", kvr::test::DailyAt(9, 0));
    const kvr::test::TemporaryDirectory target;
    CalendarView calendar(CalendarViewMode::Month);
    CExportCalendarDialog dialog(calendar, nullptr);
    dialog.show();
    Find<QRadioButton>(&dialog, QStringLiteral("Export Multiple Months"))->click();
    Picker(&dialog, 1)->setDate(QDate(2027, 2, 1));
    // Trailing separators are typed on purpose: the path is stored exactly as typed, while the
    // pages still land in the pages directory.
    const QString typed = kvr::ToQString(target.file("pages") + "//");
    PathField(&dialog)->setText(typed);

    Click(&dialog, "OK");

    EXPECT_EQ(messages, std::vector<std::string>{"The calendar was exported successully."});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(KVR_GetRegDunmereExpLastDateSel(), 1);
    EXPECT_EQ(KVR_GetRegDunmereExpLastExpPath(), kvr::ToBytes(typed));
    EXPECT_TRUE(KVR_GetRegDunmereExpLastExportReminders());
    for (const char* page : {"2026_12.html", "2027_01.html", "2027_02.html"})
        EXPECT_TRUE(std::filesystem::exists(target.path() / "pages" / page)) << page;
    // The reminder's name is HTML-escaped in the page.
    EXPECT_NE(kvr::test::ReadFile(target.path() / "pages/2027_01.html").find("- call &lt;mum&gt;<br>"),
              std::string::npos);
}

TEST_F(ExportCalendarDialogTest, AFailedExportNamesThePagesAndKeepsTheDialogOpen)
{
    const kvr::test::TemporaryDirectory target;
    // A plain file where the directory should be makes the page fail with Not a directory.
    kvr::test::WriteFile(target.path() / "file", "");
    CExportCalendarDialog dialog(CalendarView(CalendarViewMode::Year), nullptr);
    dialog.show();
    PathField(&dialog)->setText(kvr::ToQString(target.file("file")));

    Click(&dialog, "OK");

    ASSERT_EQ(messages.size(), 1U);
    // The year view exports the year page, so the message names 2026.html.
    EXPECT_EQ(messages[0], "The calendar could not be exported properely.\n\n" +
                               target.file("file/2026.html") + ": Not a directory");
    EXPECT_TRUE(dialog.isVisible());
    // Unlike a refused date, a failed export still stores the typed path.
    EXPECT_EQ(KVR_GetRegDunmereExpLastExpPath(), target.file("file"));
}

} // namespace

// The web pages of the calendar export: each kind of page against a small expected page, the
// units and file names of a range, the directory, and failures and cancelling.

#include "HtmlExport.h"

#include "support/TestSupport.h"

#include <cstdlib>
#include <future>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace kvr::calendar;

// Tests the calendar's HTML export without a window: each kind of page against expected files
// found under KVR_SOURCE_DIR, the units and file names a date range gives, the output directory,
// and whole export runs. Reminders come from a DayReminders callable that maps a year, month and
// day to names, here a fixed table. ExportHtmlPages writes a request's units to a directory,
// counting finished pages in an atomic and reading an atomic cancel flag. HtmlExportJob runs an
// export that can be cancelled, waited on and asked its total. Failures are kept per page with the
// system's error text.
std::filesystem::path ExpectedPage(const std::string& name)
{
    return std::filesystem::path(std::getenv("KVR_SOURCE_DIR")) / "tests/calendar/pages" / name;
}

// Reminders of a few days, as the database would list them.
DayReminders SomeReminders()
{
    // The lambda reads a static table; a day not in it gets no reminders. The names hold HTML
    // special characters and a non-ASCII letter so the pages show their escaping.
    return [](int year, int month, int day) {
        static const std::map<std::tuple<int, int, int>, std::vector<std::string>> days{
            {{2026, 12, 24}, {"Buy <milk> & \"eggs\"", "Call Zoë"}},
            {{2026, 12, 1}, {"Rent"}},
            {{2026, 2, 14}, {"Flowers"}},
        };
        const auto found = days.find({year, month, day});
        return found != days.end() ? found->second : std::vector<std::string>{};
    };
}

struct PageCase
{
    CalendarViewMode mode;
    CalendarTime unit;
    const char* expectedFile;
};

TEST(HtmlExportTest, EachKindOfPageIsWrittenAsExpected)
{
    const DayGrid grid;
    const DayReminders reminders = SomeReminders();
    const PageCase cases[] = {
        {CalendarViewMode::Day, {2026, 12, 24, 12, 0, 0}, "day.html"},
        {CalendarViewMode::Week, {2026, 11, 29, 12, 0, 0}, "week.html"},
        {CalendarViewMode::Month, {2026, 2, 1, 12, 0, 0}, "month.html"},
    };
    for (const PageCase& test : cases) {
        SCOPED_TRACE(test.expectedFile);
        // Pages are compared byte for byte, CRLF line ends included.
        EXPECT_EQ(CalendarPage(test.mode, test.unit, grid, &reminders),
                  kvr::test::ReadFile(ExpectedPage(test.expectedFile)));
    }

    // Without reminders the month page is the same but for the reminder's line.
    std::string withoutReminders = kvr::test::ReadFile(ExpectedPage("month.html"));
    const std::string flowers = "- Flowers<br>\r\n";
    // The month page without reminders must equal the expected page with its only reminder line,
    // 14 February's, cut out.
    withoutReminders.erase(withoutReminders.find(flowers), flowers.size());
    EXPECT_EQ(CalendarPage(CalendarViewMode::Month, {2026, 2, 1, 12, 0, 0}, grid, nullptr), withoutReminders);

    // The year page: twelve month blocks like January's, four to a row, and no reminders.
    const std::string year = CalendarPage(CalendarViewMode::Year, {2026, 1, 1, 12, 0, 0}, grid, &reminders);
    const std::string january = kvr::test::ReadFile(ExpectedPage("year-january.html"));
    // January's block at the very start of the page checks the page head and the first month
    // together.
    EXPECT_EQ(year.substr(0, january.size()), january);
    std::size_t months = 0;
    // Each month block is a quarter-width cell, so counting those cells counts the months.
    for (std::size_t at = year.find("<td width=\"25%\""); at != std::string::npos;
         at = year.find("<td width=\"25%\"", at + 1))
        ++months;
    EXPECT_EQ(months, 12U);
    EXPECT_NE(year.find("<p><b>December</b></p>\r\n"), std::string::npos);
    // 35 is the length of this closing tail: 7 + 10 + 9 + 9 characters with their CRLF pairs.
    EXPECT_EQ(year.substr(year.size() - 35), "</tr>\r\n</table>\r\n</body>\r\n</html>\r\n");
}

struct UnitCase
{
    const char* what;
    CalendarViewMode mode;
    CalendarTime first;
    CalendarTime last;
    bool oneUnit;
    std::vector<std::string> files;
};

TEST(HtmlExportTest, RangesGiveOneFilePerUnit)
{
    using enum CalendarViewMode;
    // A week unit is named by its Sunday: 9 December 2026 gives 6 December. With one unit only the
    // first date counts, even when the second is earlier.
    const UnitCase cases[] = {
        {"one week from a Wednesday", Week, {2026, 12, 9}, {2026, 12, 9}, true, {"2026_12_06_week.html"}},
        {"weeks from Wednesday the 1st to Wednesday the 15th",
         Week,
         {2026, 4, 1},
         {2026, 4, 15},
         false,
         {"2026_03_29_week.html", "2026_04_05_week.html", "2026_04_12_week.html"}},
        {"days over a month's end",
         Day,
         {2026, 1, 30},
         {2026, 2, 1},
         false,
         {"2026_01_30.html", "2026_01_31.html", "2026_02_01.html"}},
        {"months over a year's end",
         Month,
         {2026, 11, 30},
         {2027, 1, 1},
         false,
         {"2026_11.html", "2026_12.html", "2027_01.html"}},
        {"a month of 2004", Month, {2004, 3, 17}, {2004, 3, 17}, true, {"2004_03.html"}},
        {"years", Year, {2026, 6, 1}, {2028, 2, 1}, false, {"2026.html", "2027.html", "2028.html"}},
        {"one day with the second date before the first",
         Day,
         {2026, 5, 2},
         {2026, 5, 1},
         true,
         {"2026_05_02.html"}},
    };
    for (const UnitCase& test : cases) {
        SCOPED_TRACE(test.what);
        std::vector<std::string> files;
        // substr(7) drops the seven characters of "/pages/" so only the file names are compared.
        for (const CalendarTime& unit : ExportUnits(test.mode, test.first, test.last, test.oneUnit))
            files.push_back(PageFileName("/pages", test.mode, unit).substr(7));
        EXPECT_EQ(files, test.files);
    }
}

TEST(HtmlExportTest, TheDirectoryChainIsMadeAndTrailingSeparatorsAreDropped)
{
    // Every trailing separator goes, but the root keeps its single one.
    EXPECT_EQ(ExportDirectory("/home/me/pages///"), "/home/me/pages");
    EXPECT_EQ(ExportDirectory("/"), "/");

    const kvr::test::TemporaryDirectory temporary;
    HtmlExportRequest request;
    request.mode = CalendarViewMode::Day;
    request.units = ExportUnits(CalendarViewMode::Day, {2026, 12, 23}, {2026, 12, 24}, false);
    // None of a/b/c exists yet, so the export has to create the whole chain.
    request.directory = ExportDirectory(temporary.file("a/b/c/"));
    std::atomic<bool> cancel{false};
    std::atomic<int> done{0};

    const HtmlExportResult result = ExportHtmlPages(request, DayGrid(), SomeReminders(), cancel, done);

    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(result.written, 2);
    // done counts the written pages, here the 23rd and the 24th.
    EXPECT_EQ(done.load(), 2);
    EXPECT_NE(kvr::test::ReadFile(temporary.path() / "a/b/c/2026_12_24.html").find("Call Zoë"),
              std::string::npos);
}

TEST(HtmlExportTest, PagesThatCannotBeWrittenAreReportedByNameAndTheRestAreWritten)
{
    const kvr::test::TemporaryDirectory temporary;
    kvr::test::WriteFile(temporary.path() / "file", "not a directory");
    HtmlExportRequest request;
    request.mode = CalendarViewMode::Day;
    request.units = ExportUnits(CalendarViewMode::Day, {2026, 1, 1}, {2026, 1, 10}, false);
    // A path through a plain file fails for each of the ten days, and every failure is kept rather
    // than the run stopping at the first.
    request.directory = temporary.file("file/pages");
    std::atomic<bool> cancel{false};
    std::atomic<int> done{0};

    const HtmlExportResult result = ExportHtmlPages(request, DayGrid(), SomeReminders(), cancel, done);

    EXPECT_FALSE(result.Succeeded());
    ASSERT_EQ(result.failures.size(), 10U);
    EXPECT_EQ(result.failures[0],
              (ExportFailure{temporary.file("file/pages/2026_01_01.html"), "Not a directory"}));
    // With a limit of 8 the message lists the first eight failures, one per line, then counts the
    // other two.
    const std::string message = ExportFailureMessage(result.failures, 8);
    // rfind with position 0 finding at 0 checks that the message starts with the heading and the
    // first failure.
    EXPECT_EQ(message.rfind("The calendar could not be exported properely.\n\n" +
                                temporary.file("file/pages/2026_01_01.html") + ": Not a directory\n",
                            0),
              0U);
    EXPECT_NE(message.find("/2026_01_08.html: Not a directory\n... and 2 more pages could not be written."),
              std::string::npos);
}

TEST(HtmlExportTest, AFullDiskFailsThePageWhetherTheWriteOrTheCloseMeetsItAndKeepsTheOldPage)
{
    const kvr::test::TemporaryDirectory temporary;
    HtmlExportRequest request;
    request.directory = temporary.path().string();
    std::atomic<bool> cancel{false};
    std::atomic<int> done{0};
    // A month page is a few kilobytes and leaves the write buffer only when the file is closed; a
    // year page is larger than the buffer and fails at the write.
    for (const CalendarViewMode mode : {CalendarViewMode::Month, CalendarViewMode::Year}) {
        request.mode = mode;
        request.units = {{2026, 1, 1, 12, 0, 0}};
        const std::string page = PageFileName(request.directory, mode, request.units[0]);
        kvr::test::WriteFile(page, "the page of an earlier export");
        HtmlExportResult result;
        {
            // While the limit is in scope, writing past 1000 bytes fails with File too large; the
            // inner block lifts it before the checks.
            const kvr::test::ScopedFileSizeLimit fullDisk(1000);
            result = ExportHtmlPages(request, DayGrid(), SomeReminders(), cancel, done);
        }
        ASSERT_EQ(result.failures.size(), 1U);
        EXPECT_EQ(result.failures[0], (ExportFailure{page, "File too large"}));
        // The test expects the earlier page untouched and no .partial file left behind.
        EXPECT_EQ(kvr::test::ReadFile(page), "the page of an earlier export");
        EXPECT_FALSE(std::filesystem::exists(page + ".partial"));
    }

    // With room again the page is replaced.
    EXPECT_TRUE(ExportHtmlPages(request, DayGrid(), SomeReminders(), cancel, done).Succeeded());
    // The loop left the request in year mode, and a year page carries no reminders, so it matches
    // the page built with none.
    EXPECT_EQ(kvr::test::ReadFile(PageFileName(request.directory, request.mode, request.units[0])),
              CalendarPage(request.mode, request.units[0], DayGrid(), nullptr));
}

TEST(HtmlExportTest, ACancelledJobStopsBeforeItsNextPage)
{
    const kvr::test::TemporaryDirectory temporary;
    HtmlExportRequest request;
    request.mode = CalendarViewMode::Day;
    request.units = ExportUnits(CalendarViewMode::Day, {2026, 1, 1}, {2026, 12, 31}, false);
    request.directory = temporary.path().string();
    std::promise<void> asked;
    std::promise<void> answer;
    std::shared_future<void> answered = answer.get_future().share();
    bool first = true;
    // The first day's reminders are given only once the job has been cancelled.
    HtmlExportJob job(request, [&](int, int, int) {
        if (first) {
            first = false;
            asked.set_value();
            answered.wait();
        }
        return std::vector<std::string>{};
    });
    // Waiting on asked makes sure the job has reached its first page before Cancel.
    asked.get_future().wait();
    job.Cancel();
    answer.set_value();

    const HtmlExportResult result = job.Wait();

    EXPECT_TRUE(job.IsFinished());
    EXPECT_TRUE(result.cancelled);
    // The page under way is finished and counted; the job stops before the second.
    EXPECT_EQ(result.written, 1);
    // Total is the 365 days of 2026, however many pages were written.
    EXPECT_EQ(job.Total(), 365);
}

} // namespace

// The calendar's speed targets over a large database: reloading the month view over 10,000
// reminders and 10,000 web updates, the month's occurrence lists through the core's day queries
// (compared by hand with a command-line reminder calendar listing the same events), one paint of
// the month and year views, and the export of a year of day pages.

#include "CalendarColors.h"
#include "CalendarPainter.h"
#include "CalendarView.h"
#include "HtmlExport.h"
#include "database/GlobalData.h"
#include "events/EventQueries.h"
#include "platform/LocalTime.h"
#include "platform/StringPrintf.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace kvr::calendar;

// Every date kind and time kind in turn, anchored over the years, as in the scheduler's benchmarks.
CKVRTime MixedRunTime(int index)
{
    CKVRTime runTime;
    runTime.SetDateKind(static_cast<KVR_DATEKIND>(index % 12));
    runTime.SetTimeKind(static_cast<KVR_TIMEKIND>((index / 12) % 7));
    runTime.SetLocalTime(2026, 1 + index % 12, 1 + index % 28, index % 24, index % 60);
    runTime.SetWeekdays(1 + index % 127);
    runTime.SetEveryXDays(1 + index % 30);
    return runTime;
}

// The global database with reminders and web updates of mixed run times.
void FillDatabase(int reminders, int webUpdates)
{
    kvr::SetTimeZone("Europe/Paris");
    kvr::SetFixedTimeForTesting(kvr::MakeLocalTime(2026, 12, 12, 10, 30, 0));
    CKVRDatabase& database = GetGlobalData()->database;
    database.Clear();
    for (int index = 0; index < reminders; ++index) {
        CKVREventReminder reminder;
        reminder.SetName(kvr::StringPrintf("Reminder %05d", index));
        reminder.SetRunTime(MixedRunTime(index));
        database.AddReminder(&reminder);
    }
    for (int index = 0; index < webUpdates; ++index) {
        CKVREventWebUpdate webUpdate;
        webUpdate.SetName(kvr::StringPrintf("Web update %05d", index));
        webUpdate.SetRunTime(MixedRunTime(index + 7));
        database.AddWebUpdate(&webUpdate);
    }
}

void EnsureGuiApplication()
{
    static int argc = 1;
    static char name[] = "CalendarBenchmark";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}

void MonthViewReload(benchmark::State& state)
{
    FillDatabase(10000, 10000);
    CalendarView view(CalendarViewMode::Month, true, true, false);
    view.Resize({700, 460});
    std::size_t entries = 0;
    for (auto _ : state) {
        view.Reload();
        entries = 0;
        for (int cell = 0; cell < 42; ++cell)
            entries += static_cast<std::size_t>(view.Events().ReminderCount(cell) +
                                                view.Events().WebUpdateCount(cell));
    }
    state.counters["entries"] = static_cast<double>(entries);
}

// The occurrence lists alone: one day query per day of the month view, or of the calendar month.
void MonthOccurrenceLists(benchmark::State& state)
{
    FillDatabase(10000, 0);
    const int days = static_cast<int>(state.range(0));
    std::vector<CKVREventReminder*> found;
    std::size_t entries = 0;
    for (auto _ : state) {
        entries = 0;
        for (int day = 0; day < days; ++day) {
            // From Sunday 29 November 2026 for the view, from 1 December for the month.
            const kvr::CivilDate date =
                kvr::DateOfDayNumber(kvr::DayNumber(2026, 12, days == 42 ? -1 : 1) + day);
            KVR_GetReminder(date.year, date.month, date.day, found, false);
            entries += found.size();
        }
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["entries"] = static_cast<double>(entries);
}

void Paint(benchmark::State& state, CalendarViewMode mode)
{
    EnsureGuiApplication();
    FillDatabase(10000, 10000);
    const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    CalendarView view(mode, true, true, false);
    view.Resize(size);
    QImage image(size, QImage::Format_RGB32);
    const CalendarColors colors = CalendarColors::FromPalette(QGuiApplication::palette());
    QFont font = QGuiApplication::font();
    font.setPointSize(8);
    const CalendarTime today = CalendarNow();
    for (auto _ : state) {
        QPainter painter(&image);
        PaintCalendar(painter, view, colors, font, today);
    }
}

void MonthViewPaint(benchmark::State& state)
{
    Paint(state, CalendarViewMode::Month);
}

void YearViewPaint(benchmark::State& state)
{
    Paint(state, CalendarViewMode::Year);
}

void WeekViewPaint(benchmark::State& state)
{
    Paint(state, CalendarViewMode::Week);
}

void ExportYearOfDayPages(benchmark::State& state)
{
    FillDatabase(1000, 0);
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / "kelvora-calendar-benchmark";
    HtmlExportRequest request;
    request.mode = CalendarViewMode::Day;
    request.units = ExportUnits(CalendarViewMode::Day, {2027, 1, 1}, {2027, 12, 31}, false);
    request.directory = directory.string();
    const DayGrid grid;
    const DayReminders reminders = DatabaseDayReminders(false);
    std::atomic<bool> cancel{false};
    std::atomic<int> done{0};
    for (auto _ : state) {
        if (!ExportHtmlPages(request, grid, reminders, cancel, done).Succeeded())
            state.SkipWithError("the export failed");
    }
    std::filesystem::remove_all(directory);
}

} // namespace

BENCHMARK(MonthViewReload)->Unit(benchmark::kMillisecond);
BENCHMARK(MonthOccurrenceLists)->Arg(42)->Arg(31)->Unit(benchmark::kMillisecond);
BENCHMARK(MonthViewPaint)->Args({700, 460})->Args({1280, 900})->Unit(benchmark::kMillisecond);
BENCHMARK(YearViewPaint)->Args({700, 460})->Args({1280, 900})->Unit(benchmark::kMillisecond);
BENCHMARK(WeekViewPaint)->Args({700, 460})->Unit(benchmark::kMillisecond);
BENCHMARK(ExportYearOfDayPages)->Unit(benchmark::kMillisecond);

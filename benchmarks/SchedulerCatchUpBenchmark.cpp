// A first start's catch-up: 31 days of minutes (across a daylight-saving change) over 10,000
// events of every date and time kind: the whole batch of the scheduler (database scan under its
// lock, pending lists, posting), its collection alone, and for comparison the minute-by-minute scan.

#include "LiteralSchedule.h"
#include "database/KVRDatabase.h"
#include "events/KVREventReminder.h"
#include "scheduler/DueEventCollector.h"
#include "scheduler/PendingList.h"
#include "scheduler/Scheduler.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr std::time_t day = 86400;

struct CatchUp
{
    std::vector<CKVREventReminder> events;
    std::time_t first = 0;
    std::time_t last = 0;
};

const CatchUp& GetCatchUp()
{
    static const CatchUp catchUp = [] {
        kvr::SetTimeZone("Europe/Paris");
        CatchUp made;
        made.last = kvr::MakeLocalTime(2026, 4, 10, 12, 0, 0);
        made.first = made.last - 31 * day;
        std::mt19937 random(10000);
        std::uniform_int_distribution<int> dateKind(0, 11);
        std::uniform_int_distribution<int> timeKind(0, 6);
        std::uniform_int_distribution<std::time_t> anchor(made.first - 200 * day, made.last + 30 * day);
        std::uniform_int_distribution<int> weekdays(1, 127);
        std::uniform_int_distribution<int> everyXDays(1, 60);
        for (int number = 0; number < 10000; ++number) {
            CKVRTime runTime;
            runTime.SetDateKind(static_cast<KVR_DATEKIND>(dateKind(random)));
            runTime.SetTimeKind(static_cast<KVR_TIMEKIND>(timeKind(random)));
            runTime.SetTime(anchor(random));
            runTime.SetWeekdays(weekdays(random));
            runTime.SetEveryXDays(everyXDays(random));
            CKVREventReminder& event = made.events.emplace_back();
            event.SetName("event " + std::to_string(number));
            event.SetActive(number % 10 != 0);
            event.SetRunTime(runTime);
        }
        return made;
    }();
    return catchUp;
}

void BM_CatchUp31Days10000Events(benchmark::State& state)
{
    const CatchUp& catchUp = GetCatchUp();
    std::vector<const CKVREvent*> pointers;
    for (const CKVREventReminder& event : catchUp.events)
        pointers.push_back(&event);
    const std::atomic<bool> running{true};
    for (auto _ : state) {
        const auto due = CollectDueEvents(CKVRMinuteRange(catchUp.first, catchUp.last), pointers, running);
        CKVRPendingList<const CKVREventReminder> batch;
        for (const std::size_t position : *due)
            batch.AddPendingByName(&catchUp.events[position], catchUp.events[position].GetName());
        benchmark::DoNotOptimize(batch.GetEntries().size());
    }
}
BENCHMARK(BM_CatchUp31Days10000Events)->Unit(benchmark::kMillisecond);

void BM_CatchUp31Days10000EventsMinuteByMinute(benchmark::State& state)
{
    const CatchUp& catchUp = GetCatchUp();
    for (auto _ : state)
        benchmark::DoNotOptimize(kvr::test::LiteralDuePositions(catchUp.events, catchUp.first, catchUp.last));
}
// Takes minutes: most of it is the linear search by name of every due event in a batch that grows
// to thousands of names. Skip it with --benchmark_filter=-MinuteByMinute.
BENCHMARK(BM_CatchUp31Days10000EventsMinuteByMinute)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same events shared out over the three kinds of a database, caught up by the scheduler
// itself; the posted requests are discarded between runs.
void BM_SchedulerBatch31Days10000Events(benchmark::State& state)
{
    const CatchUp& catchUp = GetCatchUp();
    static int argc = 1;
    static char name[] = "SchedulerCatchUpBenchmark";
    static char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    kvr::SetFixedTimeForTesting(catchUp.last);
    CKVRDatabase database;
    for (std::size_t index = 0; index < catchUp.events.size(); ++index) {
        const CKVREventReminder& event = catchUp.events[index];
        if (index % 3 == 0) {
            CKVREventProgram program;
            static_cast<CKVREvent&>(program) = event;
            database.AddProgram(&program);
        } else if (index % 3 == 1) {
            database.AddReminder(&event);
        } else {
            CKVREventWebUpdate webUpdate;
            static_cast<CKVREvent&>(webUpdate) = event;
            database.AddWebUpdate(&webUpdate);
        }
    }
    QObject window;
    for (auto _ : state) {
        // No settings store is open, so every start reads no LastRunningTime: a 31-day catch-up.
        CKVRScheduler scheduler(database, &window);
        scheduler.InitialiseMinutes();
        benchmark::DoNotOptimize(scheduler.RunBatch());
        state.PauseTiming();
        QCoreApplication::removePostedEvents(&window);
        state.ResumeTiming();
    }
    kvr::SetFixedTimeForTesting(std::nullopt);
}
BENCHMARK(BM_SchedulerBatch31Days10000Events)->Unit(benchmark::kMillisecond);

} // namespace

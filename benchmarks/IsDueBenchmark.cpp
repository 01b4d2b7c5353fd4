// The scheduler asks IsDue of every active event for every minute it examines. This measures one
// call over 1,000 events of every date and time kind, for every minute of a day.

#include "database/DatabaseFormat.h"
#include "events/KVRTime.h"
#include "platform/LocalTime.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

std::vector<CKVRTime> MixedRunTimes()
{
    kvr::SetTimeZone("Europe/Paris");
    std::vector<CKVRTime> runTimes;
    for (int index = 0; index < 1000; ++index) {
        CKVRTime runTime;
        runTime.SetDateKind(static_cast<KVR_DATEKIND>(index % 12));
        runTime.SetTimeKind(static_cast<KVR_TIMEKIND>((index / 12) % 7));
        runTime.SetTime(kvr::MakeLocalTime(2005, 1 + index % 12, 1 + index % 28, index % 24, index % 60, 0));
        runTime.SetWeekdays(1 + index % 127);
        runTime.SetEveryXDays(1 + index % 30);
        runTimes.push_back(runTime);
    }
    return runTimes;
}

void ScanDay(benchmark::State& state, int year, int month, int day)
{
    const std::vector<CKVRTime> runTimes = MixedRunTimes();
    for (auto _ : state) {
        int due = 0;
        for (int minuteOfDay = 0; minuteOfDay < 24 * 60; ++minuteOfDay) {
            for (const CKVRTime& runTime : runTimes)
                due += runTime.IsDue(year, month, day, minuteOfDay / 60, minuteOfDay % 60) ? 1 : 0;
        }
        benchmark::DoNotOptimize(due);
    }
    const double callsPerDay = 24.0 * 60.0 * static_cast<double>(runTimes.size());
    state.counters["time_per_call"] = benchmark::Counter(
        callsPerDay, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_IsDueOrdinaryDay(benchmark::State& state)
{
    ScanDay(state, 2005, 6, 15);
}

// The day of the spring daylight-saving change, when every-x-days rules leave the cache for mktime.
void BM_IsDueDaylightSavingDay(benchmark::State& state)
{
    ScanDay(state, 2005, 3, 27);
}

} // namespace

BENCHMARK(BM_IsDueOrdinaryDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IsDueDaylightSavingDay)->Unit(benchmark::kMillisecond);

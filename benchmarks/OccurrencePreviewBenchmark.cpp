// The run-time picker recomputes its preview of the next five occurrences on the user-interface
// thread after every change of a field. This measures the slowest shapes: a fixed time every day
// (five days walked minute by minute), a sparse date (29 February, walked day by day for years)
// and a date that has passed (every day of the whole horizon, none matching).

#include "OccurrencePreview.h"
#include "platform/LocalTime.h"

#include <benchmark/benchmark.h>

namespace {

void Preview(benchmark::State& state, KVR_DATEKIND dateKind, int year, int month, int day)
{
    kvr::SetTimeZone("Europe/Paris");
    CKVRTime runTime(kvr::MakeLocalTime(year, month, day, 23, 59, 0));
    runTime.SetDateKind(dateKind);
    const std::time_t now = kvr::MakeLocalTime(2026, 3, 27, 10, 17, 30);
    for (auto _ : state)
        benchmark::DoNotOptimize(kvr::NextOccurrences(runTime, now, 5));
}

void DailyAtAFixedTime(benchmark::State& state)
{
    Preview(state, KVR_DATEKIND::EVERYDAY, 2026, 1, 1);
}
void YearlyOnTheLeapDay(benchmark::State& state)
{
    Preview(state, KVR_DATEKIND::EVERYYEAR, 2028, 2, 29);
}
void OnADateThatHasPassed(benchmark::State& state)
{
    Preview(state, KVR_DATEKIND::ON, 2020, 1, 1);
}

BENCHMARK(DailyAtAFixedTime)->Unit(benchmark::kMillisecond);
BENCHMARK(YearlyOnTheLeapDay)->Unit(benchmark::kMillisecond);
BENCHMARK(OnADateThatHasPassed)->Unit(benchmark::kMillisecond);

} // namespace

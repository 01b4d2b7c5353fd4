// Loading and saving a database file of 10,000 events of one kind.

#include "BenchmarkEvents.h"
#include "database/KVRDatabase.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// Number of events of one kind in each benchmark's database; BenchmarkLoad reports this fixed
// value as its counter.
constexpr int eventCount = 10000;

// Created at namespace scope, so the temporary data root, HOME and time zone are in place before
// any benchmark runs, and the root is removed at program exit. FillEvent depends on the time zone
// set here.
const kvr::bench::BenchmarkDataRoot dataRoot;

std::string NameOf(int index)
{
    return "Event number " + std::to_string(index);
}

void FillPrograms(CKVRDatabase& database)
{
    // Runs before any event is added. The save lambdas later call UpdateToFileProgram with no file
    // name, and BenchmarkLoad reads this same name back.
    database.LoadProgramFromFile("bench.kvrprogram");
    for (int index = 0; index < eventCount; ++index) {
        CKVREventProgram program;
        // FillEvent varies each event by index: for example, index 10 gives category "Work",
        // inactive because 10 % 5 == 0, and the daily run time.
        kvr::bench::FillEvent(program, NameOf(index), index);
        program.SetProgramPath("/usr/local/bin/tool-" + std::to_string(index));
        program.SetProgramArguments("--verbose --input /home/user/file" + std::to_string(index) + ".txt");
        database.AddProgram(&program);
    }
}

void FillReminders(CKVRDatabase& database)
{
    database.LoadReminderFromFile("bench.kvrreminder");
    for (int index = 0; index < eventCount; ++index) {
        CKVREventReminder reminder;
        kvr::bench::FillEvent(reminder, NameOf(index), index);
        // The "\\n" puts a backslash and an n into the text, not a line break.
        reminder.SetDescription("Remember to do thing " + std::to_string(index) + "\\nand the one after it");
        database.AddReminder(&reminder);
    }
}

void FillWebUpdates(CKVRDatabase& database)
{
    database.LoadWebUpdateFromFile("bench.kvrwebupdate");
    for (int index = 0; index < eventCount; ++index) {
        CKVREventWebUpdate webUpdate;
        kvr::bench::FillEvent(webUpdate, NameOf(index), index);
        webUpdate.SetURL("https://www.example.org/news/page" + std::to_string(index) + ".html");
        // Cycles through the first three action values, 0, 1 and 2.
        webUpdate.SetAction(static_cast<WEBUPDATE_ACTION>(index % 3));
        webUpdate.SetExpression("release AND (linux OR qt)");
        database.AddWebUpdate(&webUpdate);
    }
}

// The database is filled once, outside the timed loop, so each iteration times only the save of
// the same 10,000 events. A failed save marks the run with an error.
template <typename Fill, typename Save>
void BenchmarkSave(benchmark::State& state, Fill fill, Save save)
{
    CKVRDatabase database;
    fill(database);
    for (auto _ : state) {
        if (!save(database))
            state.SkipWithError("save failed");
    }
}

template <typename Fill, typename Save, typename Load>
void BenchmarkLoad(benchmark::State& state, Fill fill, Save save, Load load)
{
    {
        CKVRDatabase database;
        fill(database);
        save(database);
    }
    CKVRDatabase database;
    for (auto _ : state) {
        if (!load(database))
            state.SkipWithError("load failed");
    }
    // Reports the fixed count, not a count read back from the loaded database.
    state.counters["events"] = static_cast<double>(eventCount);
}

void BM_SavePrograms(benchmark::State& state)
{
    BenchmarkSave(state, FillPrograms, [](CKVRDatabase& database) { return database.UpdateToFileProgram(); });
}

void BM_LoadPrograms(benchmark::State& state)
{
    BenchmarkLoad(
        state, FillPrograms, [](CKVRDatabase& database) { return database.UpdateToFileProgram(); },
        [](CKVRDatabase& database) { return database.LoadProgramFromFile("bench.kvrprogram"); });
}

void BM_SaveReminders(benchmark::State& state)
{
    BenchmarkSave(state, FillReminders,
                  [](CKVRDatabase& database) { return database.UpdateToFileReminder(); });
}

void BM_LoadReminders(benchmark::State& state)
{
    BenchmarkLoad(
        state, FillReminders, [](CKVRDatabase& database) { return database.UpdateToFileReminder(); },
        [](CKVRDatabase& database) { return database.LoadReminderFromFile("bench.kvrreminder"); });
}

void BM_SaveWebUpdates(benchmark::State& state)
{
    BenchmarkSave(state, FillWebUpdates,
                  [](CKVRDatabase& database) { return database.UpdateToFileWebUpdate(); });
}

void BM_LoadWebUpdates(benchmark::State& state)
{
    BenchmarkLoad(
        state, FillWebUpdates, [](CKVRDatabase& database) { return database.UpdateToFileWebUpdate(); },
        [](CKVRDatabase& database) { return database.LoadWebUpdateFromFile("bench.kvrwebupdate"); });
}

} // namespace

// Each load benchmark writes its own file first, so it does not depend on the matching save
// benchmark registered after it.
BENCHMARK(BM_LoadPrograms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePrograms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadReminders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveReminders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWebUpdates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWebUpdates)->Unit(benchmark::kMillisecond);

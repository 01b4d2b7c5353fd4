// The event assistants' list window over 10,000 programs or reminders: a refill (rows collected,
// filtered, sorted and written into the view, the selection kept) and a sort by another column, as
// the window does them on the user-interface thread.

#include "BenchmarkEvents.h"
#include "EventAssistantKind.h"
#include "EventListRows.h"
#include "EventListWindow.h"
#include "database/GlobalData.h"
#include "events/KVREventProgram.h"
#include "events/KVREventReminder.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

constexpr int eventCount = 10000;

const kvr::bench::BenchmarkDataRoot dataRoot;

template <typename Event>
Event MakeEvent(int index)
{
    Event event;
    // Names out of order, so that sorting has work to do.
    kvr::bench::FillEvent(event, "Event " + std::to_string((index * 7919) % eventCount), index);
    return event;
}

class ListWindow : public CEventListWindow
{
public:
    explicit ListWindow(const CEventAssistantKind& kind) : CEventListWindow(kind, nullptr, nullptr) {}

protected:
    void RunEditDialog(CKVREvent*) override {}
};

// The one application of the program: the windows need it, and Qt allows one at a time.
QApplication& Application()
{
    static int argc = 1;
    static char name[] = "EventListWindowBenchmark";
    static char* argv[] = {name, nullptr};
    // Windows without a screen, as in the tests.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    return application;
}

template <typename Fill>
void BenchmarkList(benchmark::State& state, std::unique_ptr<CEventAssistantKind> kind, Fill fill)
{
    Application();
    // The library runs this function several times; the database is filled once per kind.
    if (kind->GetCount() != eventCount)
        fill(GetGlobalData()->database);
    {
        ListWindow window(*kind);
        window.SelectNames({"Event 17", "Event 4242"});
        bool byDate = false;
        for (auto _ : state) {
            // Each round sorts by another column, so every round really sorts.
            byDate = !byDate;
            window.SortBy(byDate ? kvr::EVENTLIST_COLUMN_DATE : kvr::EVENTLIST_COLUMN_NAME, true);
        }
        if (window.GetListedNames().size() != static_cast<std::size_t>(eventCount))
            state.SkipWithError("the list does not show every event");
    }
    state.counters["events"] = static_cast<double>(eventCount);
}

void BM_FillAndSortPrograms(benchmark::State& state)
{
    BenchmarkList(state, KVR_MakeProgramAssistantKind({}), [](CKVRDatabase& database) {
        database.LoadProgramFromFile("bench.kvrprogram");
        for (int index = 0; index < eventCount; ++index) {
            CKVREventProgram program = MakeEvent<CKVREventProgram>(index);
            program.SetProgramPath("/usr/local/bin/tool-" + std::to_string(index));
            database.AddProgram(&program);
        }
    });
}

void BM_FillAndSortReminders(benchmark::State& state)
{
    BenchmarkList(state, KVR_MakeReminderAssistantKind({}), [](CKVRDatabase& database) {
        database.LoadReminderFromFile("bench.kvrreminder");
        for (int index = 0; index < eventCount; ++index) {
            CKVREventReminder reminder = MakeEvent<CKVREventReminder>(index);
            reminder.SetDescription("Remember thing " + std::to_string(index));
            database.AddReminder(&reminder);
        }
    });
}

BENCHMARK(BM_FillAndSortPrograms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAndSortReminders)->Unit(benchmark::kMillisecond);

} // namespace

// An event assistant's list is filled again after every change of events and every sort: the
// events of the database made into rows (sort keys made once per row), sorted, shown, and the
// selection put back by name through a hash of the names. This measures it for each kind of event
// assistant with 10,000 events, all selected, on a list window painted offscreen.

#include "BenchmarkEvents.h"
#include "EventAssistantKind.h"
#include "EventListRows.h"
#include "EventListWindow.h"
#include "database/GlobalData.h"
#include "events/KVREventProgram.h"
#include "events/KVREventReminder.h"
#include "events/KVREventWebUpdate.h"

#include <QApplication>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int eventCount = 10000;

const kvr::bench::BenchmarkDataRoot dataRoot;

class BenchmarkListWindow : public CEventListWindow
{
public:
    using CEventListWindow::CEventListWindow;

protected:
    void RunEditDialog(CKVREvent*) override {}
};

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "EventListBenchmark";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static const QApplication application(argc, argv);
}

// An event of the kind with its own fields, named out of order so that sorting has work to do.
template <typename Event>
Event MakeEvent(int index)
{
    Event event;
    kvr::bench::FillEvent(event, "Event " + std::to_string((index * 7919) % eventCount), index);
    return event;
}

void FillWebUpdates(CKVRDatabase& database)
{
    database.LoadWebUpdateFromFile("bench.kvrwebupdate");
    for (int index = 0; index < eventCount; ++index) {
        auto webUpdate = MakeEvent<CKVREventWebUpdate>(index);
        webUpdate.SetURL("https://www.example.org/page" + std::to_string(index));
        database.AddWebUpdate(&webUpdate);
    }
}

void FillPrograms(CKVRDatabase& database)
{
    database.LoadProgramFromFile("bench.kvrprogram");
    for (int index = 0; index < eventCount; ++index) {
        auto program = MakeEvent<CKVREventProgram>(index);
        program.SetProgramPath("/usr/local/bin/tool-" + std::to_string(index));
        database.AddProgram(&program);
    }
}

void FillReminders(CKVRDatabase& database)
{
    database.LoadReminderFromFile("bench.kvrreminder");
    for (int index = 0; index < eventCount; ++index) {
        auto reminder = MakeEvent<CKVREventReminder>(index);
        reminder.SetDescription("Remember thing " + std::to_string(index));
        database.AddReminder(&reminder);
    }
}

/// The list window of one kind over its 10,000 events, all selected, sorted by date.
struct ListUnderTest
{
    ListUnderTest(std::unique_ptr<CEventAssistantKind> eventKind,
                  const std::function<void(CKVRDatabase&)>& fill)
        : kind(std::move(eventKind))
    {
        EnsureApplication();
        // The library runs a benchmark function several times; each kind is filled once.
        if (kind->GetCount() != eventCount)
            fill(GetGlobalData()->database);
        window = std::make_unique<BenchmarkListWindow>(*kind, nullptr, nullptr);
        window->show();
        window->SortBy(kvr::EVENTLIST_COLUMN_DATE, true);
        window->GetList()->selectAll();
    }

    void Check(benchmark::State& state) const
    {
        if (window->GetSelectedNames().size() != eventCount)
            state.SkipWithError("the selection was not kept");
        state.counters["events"] = eventCount;
    }

    std::unique_ptr<CEventAssistantKind> kind;
    std::unique_ptr<BenchmarkListWindow> window;
};

// A refill after a change ("Kelvora_UpdateGUI"): every row rewritten in place.
void Refill(benchmark::State& state, ListUnderTest list)
{
    for (auto _ : state) {
        list.window->Refill();
        list.window->GetList()->viewport()->repaint();
    }
    list.Check(state);
}

// A click on the "Date" header while the list is sorted by name.
void SortByDateFromName(benchmark::State& state, ListUnderTest list)
{
    for (auto _ : state) {
        state.PauseTiming();
        list.window->SortBy(kvr::EVENTLIST_COLUMN_NAME, true);
        state.ResumeTiming();
        list.window->SortBy(kvr::EVENTLIST_COLUMN_DATE, true);
        list.window->GetList()->viewport()->repaint();
    }
    list.Check(state);
}

void BM_RefillWebUpdates(benchmark::State& state)
{
    Refill(state, ListUnderTest(KVR_MakeWebUpdateAssistantKind({}), FillWebUpdates));
}
void BM_SortWebUpdatesByDate(benchmark::State& state)
{
    SortByDateFromName(state, ListUnderTest(KVR_MakeWebUpdateAssistantKind({}), FillWebUpdates));
}
void BM_RefillPrograms(benchmark::State& state)
{
    Refill(state, ListUnderTest(KVR_MakeProgramAssistantKind({}), FillPrograms));
}
void BM_SortProgramsByDate(benchmark::State& state)
{
    SortByDateFromName(state, ListUnderTest(KVR_MakeProgramAssistantKind({}), FillPrograms));
}
void BM_RefillReminders(benchmark::State& state)
{
    Refill(state, ListUnderTest(KVR_MakeReminderAssistantKind({}), FillReminders));
}
void BM_SortRemindersByDate(benchmark::State& state)
{
    SortByDateFromName(state, ListUnderTest(KVR_MakeReminderAssistantKind({}), FillReminders));
}

BENCHMARK(BM_RefillWebUpdates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortWebUpdatesByDate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefillPrograms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortProgramsByDate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefillReminders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortRemindersByDate)->Unit(benchmark::kMillisecond);

} // namespace

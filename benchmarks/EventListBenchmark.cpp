// An event assistant's list is filled again after every change of events and every sort: the
// events of the database made into rows (sort keys made once per row), sorted, shown, and the
// selection put back by name through a hash of the names. This measures it with 10,000 web
// updates, all selected, sorted by date, on a list window painted offscreen.

#include "EventAssistantKind.h"
#include "EventListRows.h"
#include "EventListWindow.h"
#include "database/GlobalData.h"
#include "platform/LocalTime.h"

#include <QApplication>
#include <QTreeView>
#include <array>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

constexpr int webUpdateCount = 10000;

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

// Web updates in three categories, with run times spread over a year and a day, added in an
// order unrelated to any column.
void FillDatabase()
{
    kvr::SetTimeZone("Europe/Paris");
    CKVRDatabase& database = GetGlobalData()->database;
    database.Clear();
    std::mt19937 random(7);
    const std::array<const char*, 3> categories{"News", "Shops", "Work"};
    for (int i = 0; i < webUpdateCount; ++i) {
        CKVREventWebUpdate webUpdate;
        webUpdate.SetName("Web update " + std::to_string(random() % 1000000) + "-" + std::to_string(i));
        webUpdate.SetCategory(categories[static_cast<std::size_t>(i) % categories.size()]);
        webUpdate.SetURL("https://www.example.org/page" + std::to_string(i));
        CKVRTime runTime;
        runTime.SetDateKind(i % 2 == 0 ? KVR_DATEKIND::ON : KVR_DATEKIND::EVERYWEEK);
        runTime.SetWeekdays(0x2A);
        runTime.SetTime(kvr::MakeLocalTime(2026, 1, 1 + static_cast<int>(random() % 365),
                                           static_cast<int>(random() % 24), static_cast<int>(random() % 60),
                                           0));
        webUpdate.SetRunTime(runTime);
        database.AddWebUpdate(&webUpdate);
    }
}

struct ListUnderTest
{
    ListUnderTest()
    {
        EnsureApplication();
        FillDatabase();
        window = std::make_unique<BenchmarkListWindow>(*kind, nullptr, nullptr);
        window->show();
        window->SortBy(kvr::EVENTLIST_COLUMN_DATE, true);
        window->GetList()->selectAll();
    }
    ~ListUnderTest() { GetGlobalData()->database.Clear(); }

    const std::unique_ptr<CEventAssistantKind> kind = KVR_MakeWebUpdateAssistantKind({});
    std::unique_ptr<BenchmarkListWindow> window;
};

void Check(benchmark::State& state, const BenchmarkListWindow& window)
{
    if (window.GetSelectedNames().size() != webUpdateCount)
        state.SkipWithError("the selection was not kept");
}

// A refill after a change ("Kelvora_UpdateGUI"): every row rewritten in place.
void RefillAllSelectedSortedByDate(benchmark::State& state)
{
    ListUnderTest list;
    for (auto _ : state) {
        list.window->Refill();
        list.window->GetList()->viewport()->repaint();
    }
    Check(state, *list.window);
}

// A click on the "Date" header while the list is sorted by name.
void SortByDateFromName(benchmark::State& state)
{
    ListUnderTest list;
    for (auto _ : state) {
        state.PauseTiming();
        list.window->SortBy(kvr::EVENTLIST_COLUMN_NAME, true);
        state.ResumeTiming();
        list.window->SortBy(kvr::EVENTLIST_COLUMN_DATE, true);
        list.window->GetList()->viewport()->repaint();
    }
    Check(state, *list.window);
}

BENCHMARK(RefillAllSelectedSortedByDate)->Unit(benchmark::kMillisecond);
BENCHMARK(SortByDateFromName)->Unit(benchmark::kMillisecond);

} // namespace

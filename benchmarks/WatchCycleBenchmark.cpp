// A whole watch cycle as the scheduler starts it: 200 web updates due in the same minute, each a
// 20 KB page of one site on a loopback server, every request posted to the host's handlers at once
// and the cycle over when the last result has been handed back. Once with every page unchanged,
// once with a tenth of the pages changed (their snapshots rewritten, their notices handed over).
// The process's peak resident memory (server included) is reported with each.

#include "EventRequest.h"
#include "database/KVRDatabase.h"
#include "events/KVREventWebUpdate.h"
#include "handlers/EventHandlers.h"
#include "handlers/NoticeSink.h"
#include "settings/DirectoryCatalog.h"
#include "support/LoopbackHttpServer.h"
#include "webupdate/WebUpdateManager.h"

#include <QCoreApplication>
#include <atomic>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int pageCount = 200;
constexpr std::size_t pageSize = 20 * 1024;
constexpr int changedEvery = 10;

class CountingNotices : public CKVRNoticeSink
{
public:
    void AddReminderNotice(CKVREventReminder*) override {}
    void AddWebUpdateNotice(CKVREventWebUpdate*, KVR_WEBUPDATEMGR_RESULT_STATE, const std::string&) override
    {
        ++count;
    }
    int count = 0;
};

/// A page of text and links, pageSize bytes.
std::string MakePage(int number)
{
    std::string page = "<html><head><title>Page " + std::to_string(number) + "</title></head><body>\n";
    for (int line = 0; page.size() < pageSize - 200; ++line) {
        page += "<p>Paragraph " + std::to_string(line) + " of page " + std::to_string(number) +
                ", with <a href=\"/page/" + std::to_string(line) + "\">a link</a> and some words.</p>\n";
    }
    page += "<p>Version VERSION</p></body></html>\n";
    page.resize(pageSize, '\n');
    return page;
}

class WatchCycle
{
public:
    WatchCycle()
    {
        m_root = std::filesystem::temp_directory_path() / ("kelvora-watch-cycle-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_root / "WebUpdateDownload");
        KVRDC_SetDirRootFromCommandLine('"' + (m_root / "Kelvora").string() + '"', "Kelvora");

        // A server kept as an ordinary site keeps its connections: 5 s idle, 100 requests each.
        m_server.server().set_keep_alive_timeout(5).set_keep_alive_max_count(100);
        m_server.server().Get(R"(/page/(\d+))",
                              [this](const httplib::Request& request, httplib::Response& response) {
                                  const int number = std::stoi(request.matches[1]);
                                  std::string page = m_pages[static_cast<std::size_t>(number)];
                                  const int version = number % changedEvery == 0 ? m_version.load() : 0;
                                  page.replace(page.find("VERSION"), 7, std::to_string(version));
                                  response.set_content(page, "text/html");
                              });
        for (int number = 0; number < pageCount; ++number) {
            m_pages.push_back(MakePage(number));
            CKVREventWebUpdate webUpdate;
            webUpdate.SetName("Page " + std::to_string(number));
            webUpdate.SetURL(m_server.Url("/page/" + std::to_string(number)));
            m_database.AddWebUpdate(&webUpdate);
        }
        m_server.Start();
        Run(); // the first cycle makes the snapshots
    }

    ~WatchCycle()
    {
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }

    /// One cycle: every request posted at once, then results handled until none is running.
    void Run()
    {
        for (int index = 0; index < m_database.GetWebUpdateCount(); ++index) {
            const CKVREventWebUpdate* webUpdate = m_database.GetWebUpdate(index);
            kvr::PostEventRequest(&m_window, kvr::AddNoticeWebUpdateMessageName, webUpdate,
                                  webUpdate->GetName());
        }
        QCoreApplication::sendPostedEvents(&m_window);
        while (m_handlers.GetRunningWebUpdates().GetCount() > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    void ChangePages() { ++m_version; }
    int GetNoticeCount() const { return m_notices.count; }

private:
    std::filesystem::path m_root;
    kvr::test::LoopbackHttpServer m_server;
    std::vector<std::string> m_pages;
    std::atomic<int> m_version = 0;
    CKVRDatabase m_database;
    CWebUpdateManager m_manager;
    CountingNotices m_notices;
    QObject m_window;
    CKVREventHandlers m_handlers{&m_window, m_database, m_manager, m_notices, nullptr};
};

WatchCycle& GetWatchCycle()
{
    static int argc = 1;
    static char name[] = "WatchCycleBenchmark";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static WatchCycle cycle;
    return cycle;
}

double PeakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_WatchCycle200PagesUnchanged(benchmark::State& state)
{
    WatchCycle& cycle = GetWatchCycle();
    const int noticesBefore = cycle.GetNoticeCount();
    for (auto _ : state)
        cycle.Run();
    state.counters["notices"] = cycle.GetNoticeCount() - noticesBefore;
    state.counters["peak_rss_MiB"] = PeakResidentMiB();
}
BENCHMARK(BM_WatchCycle200PagesUnchanged)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WatchCycle200PagesTenthChanged(benchmark::State& state)
{
    WatchCycle& cycle = GetWatchCycle();
    const int noticesBefore = cycle.GetNoticeCount();
    for (auto _ : state) {
        state.PauseTiming();
        cycle.ChangePages();
        state.ResumeTiming();
        cycle.Run();
    }
    state.counters["notices_per_cycle"] =
        static_cast<double>(cycle.GetNoticeCount() - noticesBefore) / static_cast<double>(state.iterations());
    state.counters["peak_rss_MiB"] = PeakResidentMiB();
}
BENCHMARK(BM_WatchCycle200PagesTenthChanged)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

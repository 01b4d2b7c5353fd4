// The file grabber's speed targets: listing the links of a 1 MiB page with 10,000 tags (and of a
// hostile page of the same size), adding 20,000 links to the list with their selection, and
// downloading 50 files of 20 KB from a loopback server through the six transfer slots.

#include "DownloadPool.h"
#include "HtmlLinks.h"
#include "LinkListModel.h"
#include "LinkListView.h"
#include "PageLinks.h"
#include "support/LoopbackHttpServer.h"

#include <QApplication>
#include <atomic>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <future>
#include <memory>

using namespace kvr::filegrabber;

namespace {

// Both hostile pages are grown to at least this size, and the tag page is padded up to it.
constexpr std::size_t PageSize = 1024 * 1024;

// A page of about 1 MiB with 10,000 link tags among text: anchors and images, relative,
// root-relative and absolute, some with more attributes than the link.
std::string PageWithTags()
{
    std::string page = "<html><head><title>Files</title></head><body>\n";
    const std::string filler(70, 'w');
    // tag % 4 picks the shape of the link. For example, tag 6 gives 6 % 4 = 2, an uppercase
    // single-quoted absolute link to pub/6.tar. Tag 1 gives an image whose alt value holds a ">"
    // inside quotes.
    for (int tag = 0; tag < 10000; ++tag) {
        switch (tag % 4) {
        case 0:
            page += "<p>" + filler + " <a href=\"files/archive" + std::to_string(tag) +
                    ".zip\">archive</a></p>\n";
            break;
        case 1:
            page += "<p>" + filler + " <img class=\"thumb\" alt=\"x > y\" src=\"/img/" + std::to_string(tag) +
                    ".png\"></p>\n";
            break;
        case 2:
            page += "<p>" + filler + " <A HREF='https://mirror.example.org/pub/" + std::to_string(tag) +
                    ".tar'>mirror</A></p>\n";
            break;
        default:
            page += "<p>" + filler + " <a title=\"doc\" href=\"../docs/page" + std::to_string(tag) +
                    ".html#part\">doc</a></p>\n";
            break;
        }
    }
    // Whole filler paragraphs are added, so the page can end up one paragraph past PageSize.
    while (page.size() < PageSize)
        page += "<p>" + filler + "</p>\n";
    return page + "</body></html>\n";
}

void ExtractLinksOfAPage(benchmark::State& state)
{
    const std::string page = PageWithTags();
    // DoNotOptimize keeps the extraction from being dropped as unused work.
    for (auto _ : state)
        benchmark::DoNotOptimize(ExtractPageUrls(page, "http://example.org/dir/index.html"));
    // The links are counted once more after the loop, so this count is not timed.
    state.counters["links"] =
        static_cast<double>(ExtractPageUrls(page, "http://example.org/dir/index.html").size());
    // This reports throughput as the page's bytes multiplied by the number of iterations.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}

void ExtractLinksOfUnclosedAnchors(benchmark::State& state)
{
    std::string page;
    // Each "<a " is three bytes and never ends, so 349,526 of them make a page of 1,048,578 bytes.
    while (page.size() < PageSize)
        page += "<a ";
    for (auto _ : state)
        benchmark::DoNotOptimize(ExtractPageUrls(page, "http://example.org/"));
}

void ExtractLinksOfAnchorsThatNeverClose(benchmark::State& state)
{
    std::string page;
    // These anchors have an unquoted href and no closing </a>.
    while (page.size() < PageSize)
        page += "<a href=x.zip>";
    for (auto _ : state)
        benchmark::DoNotOptimize(ExtractPageUrls(page, "http://example.org/"));
}

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "FileGrabberBenchmark";
    static char* argv[] = {name, nullptr};
    // The platform is set before the application is built, because Qt chooses it at construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    return application;
}

void AddLinksToTheList(benchmark::State& state)
{
    Application();
    std::vector<std::string> urls;
    for (int link = 0; link < 20000; ++link)
        urls.push_back("http://example.org/files/" + std::to_string(link) +
                       (link % 2 == 0 ? ".zip" : ".png"));
    for (auto _ : state) {
        // The model and view are built, shown and laid out while timing is paused, so only adding
        // and selecting is measured.
        state.PauseTiming();
        auto model = std::make_unique<CLinkListModel>();
        auto list = std::make_unique<CLinkListView>(model.get(), nullptr);
        list->resize(800, 600);
        list->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();

        const int added = model->AddUrls(urls);
        // AddUrls returns how many rows it added, and that count bounds the selection.
        list->SelectRows(0, added);
        // Until the list has laid itself out and painted.
        QCoreApplication::processEvents();

        state.PauseTiming();
        // The view, which was given the model's pointer, is destroyed before the model.
        list.reset();
        model.reset();
        state.ResumeTiming();
    }
}

void DownloadFiftyFilesThroughSixSlots(benchmark::State& state)
{
    constexpr int files = 50;
    // Each file takes about 100 ms to send, so the transfers, not the machine, set the pace.
    constexpr auto sendTime = std::chrono::milliseconds(100);
    const std::string body(20 * 1024, 'b');
    // These count the requests the server is handling at once, and the highest such count seen.
    std::atomic<int> running = 0;
    std::atomic<int> mostRunning = 0;
    kvr::test::LoopbackHttpServer server;
    server.server().Get(R"(/files/.*)", [&](const httplib::Request&, httplib::Response& response) {
        const int now = ++running;
        // On failure, compare_exchange_weak reloads most. The loop ends once most is at least now
        // or the store succeeds.
        for (int most = mostRunning; now > most && !mostRunning.compare_exchange_weak(most, now);)
            ;
        // The sleep comes before the decrement, so overlapping requests are counted together.
        std::this_thread::sleep_for(sendTime);
        --running;
        response.set_content(body, "application/octet-stream");
    });
    server.Start();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kvr-filegrabber-benchmark";

    for (auto _ : state) {
        state.PauseTiming();
        // The folder is cleared each round, so every round downloads all 50 files again.
        std::filesystem::remove_all(folder);
        std::promise<void> finished;
        // Only Completed or Failed reports count down. The report that reaches zero fulfils the
        // promise.
        std::atomic<int> left = files;
        state.ResumeTiming();

        // The pool is built and destroyed inside the timed region, so its setup and shutdown are
        // measured too.
        CDownloadPool pool({}, [&](const FileDownloadReport& report) {
            if (report.status == DownloadStatus::Completed || report.status == DownloadStatus::Failed) {
                if (--left == 0)
                    finished.set_value();
            }
        });
        for (int file = 0; file < files; ++file)
            pool.Start({server.Url("/files/" + std::to_string(file) + ".bin"), folder, 0});
        // This blocks until every file has reported an end.
        finished.get_future().wait();
    }
    std::filesystem::remove_all(folder);
    state.counters["most_at_once"] = mostRunning.load();
    // Nine rounds of six: the time the transfers alone need.
    state.counters["transfer_ms"] = static_cast<double>(((files + 5) / 6) * sendTime.count());
}

BENCHMARK(ExtractLinksOfAPage)->Unit(benchmark::kMillisecond);
BENCHMARK(ExtractLinksOfUnclosedAnchors)->Unit(benchmark::kMillisecond);
BENCHMARK(ExtractLinksOfAnchorsThatNeverClose)->Unit(benchmark::kMillisecond);
BENCHMARK(AddLinksToTheList)->Unit(benchmark::kMillisecond);
// Real time is needed because the work happens on other threads while this one waits. The count of
// five rounds bounds the total sleeping.
BENCHMARK(DownloadFiftyFilesThroughSixSlots)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

// The content filters and the keyword evaluator on a document of the download limit's size:
// an HTML page dense with links, pictures and comments.

#include "webupdate/WebUpdateManager.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <string>

namespace {

class Filters : public CWebUpdateManager
{
public:
    using CWebUpdateManager::ExpressionEvaluator;
    using CWebUpdateManager::FilterComments;
    using CWebUpdateManager::FilterHyperlinks;
};

CKVRFileContent MakePage()
{
    std::string page = "<html><head><title>Listing</title></head><body>\n";
    for (int item = 0; page.size() < static_cast<std::size_t>(CWebUpdateManager::DownloadLimit); ++item) {
        const std::string number = std::to_string(item);
        page += "<!-- item " + number + " --><div class=\"item\"><a HREF=\"/article.php?id=" + number +
                "&amp;session=8f3a9c\">Article " + number + "</a> <img src = \"/pictures/" + number +
                ".jpg\" alt=\"\"> Some words about the weather, the market and the town council.</div>\n";
    }
    page.resize(static_cast<std::size_t>(CWebUpdateManager::DownloadLimit));
    CKVRFileContent content;
    content.Allocate(static_cast<std::int32_t>(page.size()));
    std::memcpy(content.GetData(), page.data(), page.size());
    return content;
}

const CKVRFileContent& Page()
{
    static const CKVRFileContent page = MakePage();
    return page;
}

void BM_FilterHyperlinks(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        CKVRFileContent document = Page();
        state.ResumeTiming();
        Filters::FilterHyperlinks(document);
        benchmark::DoNotOptimize(document.GetData());
    }
}
BENCHMARK(BM_FilterHyperlinks)->Unit(benchmark::kMillisecond);

void BM_FilterComments(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        CKVRFileContent document = Page();
        state.ResumeTiming();
        Filters::FilterComments(document);
        benchmark::DoNotOptimize(document.GetData());
    }
}
BENCHMARK(BM_FilterComments)->Unit(benchmark::kMillisecond);

void BM_ExpressionEvaluatorTenKeywords(benchmark::State& state)
{
    // Mostly absent keywords, so that each one is sought through the whole page.
    const std::string keywords = "election;Holiday Sale;recall;storm warning;free shipping;discount;"
                                 "closing down;new branch;vacancy;council";
    for (auto _ : state) {
        KVR_WEBUPDATEMGR_RESULT result;
        Filters::ExpressionEvaluator(keywords, Page(), result);
        benchmark::DoNotOptimize(result.state);
    }
}
BENCHMARK(BM_ExpressionEvaluatorTenKeywords)->Unit(benchmark::kMillisecond);

} // namespace

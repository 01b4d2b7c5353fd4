// The content filters and the keyword evaluator on a document of the download limit's size:
// an HTML page dense with links, pictures and comments; and the comment filter on documents made
// to be slow, at three sizes, to show that its time grows with the size and no faster.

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

CKVRFileContent ContentOf(const std::string& text)
{
    CKVRFileContent content;
    content.Allocate(static_cast<std::int32_t>(text.size()));
    std::memcpy(content.GetData(), text.data(), text.size());
    return content;
}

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
    return ContentOf(page);
}

/// A piece repeated to the size, then an ending.
std::string Repeated(const std::string& piece, std::size_t size, const std::string& ending)
{
    std::string text;
    text.reserve(size + ending.size());
    while (text.size() + piece.size() + ending.size() <= size)
        text += piece;
    return text + ending;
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

/// Runs the comment filter on a document built for the size given as the benchmark's argument.
template <typename MakeDocument>
void RunCommentFilter(benchmark::State& state, MakeDocument makeDocument)
{
    const CKVRFileContent original = ContentOf(makeDocument(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        CKVRFileContent document = original;
        state.ResumeTiming();
        Filters::FilterComments(document);
        benchmark::DoNotOptimize(document.GetData());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * original.GetSize());
}

// Closing markers, then one opening marker: every closing marker stands before the only comment.
void BM_FilterCommentsClosingMarkersThenOneOpening(benchmark::State& state)
{
    RunCommentFilter(state, [](std::size_t size) { return Repeated("-->", size, "<!--"); });
}
BENCHMARK(BM_FilterCommentsClosingMarkersThenOneOpening)
    ->Arg(256 << 10)
    ->Arg(512 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);

// Opening markers and no closing one.
void BM_FilterCommentsOpeningMarkersOnly(benchmark::State& state)
{
    RunCommentFilter(state, [](std::size_t size) { return Repeated("<!--", size, ""); });
}
BENCHMARK(BM_FilterCommentsOpeningMarkersOnly)
    ->Arg(256 << 10)
    ->Arg(512 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);

// The shortest whole comment, over and over: one removed range per five bytes.
void BM_FilterCommentsShortestCommentsOnly(benchmark::State& state)
{
    RunCommentFilter(state, [](std::size_t size) { return Repeated("<!-->", size, ""); });
}
BENCHMARK(BM_FilterCommentsShortestCommentsOnly)
    ->Arg(256 << 10)
    ->Arg(512 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);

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

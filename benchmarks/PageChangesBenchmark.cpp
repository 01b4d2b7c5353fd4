// "Show Changes" on a 1 MiB web page of which a tenth of the lines changed: the line comparison
// alone, and the whole work of the view (both versions reduced to their text, then compared).

#include "webupdate/LineChanges.h"
#include "webupdate/PageText.h"

#include <benchmark/benchmark.h>
#include <random>
#include <string>

namespace {

constexpr std::size_t pageSize = 1024 * 1024;

struct Versions
{
    std::string before;
    std::string after;
};

// A page of paragraphs, one to a line; in the later version every line has one chance in ten of
// having changed.
const Versions& GetVersions()
{
    static const Versions versions = [] {
        std::mt19937 random(10);
        std::bernoulli_distribution changed(0.1);
        Versions made;
        made.before = made.after = "<html><head><title>Archive</title></head><body>\n";
        for (int line = 0; made.before.size() < pageSize - 100; ++line) {
            const std::string paragraph = "<p>Entry " + std::to_string(line) + ": <a href=\"/e/" +
                                          std::to_string(line) +
                                          "\">notes</a> on the day's work &amp; plans.</p>\n";
            made.before += paragraph;
            made.after +=
                changed(random) ? "<p>Entry " + std::to_string(line) + ": revised notes.</p>\n" : paragraph;
        }
        made.before += "</body></html>\n";
        made.after += "</body></html>\n";
        return made;
    }();
    return versions;
}

void BM_CompareLinesOfA1MiBPageATenthChanged(benchmark::State& state)
{
    const std::vector<std::string> before = kvr::DocumentTextLines(GetVersions().before);
    const std::vector<std::string> after = kvr::DocumentTextLines(GetVersions().after);
    std::size_t changes = 0;
    for (auto _ : state) {
        const std::vector<kvr::ChangedLine> lines = kvr::CompareLines(before, after);
        changes = lines.size() - before.size();
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["lines"] = static_cast<double>(before.size());
    state.counters["added"] = static_cast<double>(changes);
}
BENCHMARK(BM_CompareLinesOfA1MiBPageATenthChanged)->Unit(benchmark::kMillisecond);

void BM_ShowChangesOfA1MiBPageATenthChanged(benchmark::State& state)
{
    for (auto _ : state) {
        const std::vector<kvr::ChangedLine> lines = kvr::CompareLines(
            kvr::DocumentTextLines(GetVersions().before), kvr::DocumentTextLines(GetVersions().after));
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_ShowChangesOfA1MiBPageATenthChanged)->Unit(benchmark::kMillisecond);

} // namespace

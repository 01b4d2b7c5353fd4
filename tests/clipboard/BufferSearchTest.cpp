// The search box's filter over the user buffers.

#include "BufferSearch.h"

#include "ClipboardHistory.h"
#include "ClipboardTestData.h"

#include <gtest/gtest.h>

namespace {

using kvr::test::Bytes;
using kvr::test::TextBuffer;

TEST(BufferSearchTest, EveryWordMustOccurInTheKindOrTheTextIgnoringCase)
{
    CClipboardHistory history({100, 200});
    // Added bottom first, so the list reads in the order written here.
    history.AppendUserBuffer(TextBuffer("Hello World, how are you?"));
    history.AppendUserBuffer(CCopyholtBuffer({{TRELLIS_CF_HTML, "text/html", Bytes("<h1>Quarterly</h1>")},
                                              {TRELLIS_CF_TEXT, "text/plain", Bytes("Quarterly report")}}));
    history.AppendUserBuffer(CCopyholtBuffer({{TRELLIS_CF_BITMAP, "image/png", QByteArray(30, 'p')}}));
    history.AppendUserBuffer(TextBuffer("Caf\xC3\xA9 cr\xC3\xA8me, ICI"));
    // Larger than the bound: only its preview (its first 255 bytes) can be searched.
    history.AppendUserBuffer(TextBuffer("server log " + std::string(300, '.') + " needle"));

    const std::pair<const char*, std::vector<std::size_t>> cases[] = {
        {"", {0, 1, 2, 3, 4}}, {"   ", {0, 1, 2, 3, 4}},
        {"hello", {0}},        {"WORLD hello", {0}},
        {"hello report", {}},  {"quarterly", {1}},
        {"html", {1}},         {"image", {2}},
        {"CAF\xC3\x89", {3}},  {"cr\xC3\xA8me ici", {3}},
        {"server", {4}},       {"needle", {}},
        {"o", {0, 1, 4}},      {"memory", {}},
    };
    for (const auto& [query, expected] : cases)
        EXPECT_EQ(MatchingUserBuffers(history, CBufferSearch(QString::fromUtf8(query))), expected) << query;
}

} // namespace

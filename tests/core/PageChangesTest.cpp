/*
 * Tests how changes to a watched web page are found. DocumentTextLines reduces a fetched document
 * (HTML, feed XML or plain text, in several encodings) to lines of text. CompareLines turns two
 * lists of lines into unchanged, removed and added lines. CompareSnapshots applies both to the
 * last two versions a CWebUpdateManager stored for a CKVREventWebUpdate. The comparison is checked
 * against hand-made examples and against a longest-common-subsequence count over random versions.
 */
#include "events/KVREventWebUpdate.h"
#include "support/TestSupport.h"
#include "webupdate/LineChanges.h"
#include "webupdate/PageText.h"
#include "webupdate/SnapshotChanges.h"
#include "webupdate/WebUpdateManager.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(PageTextTest, AWebPageIsReducedToTheTextOfItsElements)
{
    struct Case
    {
        const char* document;
        Lines text;
    };
    // Block elements and the title each give a line; style, script and comment contents are
    // dropped; inline elements join their text; runs of white space collapse; known entities
    // decode, while unknown ones and a bare ampersand stay; attributes are ignored, even when they
    // hold '>'. Text inside pre keeps its lines, without the empty ones; CDATA stays raw; an
    // unclosed tag at the end is dropped; a byte-order mark, upper-case tags and a space before
    // '>' are accepted.
    const Case cases[] = {
        {"<html><head><title>News</title><style>p { color: red }</style>"
         "<script>if (a < b) document.write('<p>no</p>');</script></head>"
         "<body><h1>Today</h1><p>First <a href=\"/x\">item</a>,\n   <b>bold</b> and <em>more</em>.</p>"
         "<!-- <p>hidden</p> --><p>Second<br>line</p></body></html>",
         {"News", "Today", "First item, bold and more.", "Second", "line"}},
        {"<p>Fish &amp; chips &lt;3 &nbsp;caf&#233; &#x20AC;5 &copy; &unknown; AT&T</p>",
         {"Fish & chips <3 caf\u00E9 \u20AC5 \u00A9 &unknown; AT&T"}},
        {"<p>a < b and <img src=\"x.png\" alt=\"a > b\"> c</p>", {"a < b and c"}},
        {"<!DOCTYPE html><pre>line 1\n  line 2\n\nline 3</pre>", {"line 1", "line 2", "line 3"}},
        {"<?xml version=\"1.0\"?><rss><channel><title>Feed</title><item><title>One</title>"
         "<description><![CDATA[<b>bold</b> & raw]]></description></item></channel></rss>",
         {"Feed", "One", "<b>bold</b> & raw"}},
        {"<div>never closed <span", {"never closed"}},
        {"\xEF\xBB\xBF<p>a</p><SCRIPT type=\"x\">p</p></SCRIPT ><p>b</p>", {"a", "b"}},
        // Characters in the page's own encoding: declared, or none declared and no UTF-8.
        {"<meta charset=\"windows-1252\"><p>Caf\xE9 \x80"
         "5</p>",
         {"Caf\u00E9 \u20AC5"}},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=shift_jis\"><p>\x93\xFA\x96\x7B</p>",
         {"\u65E5\u672C"}},
        {"<p>Caf\xE9 \x80"
         "5</p>",
         {"Caf\u00E9 \u20AC5"}},
        {"<p>Caf\xC3\xA9</p>", {"Caf\u00E9"}},
        {"<p>Caf\xE9", {"Caf\u00E9"}},
        {"<meta charset=\"utf-8\"><p>Caf\xC3", {"Caf\uFFFD"}},
        {"<meta charset=\"utf-8\"><p>Caf\xC3\xA9 \xFF</p>", {"Caf\u00E9 \uFFFD"}},
    };
    // The document is streamed on failure, so a failing case names itself.
    for (const Case& c : cases)
        EXPECT_EQ(kvr::DocumentTextLines(c.document), c.text) << c.document;
}

TEST(PageTextTest, OtherDocumentsKeepTheirLines)
{
    // Text that is not markup keeps its lines as they are, leading white space included; trailing
    // spaces, carriage returns and empty lines go.
    EXPECT_EQ(kvr::DocumentTextLines("first line  \r\n\r\n  indented\n\tlast"),
              (Lines{"first line", "  indented", "\tlast"}));
    // Entities and tags are left alone when the document is not markup.
    EXPECT_EQ(kvr::DocumentTextLines("price: 5 < 6 &amp; <b>"), (Lines{"price: 5 < 6 &amp; <b>"}));
    EXPECT_TRUE(kvr::DocumentTextLines("").empty());
    // The length 10 is passed because the literal holds NUL bytes, which a C string would stop at;
    // the BOM marks UTF-16 little-endian, which is decoded to UTF-8 lines.
    const std::string utf16("\xFF\xFEo\0k\0\n\0"
                            "2\0",
                            10);
    EXPECT_EQ(kvr::DocumentTextLines(utf16), (Lines{"ok", "2"}));
}

/// The lines of one side of a comparison: unchanged lines and the ones of that side's kind.
Lines Side(const std::vector<kvr::ChangedLine>& changes, kvr::LineChange kind)
{
    // Lines of the other kind are skipped, so on a correct comparison Side(changes, Removed)
    // rebuilds the before version and Side(changes, Added) the after version.
    Lines lines;
    for (const kvr::ChangedLine& line : changes) {
        if (line.change == kvr::LineChange::Unchanged || line.change == kind)
            lines.push_back(line.text);
    }
    return lines;
}

TEST(LineChangesTest, ChangesAreShownWhereTheyStandRemovedBeforeAdded)
{
    using enum kvr::LineChange;
    struct Case
    {
        const char* what;
        Lines before;
        Lines after;
        std::vector<kvr::ChangedLine> changes;
    };
    // In a change a removed line always precedes its added replacement, and a moved line shows as
    // removed at its old place and added at its new one.
    const Case cases[] = {
        {"unchanged", {"a", "b"}, {"a", "b"}, {{Unchanged, "a"}, {Unchanged, "b"}}},
        {"changed in place",
         {"a", "b", "c"},
         {"a", "B", "c"},
         {{Unchanged, "a"}, {Removed, "b"}, {Added, "B"}, {Unchanged, "c"}}},
        {"inserted and deleted",
         {"a", "b", "c"},
         {"x", "a", "c", "y"},
         {{Added, "x"}, {Unchanged, "a"}, {Removed, "b"}, {Unchanged, "c"}, {Added, "y"}}},
        {"moved",
         {"a", "b", "c"},
         {"b", "c", "a"},
         {{Removed, "a"}, {Unchanged, "b"}, {Unchanged, "c"}, {Added, "a"}}},
        {"from nothing", {}, {"a", "b"}, {{Added, "a"}, {Added, "b"}}},
        {"to nothing", {"a"}, {}, {{Removed, "a"}}},
        {"nothing shared", {"a", "b"}, {"c"}, {{Removed, "a"}, {Removed, "b"}, {Added, "c"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kvr::CompareLines(c.before, c.after), c.changes) << c.what;
}

// Classic dynamic programming: length[i][j] is the longest common subsequence of the first i lines
// of a and the first j of b, built in an (n+1) by (m+1) table, at most 41 by 41 here.
std::size_t LongestCommonSubsequence(const Lines& a, const Lines& b)
{
    std::vector<std::vector<std::size_t>> length(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j)
            length[i][j] = a[i - 1] == b[j - 1] ? length[i - 1][j - 1] + 1
                                                : std::max(length[i - 1][j], length[i][j - 1]);
    }
    return length[a.size()][b.size()];
}

// Random versions over a small vocabulary, so lines repeat, move and change: every comparison gives
// back both versions and keeps as many lines unchanged as can be.
TEST(LineChangesTest, EveryComparisonIsAShortestEditScript)
{
    // A fixed seed makes every run compare the same 300 pairs.
    std::mt19937 random(19);
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> word(0, 9);
    // Up to 40 lines drawn from only ten words, so repeats and moves are common.
    const auto version = [&] {
        Lines lines(static_cast<std::size_t>(length(random)));
        for (std::string& line : lines)
            line = "line " + std::to_string(word(random));
        return lines;
    };
    for (int round = 0; round < 300; ++round) {
        const Lines before = version();
        const Lines after = version();
        const std::vector<kvr::ChangedLine> changes = kvr::CompareLines(before, after);
        // Both versions must come back out of the comparison.
        ASSERT_EQ(Side(changes, kvr::LineChange::Removed), before) << round;
        ASSERT_EQ(Side(changes, kvr::LineChange::Added), after) << round;
        const auto unchanged = static_cast<std::size_t>(
            std::count_if(changes.begin(), changes.end(), [](const kvr::ChangedLine& line) {
                return line.change == kvr::LineChange::Unchanged;
            }));
        // Edits number |before| + |after| - 2 * unchanged, so matching the longest common
        // subsequence means no comparison uses more edits than needed.
        ASSERT_EQ(unchanged, LongestCommonSubsequence(before, after)) << round;
    }
}

TEST(SnapshotChangesTest, TheLastChangeOfAPageIsComparedAsText)
{
    using enum kvr::LineChange;
    const kvr::test::ScopedDataRoot root;
    const kvr::test::TemporaryDirectory files;
    const std::string page = files.file("agenda.html");
    CKVREventWebUpdate webUpdate;
    webUpdate.SetName("Agenda");
    // The URL is the path of a local file, which the test rewrites between runs to make new
    // versions.
    webUpdate.SetURL(page);
    const CWebUpdateManager manager;

    kvr::test::WriteFile(page, "<h1>Agenda</h1><p>Monday: rest</p><p>Tuesday: work</p>");
    // After the first run only one version is stored, so there is nothing to compare yet.
    ASSERT_EQ(manager.ExecuteWebUpdate(&webUpdate, true).state, KVR_WURESULT_CONTENTCHANGED);
    EXPECT_EQ(kvr::CompareSnapshots(manager, webUpdate).outcome,
              kvr::SnapshotChanges::Outcome::NoPreviousVersion);

    // The bold tag is inline, so the changed paragraph still reads as one line, "Monday: party".
    kvr::test::WriteFile(page, "<h1>Agenda</h1><p>Monday: <b>party</b></p><p>Tuesday: work</p>");
    ASSERT_EQ(manager.ExecuteWebUpdate(&webUpdate, true).state, KVR_WURESULT_CONTENTCHANGED);
    const kvr::SnapshotChanges changes = kvr::CompareSnapshots(manager, webUpdate);
    EXPECT_EQ(changes.outcome, kvr::SnapshotChanges::Outcome::Compared);
    const std::vector<kvr::ChangedLine> expected = {{Unchanged, "Agenda"},
                                                    {Removed, "Monday: rest"},
                                                    {Added, "Monday: party"},
                                                    {Unchanged, "Tuesday: work"}};
    EXPECT_EQ(changes.lines, expected);
    // Counts of added and removed lines come with the lines themselves.
    EXPECT_EQ(changes.added, 1);
    EXPECT_EQ(changes.removed, 1);
}

} // namespace

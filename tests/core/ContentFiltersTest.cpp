/*
 * Tests of the content helpers of CWebUpdateManager. They cover CKVRFileContent byte equality and
 * copying, and FindInContent's case-folding search. They also cover the hyperlink and comment
 * filters, keyword evaluation and keyword splitting. Filters lifts the protected members into
 * public scope by using-declarations so the tests can call them. Two tests check the code against
 * simple reference searches, one against a slow position-by-position scan and one against a
 * marker-by-marker rewrite of the comment rule.
 */
#include "FileContentSupport.h"
#include "webupdate/WebUpdateManager.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace {

using kvr::test::Bytes;
using kvr::test::Content;

// Opens the filters to the tests.
class Filters : public CWebUpdateManager
{
public:
    using CWebUpdateManager::ExpressionEvaluator;
    using CWebUpdateManager::FilterComments;
    using CWebUpdateManager::FilterHyperlinks;
};

// Content turns a string into a CKVRFileContent; equality needs the same size and the same bytes.
TEST(FileContentTest, EqualWhenSizeAndEveryByteAreEqual)
{
    const std::tuple<std::string, std::string, bool> cases[] = {
        {"", "", true},
        {"abc", "abc", true},
        {"abc", "abd", false},
        {"abc", "ab", false},
        {std::string("a\0b", 3), std::string("a\0c", 3), false},
    };
    for (const auto& [left, right, equal] : cases) {
        EXPECT_EQ(Content(left) == Content(right), equal) << left << " / " << right;
        EXPECT_EQ(Content(left) != Content(right), !equal) << left << " / " << right;
    }
}

// Changing the copy's first byte must leave the original alone, so a copy holds its own buffer.
// Self-assignment must keep the bytes, and assigning an empty content gives size 0 and a null data
// pointer.
TEST(FileContentTest, CopiesOwnTheirBytes)
{
    const CKVRFileContent original = Content("page");
    CKVRFileContent copy = original;
    *copy.GetAt(0) = 'P';
    EXPECT_EQ(Bytes(original), "page");
    copy = original;
    CKVRFileContent& self = copy;
    copy = self;
    EXPECT_EQ(Bytes(copy), "page");
    copy = CKVRFileContent();
    EXPECT_EQ(copy.GetSize(), 0);
    EXPECT_EQ(copy.GetData(), nullptr);
}

// A start and the expected index of the first match at or after it, or -1 when there is none.
struct SearchCase
{
    const char* pattern;
    std::string document;
    int start;
    int expected;
};

TEST(FindInContentTest, FindsTheFirstMatchAtOrAfterStart)
{
    // "Needle" occupies bytes 100 to 105, the 40 'y' bytes run from 106 to 145, and "NEEDLE"
    // occupies 146 to 151. From 101 the first match is therefore 146, and from 147 there is none.
    const std::string longPage = std::string(100, 'x') + "Needle" + std::string(40, 'y') + "NEEDLE";
    const SearchCase cases[] = {
        {"abc", "abc", 0, 0},      // the whole document
        {"end", "the end", 0, 4},  // ends at the last byte
        {"END", "the end", 5, -1}, // cannot fit after start
        {"a", "abc", 3, -1},       // start at the size
        {"a", "abc", 7, -1},       // start beyond the size
        {"", "abc", 2, 2},         // the empty pattern matches at start
        {"", "abc", 3, -1},
        {"", "", 0, -1},
        {"hReF", "<A HREF=", 0, 3},                 // letters in either case
        {"x1!", "X1! x1!", 1, 4},                   // non-letters match only themselves
        {"\xE9t\xE9", "\xC9T\xC9 \xE9T\xE9", 0, 4}, // bytes above 127 are not case-folded
        {"needle", longPage, 0, 100},
        {"needle", longPage, 101, 146},
        {"needle", longPage, 147, -1},
        {"y", longPage, -5, 106}, // a negative start searches from the beginning
    };
    for (const SearchCase& c : cases) {
        EXPECT_EQ(CWebUpdateManager::FindInContent(c.pattern, Content(c.document), c.start), c.expected)
            << "pattern '" << c.pattern << "' in '" << c.document << "' from " << c.start;
    }
}

// The pattern is placed at each offset from 0 to 69 and searched from starts spaced 7 apart. This
// puts a match at every alignment within the blocks of the fast search and tries starts past the
// end of the page.
TEST(FindInContentTest, AgreesWithAPositionByPositionSearchEverywhere)
{
    // Every alignment of a match against the blocks of the fast search, near both ends too.
    const std::string patterns[] = {"q", "qZ", "q-z", "zzq", "abcdefghijklmnopqrstuvwxyz"};
    for (const std::string& pattern : patterns) {
        for (int at = 0; at < 70; ++at) {
            // The page holds only 'z' and the pattern, and the pattern's single 'q' cannot occur
            // elsewhere. The exact comparison below therefore finds the same first match that a
            // case-insensitive search would.
            std::string page(70 + pattern.size(), 'z');
            page.replace(static_cast<std::size_t>(at), pattern.size(), pattern);
            const CKVRFileContent document = Content(page);
            for (int start = 0; start < 80; start += 7) {
                int expected = -1;
                // Positions stop where the pattern would run past the page end; a start beyond
                // that leaves expected at -1.
                for (std::size_t p = static_cast<std::size_t>(start); p + pattern.size() <= page.size();
                     ++p) {
                    if (page.compare(p, pattern.size(), pattern) == 0) {
                        expected = static_cast<int>(p);
                        break;
                    }
                }
                // ASSERT_EQ stops at the first disagreement rather than reporting thousands of
                // them.
                ASSERT_EQ(CWebUpdateManager::FindInContent(pattern, document, start), expected)
                    << pattern << " at " << at << " from " << start;
            }
        }
    }
}

// HyperlinksThenComments runs the hyperlink filter and then the comment filter, in that order, on
// the same content.
enum class Filter
{
    Hyperlinks,
    Comments,
    HyperlinksThenComments
};

struct FilterCase
{
    Filter filter;
    std::string document;
    std::string expected;
};

TEST(ContentFilterTest, RemovesWhatEachFilterTargets)
{
    // Hyperlink cases: the double-quoted value after href= or src= is emptied, names in any case
    // and inside longer words. Spaces around '=' are accepted, but tab, newline, single quotes or
    // a missing closing quote leave the text as it is. In the nested case, the spans of both names
    // are found in the unfiltered text and removed together: the href value src= and the src value
    // q, leaving four quote marks.
    const FilterCase cases[] = {
        {Filter::Comments, "a<!--x-->b", "ab"},
        {Filter::Comments, "a<!--x", "a<!--x"}, // no closing marker
        {Filter::Comments, "a<!--x--> b <!--y-->c", "a b c"},
        {Filter::Comments, "<!--a--><!--b-->c", "<!--b-->c"}, // right after a closing marker
        {Filter::Comments, "a<!-->b", "ab"},                  // the closing marker overlaps
        {Filter::Comments, "--> <!--x-->y", "--> y"},         // an earlier closing marker
        {Filter::Comments, "<!--x--><!--", "<!--"},
        {Filter::Comments, "", ""},
        {Filter::Hyperlinks, "<a href=\"page.htm?id=7\">", "<a href=\"\">"},
        {Filter::Hyperlinks, "<img src = \"pic.gif\">", "<img src = \"\">"},
        {Filter::Hyperlinks, "<a HREF=\"x\"><img Src=\"y\"><b xhref=\"z\">",
         "<a HREF=\"\"><img Src=\"\"><b xhref=\"\">"},
        {Filter::Hyperlinks, "<a href='x'><a href=y>", "<a href='x'><a href=y>"}, // not double-quoted
        {Filter::Hyperlinks, "<a href\t=\"x\"><a href=\n\"y\">", "<a href\t=\"x\"><a href=\n\"y\">"},
        {Filter::Hyperlinks, "<img srcset=\"a.png 2x\">", "<img srcset=\"a.png 2x\">"},
        {Filter::Hyperlinks, "href=\"\" src=\"\"", "href=\"\" src=\"\""},
        {Filter::Hyperlinks, "<a href=\"open", "<a href=\"open"}, // no closing quote
        {Filter::Hyperlinks, "see href=\"text\" in the page", "see href=\"\" in the page"},
        {Filter::Hyperlinks, "href=x href=\"y\"", "href=x href=\"\""}, // the search goes on after a miss
        {Filter::Hyperlinks, "<a href=\"src=\"q\"\">", "<a href=\"\"\"\">"}, // marks of both names add up
        {Filter::Hyperlinks, "href", "href"},
        // Hyperlinks first, on the unfiltered document, then comments on what is left.
        {Filter::HyperlinksThenComments, "<a href=\"<!--\">x-->y", "<a href=\"\">x-->y"},
        {Filter::HyperlinksThenComments, "<!-- <a href=\"z\"> -->k<a href=\"w\">", "k<a href=\"\">"},
    };
    // A Comments case skips the hyperlink filter and a Hyperlinks case skips the comment filter;
    // the combined case runs both.
    for (const FilterCase& c : cases) {
        CKVRFileContent document = Content(c.document);
        if (c.filter != Filter::Comments)
            Filters::FilterHyperlinks(document);
        if (c.filter != Filter::Hyperlinks)
            Filters::FilterComments(document);
        EXPECT_EQ(Bytes(document), c.expected) << c.document;
    }
}

// The comment rule as written, one search per marker: an opening marker, then the first closing
// marker from the end of the previous comment; the bytes from the one to the other are removed.
std::string CommentsRemovedOneSearchPerMarker(const std::string& document)
{
    // Returns -1 instead of npos so that e + 2 and e + 4 below stay plain signed arithmetic.
    const auto find = [&document](const char* marker, std::size_t from) {
        const std::size_t found = document.find(marker, from);
        return found == std::string::npos ? -1 : static_cast<long>(found);
    };
    std::vector<bool> kept(document.size(), true);
    long from = 0;
    for (long s = find("<!--", 0); s != -1; s = find("<!--", static_cast<std::size_t>(from))) {
        // The closing marker is searched from the end of the previous comment, not from the
        // opening marker. A closing marker before the opening one therefore counts, and the range
        // s to e + 2 is then empty. In "--> <!--x-->y", the first pass finds s = 4 and e = 0 and
        // removes nothing; the second finds e = 9 and removes bytes 4 to 11, giving "--> y".
        const long e = find("-->", static_cast<std::size_t>(from));
        if (e == -1)
            break;
        for (long i = s; i <= e + 2; ++i)
            kept[static_cast<std::size_t>(i)] = false;
        // e + 4 lies one byte past the closing marker, so an opening marker that starts right
        // after it is skipped. In "<!--a--><!--b-->c", e = 5 and from = 9, so the "<!--" at 8 is
        // never seen.
        from = e + 4;
    }
    std::string result;
    for (std::size_t i = 0; i < document.size(); ++i) {
        if (kept[i])
            result += document[i];
    }
    return result;
}

// The five bytes give 1 + 5 + ... + 5^7 = 97656 documents, every one checked against the
// reference.
TEST(ContentFilterTest, CommentFilterKeepsTheRuleOnEveryShortDocumentOfMarkerPieces)
{
    // Every document of up to seven of these bytes: markers overlapping, nested, out of order.
    const std::string alphabet = "<!->a";
    std::vector<std::string> documents = {""};
    // begin and end bound the documents of the previous length; each pass appends every byte to
    // each of them.
    for (std::size_t begin = 0, length = 0; length < 7; ++length) {
        const std::size_t end = documents.size();
        for (std::size_t i = begin; i < end; ++i) {
            for (const char c : alphabet)
                documents.push_back(documents[i] + c);
        }
        begin = end;
    }
    for (const std::string& text : documents) {
        CKVRFileContent document = Content(text);
        Filters::FilterComments(document);
        ASSERT_EQ(Bytes(document), CommentsRemovedOneSearchPerMarker(text)) << text;
    }
}

struct KeywordCase
{
    const char* expression;
    const char* page;
    KVR_WEBUPDATEMGR_RESULT_STATE state;
    const char* message;
};

TEST(KeywordEvaluatorTest, ListsTheFoundKeywordsAsWritten)
{
    // Found tokens are joined by "; " exactly as written, including their spaces and duplicates,
    // so " sale" gives "news;  sale". An empty token counts as found in any non-empty page, so
    // "a;;b" in "xbx" gives "; b". Nothing is found in an empty page.
    const KeywordCase cases[] = {
        {"news", "Latest NEWS today", KVR_WURESULT_KEYWORDSFOUND, "Keywords found: news"},
        {"news;Offer", "Latest NEWS today", KVR_WURESULT_KEYWORDSFOUND, "Keywords found: news"},
        {"news; sale", "news and sale", KVR_WURESULT_KEYWORDSFOUND, "Keywords found: news;  sale"},
        {"news; sale", "news andsale", KVR_WURESULT_KEYWORDSFOUND, "Keywords found: news"},
        {"a;;b", "xbx", KVR_WURESULT_KEYWORDSFOUND, "Keywords found: ; b"}, // the empty token is found
        {";x", "x", KVR_WURESULT_KEYWORDSFOUND, "Keywords found: ; x"},
        {"x;X;x", "x", KVR_WURESULT_KEYWORDSFOUND, "Keywords found: x; X; x"},
        {"\xE9t\xE9", "l'\xE9t\xE9", KVR_WURESULT_KEYWORDSFOUND, "Keywords found: \xE9t\xE9"},
        {"missing;absent", "nothing here", KVR_WURESULT_NOMODIFICATION, ""},
        {"", "a page", KVR_WURESULT_NOMODIFICATION, ""},
        {";", "", KVR_WURESULT_NOMODIFICATION, ""}, // nothing is found in an empty page
    };
    for (const KeywordCase& c : cases) {
        KVR_WEBUPDATEMGR_RESULT result;
        Filters::ExpressionEvaluator(c.expression, Content(c.page), result);
        EXPECT_EQ(result.state, c.state) << c.expression;
        EXPECT_EQ(result.message, c.message) << c.expression;
    }
}

TEST(KeywordEvaluatorTest, SplitKeepsEveryTokenUntrimmed)
{
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {}},          {"a", {"a"}},     {" a ; b ", {" a ", " b "}},
        {"a;", {"a"}},     {";", {""}},      {"a;;b", {"a", "", "b"}},
        {";a", {"", "a"}}, {";;", {"", ""}},
    };
    for (const auto& [text, expected] : cases) {
        // The leftover entry checks that SplitKeywords clears the output first. The cases show
        // that an empty token after a final separator is dropped ("a;" gives one token) while
        // earlier empty tokens are kept.
        std::vector<std::string> tokens{"left over"};
        CWebUpdateManager::SplitKeywords(text, tokens, ';');
        EXPECT_EQ(tokens, expected) << text;
    }
}

} // namespace

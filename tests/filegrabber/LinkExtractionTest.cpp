// Finding the links of a page, resolving them against the page's address, and telling their file
// types: pure functions, checked on tables of cases.

#include "FileTypes.h"
#include "HtmlLinks.h"
#include "PageLinks.h"
#include "UrlResolution.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kvr::filegrabber;
using Urls = std::vector<std::string>;

namespace {

// One row of the table: a label for the trace, the page text, the address links resolve against,
// and the expected addresses in order.
struct PageCase
{
    const char* name;
    std::string page;
    std::string address;
    Urls expected;
};

TEST(LinkExtractionTest, LinksResolveAsABrowserResolvesThem)
{
    // Expected lists give anchors first and then images, each in page order. Links that fetch
    // nothing are dropped: javascript:, bare fragments, mailto in any case, and data. Relative
    // links with no address to resolve against are dropped as well.
    const std::vector<PageCase> cases{
        {"relative link in the page's directory",
         R"(<a href="images/x.gif">x</a>)",
         "http://h/dir/page.html",
         {"http://h/dir/images/x.gif"}},
        {"relative link on an address without a path", R"(<a href="a.zip">)", "http://h", {"http://h/a.zip"}},
        {"root-relative link on a secure page",
         R"(<a href="/a.zip">)",
         "https://h/dir/p.html",
         {"https://h/a.zip"}},
        {"absolute secure link stays",
         R"(<a href="https://other/x.zip">)",
         "http://h/dir/",
         {"https://other/x.zip"}},
        {"scheme-relative link", R"(<img src="//cdn/p.png">)", "https://h/", {"https://cdn/p.png"}},
        {"dot segments removed",
         R"(<a href="../up/./f.pdf">)",
         "http://h/a/b/c.html",
         {"http://h/a/up/f.pdf"}},
        {"links that fetch nothing are skipped",
         R"html(<a href="javascript:void(0)"><a href="#top"><a href="MAILTO:me@h"><a href="data:,x"><a href="ok.zip">)html",
         "http://h/",
         {"http://h/ok.zip"}},
        {"the fragment is no part of the address",
         R"(<a href="doc.html#part3">)",
         "http://h/",
         {"http://h/doc.html"}},
        {"a blank left at the end by the fragment is sent as such",
         R"(<a href="b c.zip #part">)",
         "http://h/",
         {"http://h/b%20c.zip%20"}},
        {"base href",
         R"(<base href="http://cdn/files/"><a href="x.zip">)",
         "http://h/p.html",
         {"http://cdn/files/x.zip"}},
        {"hreflang is not href",
         R"(<a hreflang="en" href="b.zip"><a hreflang="c.zip">)",
         "http://h/",
         {"http://h/b.zip"}},
        {"a > inside a quoted value", R"(<a title="a>b" href="c.zip">)", "http://h/", {"http://h/c.zip"}},
        {"single quotes and none",
         R"(<a href='s.zip'><a href=u.zip>)",
         "http://h/",
         {"http://h/s.zip", "http://h/u.zip"}},
        {"names in capitals, blanks around the value",
         "<A\nHREF = \" U.ZIP \">",
         "http://h/",
         {"http://h/U.ZIP"}},
        {"anchors first, then images",
         R"(<img src="i.png"><a href="a.zip">)",
         "http://h/",
         {"http://h/a.zip", "http://h/i.png"}},
        {"an image inside an anchor without href",
         R"(<a name="x"><img src="p.gif"></a>)",
         "http://h/",
         {"http://h/p.gif"}},
        {"character references", R"(<a href="get?a=1&amp;b=2">)", "http://h/", {"http://h/get?a=1&b=2"}},
        {"a tag left unfinished counts for nothing",
         R"(<a href="x.zip">x</a><a href="y.zip")",
         "http://h/",
         {"http://h/x.zip"}},
        {"no tag named alike", R"(<abbr href="no.zip"><area href="no2.zip">)", "http://h/", {}},
        {"relative links of a piece without an address",
         R"(<a href="rel.zip"><a href="http://h/abs.zip">)",
         "",
         {"http://h/abs.zip"}},
    };
    // Each failure is labelled with the case's name, since the page strings are hard to tell
    // apart.
    for (const PageCase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(ExtractPageUrls(test.page, test.address), test.expected);
    }
}

TEST(LinkExtractionTest, ResolutionFollowsTheExamplesOfRfc3986)
{
    // RFC 3986, 5.4.1 and 5.4.2, against its base.
    const std::pair<const char*, const char*> cases[] = {
        {"g:h", "g:h"},
        {"g", "http://a/b/c/g"},
        {"./g", "http://a/b/c/g"},
        {"g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},
        {"//g", "http://g"},
        {"?y", "http://a/b/c/d;p?y"},
        {"g?y", "http://a/b/c/g?y"},
        {"#s", "http://a/b/c/d;p?q#s"},
        {"g#s", "http://a/b/c/g#s"},
        {"g?y#s", "http://a/b/c/g?y#s"},
        {";x", "http://a/b/c/;x"},
        {"", "http://a/b/c/d;p?q"},
        {".", "http://a/b/c/"},
        {"./", "http://a/b/c/"},
        {"..", "http://a/b/"},
        {"../", "http://a/b/"},
        {"../g", "http://a/b/g"},
        {"../..", "http://a/"},
        {"../../g", "http://a/g"},
        {"../../../g", "http://a/g"},
        {"/./g", "http://a/g"},
        {"/../g", "http://a/g"},
        {"g.", "http://a/b/c/g."},
        {".g", "http://a/b/c/.g"},
        {"..g", "http://a/b/c/..g"},
        {"./../g", "http://a/b/g"},
        {"./g/.", "http://a/b/c/g/"},
        {"g/./h", "http://a/b/c/g/h"},
        {"g/../h", "http://a/b/c/h"},
        {"g;x=1/../y", "http://a/b/c/y"},
        {"g?y/./x", "http://a/b/c/g?y/./x"},
        {"g#s/../x", "http://a/b/c/g#s/../x"},
        {"http:g", "http:g"},
    };
    for (const auto& [reference, expected] : cases)
        EXPECT_EQ(ResolveUrl("http://a/b/c/d;p?q", reference), expected) << reference;
}

TEST(LinkExtractionTest, AddressesAreMadeReadyForTheWire)
{
    // Blanks, double quotes and bytes outside ASCII are percent-encoded byte by byte. Existing
    // escapes, '&', '=' and brackets are kept, so encoding an address that is already encoded
    // changes nothing.
    EXPECT_EQ(EncodeForTransfer("http://h/a b/\xC3\xA9?q=\"x\""), "http://h/a%20b/%C3%A9?q=%22x%22");
    EXPECT_EQ(EncodeForTransfer("http://h/ok%20already?a=1&b=[2]"), "http://h/ok%20already?a=1&b=[2]");
    EXPECT_EQ(PageAddressOf("  example.org/files "), "http://example.org/files");
    EXPECT_EQ(PageAddressOf("https://example.org/"), "https://example.org/");
}

TEST(LinkExtractionTest, TheFileTypeComesFromTheLastSegmentsExtension)
{
    // The extension of the last path segment decides the label, whatever its letter case. A query
    // or fragment does not count, so "f.cgi?x=1.zip" is CGI, and a dot in a directory name is
    // ignored. A trailing slash or no path gives the root directory label, and an empty or
    // schemeless input gives the $ERROR$ label.
    const std::pair<const char*, const char*> cases[] = {
        {"http://h/dir/", "Web Page ( Root Directory )"},
        {"http://h", "Web Page ( Root Directory )"},
        {"http://h/dir", "Web Page ( Unknown )"},
        {"http://h/f.cgi?x=1.zip", "Web Page ( CGI )"},
        {"http://h/a.html#part3", "Web Page ( HTML )"},
        {"http://h/dir.v2/readme", "Web Page ( Unknown )"},
        {"http://h/images/x.GIF", "Image ( GIF )"},
        {"http://h/film.MpEg", "Video ( MPEG )"},
        {"http://h/manual.pdf", "Acrobat Reader  ( PDF )"},
        {"http://h/deck.ppt", "PointPoint Presentation ( PPT )"},
        {"http://h/scan.tif", "Other ( TIF )"},
        {"ftp://h/pub/a.zip", "Archive ( ZIP )"},
        {"", "Other ( $ERROR$ )"},
        {"a.zip", "Other ( $ERROR$ )"},
    };
    for (const auto& [url, label] : cases)
        EXPECT_EQ(FileTypeOf(url), label) << url;
}

TEST(LinkExtractionTest, HostilePagesAreReadInOnePass)
{
    // A megabyte of anchors that are never closed, and one of tags that never end: each is one
    // unfinished tag, read once.
    std::string unclosed;
    // "<a " repeated to a megabyte never reaches a '>', so the whole text is one unfinished tag
    // and yields no anchor.
    while (unclosed.size() < 1024 * 1024)
        unclosed += "<a ";
    EXPECT_TRUE(ExtractHtmlLinks(unclosed).anchors.empty());

    std::string anchors;
    while (anchors.size() < 1024 * 1024)
        anchors += "<a href=x.zip>";
    // The string grows by whole 14-character anchors until it reaches a megabyte, so size / 14 is
    // the exact count: 74,899 anchors in 1,048,586 characters.
    EXPECT_EQ(ExtractHtmlLinks(anchors).anchors.size(), anchors.size() / 14);
}

} // namespace

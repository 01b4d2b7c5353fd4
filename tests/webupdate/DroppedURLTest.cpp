/*
 * Tests how a dropped link's address is found among clipboard formats and how link files are read.
 * FindDroppedURL takes the drop's formats and a reader function, so the first test serves link
 * files from a map keyed by path. The second test reads real files from a temporary directory
 * through ReadLinkFile.
 */
#include "DroppedURL.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// The link files a drop may name, by path; any other path cannot be read.
std::map<std::string, std::string> linkFiles;

// Gives a file's contents only for paths in linkFiles. Any other path yields nullopt, which
// FindDroppedURL must treat as an unreadable file, as the "gone.url" case shows.
std::optional<std::string> ReadFromMap(const std::string& path)
{
    const auto found = linkFiles.find(path);
    return found != linkFiles.end() ? std::optional<std::string>(found->second) : std::nullopt;
}

// Builds one clipboard entry from a format number and its bytes, with the middle field left empty.
TWLEXT_CLIPBOARDDATA Format(std::uint16_t format, const std::string& data)
{
    return {format, "", QByteArray::fromStdString(data)};
}

// One drop: a title for the failure trace, the clipboard formats offered, and the address
// expected, where empty means none.
struct DropCase
{
    const char* title;
    TWLEXT_CLIPBOARDCONTENT content;
    std::string expected;
};

TEST(DroppedURLTest, TheAddressComesFromTheFirstFormatThatHoldsOne)
{
    // Only an exact "URL=" key counts, and only the first: "url=lower" is skipped and "URL=second"
    // ignored. The last entry's path is 24 bytes long and keeps the zero byte and ".url" after
    // "page.html".
    linkFiles = {
        {"/home/ann/News.url",
         "[InternetShortcut]\r\n\r\nurl=lower\r\nURL=https://news.example/\r\nURL=second\r\n"},
        {"/home/ann/News.desktop", "[Desktop Entry]\nType=Link\nName=News\nURL=https://news.example/d\n"},
        {"/home/ann/NEWS.URL", "[InternetShortcut]\rURL=http://old.example/\r"},
        {"/home/ann/empty.url", "[InternetShortcut]\r\n"},
        {"/home/ann/page.html", "URL=https://not.a.link/"},
        {std::string("/home/ann/page.html\0.url", 24), "URL=https://not.a.link/"},
    };
    const std::string html = "Version:0.9\r\nStartHTML:0001\r\nSourceURL:https://shop.example/item\r\n<html>";
    // The URL format wins over HTML even when HTML is listed first. A URL ended by a zero byte is
    // cut there. An HTML SourceURL line counts only with a line end. Plain text is never read as
    // an address.
    const std::vector<DropCase> cases{
        {"a browser's address",
         {Format(TRELLIS_CF_URL, std::string("https://a.example/\0", 19))},
         "https://a.example/"},
        {"the address before the HTML",
         {Format(TRELLIS_CF_HTML, html), Format(TRELLIS_CF_URL, "https://a.example/")},
         "https://a.example/"},
        {"an HTML fragment's source", {Format(TRELLIS_CF_HTML, html)}, "https://shop.example/item"},
        {"a source line ended by LF",
         {Format(TRELLIS_CF_HTML, "SourceURL:https://b.example/\n<p>")},
         "https://b.example/"},
        {"a source line without an end", {Format(TRELLIS_CF_HTML, "SourceURL:https://b.example/")}, ""},
        {"an internet shortcut",
         {Format(TRELLIS_CF_FILENAME, "/home/ann/News.url")},
         "https://news.example/"},
        {"a desktop link", {Format(TRELLIS_CF_FILENAME, "/home/ann/News.desktop")}, "https://news.example/d"},
        {"a shortcut in capitals with CR line ends",
         {Format(TRELLIS_CF_FILENAME, "/home/ann/NEWS.URL")},
         "http://old.example/"},
        {"a shortcut without an address", {Format(TRELLIS_CF_FILENAME, "/home/ann/empty.url")}, ""},
        {"a shortcut that cannot be read", {Format(TRELLIS_CF_FILENAME, "/home/ann/gone.url")}, ""},
        {"a file that is no link", {Format(TRELLIS_CF_FILENAME, "/home/ann/page.html")}, ""},
        {"a file that is no link, named with a zero byte and a link's ending",
         {Format(TRELLIS_CF_FILENAME, std::string("/home/ann/page.html\0.url", 24))},
         ""},
        {"an address offered with a second line",
         {Format(TRELLIS_CF_URL, "https://a.example/\r\nURL=https://b.example/")},
         "https://a.example/"},
        {"an address offered after an empty line",
         {Format(TRELLIS_CF_URL, "\nhttps://a.example/"),
          Format(TRELLIS_CF_HTML, "SourceURL:https://b.example/\n")},
         "https://b.example/"},
        {"plain text", {Format(TRELLIS_CF_TEXT, "https://text.example/")}, ""},
    };
    // SCOPED_TRACE names the failing case, since all cases share one EXPECT_EQ.
    for (const DropCase& drop : cases) {
        SCOPED_TRACE(drop.title);
        EXPECT_EQ(kvr::FindDroppedURL(drop.content, &ReadFromMap), drop.expected);
    }
}

TEST(DroppedURLTest, LinkFilesAreReadUpToASizeNoLinkFileReaches)
{
    const kvr::test::TemporaryDirectory directory;
    const std::string link = directory.file("News.url");
    kvr::test::WriteFile(link, "[InternetShortcut]\r\nURL=https://news.example/\r\n");
    EXPECT_EQ(kvr::ReadLinkFile(link), "[InternetShortcut]\r\nURL=https://news.example/\r\n");

    const std::string huge = directory.file("huge.url");
    // Over 70000 bytes with a valid address first still gives nullopt, so the whole file is
    // refused rather than read in part.
    kvr::test::WriteFile(huge, "URL=https://news.example/\n" + std::string(70000, 'x'));
    EXPECT_EQ(kvr::ReadLinkFile(huge), std::nullopt);
    EXPECT_EQ(kvr::ReadLinkFile(directory.file("missing.url")), std::nullopt);
    // A directory path gives nullopt just as a missing file does.
    EXPECT_EQ(kvr::ReadLinkFile(directory.path().string()), std::nullopt) << "a directory";
}

} // namespace

// The rows of the file grabber's list, its list files, and what a drop or a paste means.

#include "ClipboardData.h"
#include "DropRules.h"
#include "LinkListFile.h"
#include "LinkListModel.h"
#include "support/TestSupport.h"

#include <QItemSelectionModel>
#include <gtest/gtest.h>

using namespace kvr::filegrabber;
using Urls = std::vector<std::string>;

namespace {

// Display text of one cell; the status and file type columns are derived text, so tests compare
// against what the list shows.
QString Cell(const CLinkListModel& model, int row, int column)
{
    return model.data(model.index(row, column), Qt::DisplayRole).toString();
}

TEST(LinkListTest, EachFileIsListedOnceAndFoundByItsUrl)
{
    CLinkListModel model;
    EXPECT_EQ(model.AddUrls({"http://h/A.html", "HTTP://H/A.html", "http://h/a.html", "http://h/A.html"}), 2);
    EXPECT_EQ(model.AddUrls({"http://H/a.html", "http://h/b.zip"}), 1);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.GetUrls(), (Urls{"http://h/A.html", "http://h/a.html", "http://h/b.zip"}));
    EXPECT_EQ(Cell(model, 2, CLinkListModel::FileTypeColumn), QStringLiteral("Archive ( ZIP )"));
    EXPECT_EQ(Cell(model, 2, CLinkListModel::StatusColumn), QStringLiteral("Pending"));

    // Reports find their row after rows before it went, and a deleted row's report is dropped.
    model.RemoveRowsAt({1, 0});
    // Rows were removed as {1, 0}, out of order; b.zip is now row 0. 512 of 2048 bytes is 25%, and
    // 1536 bytes/s is shown as 1536 / 1024 = 1.5 KB/s.
    EXPECT_TRUE(model.SetStatus("http://h/b.zip", DownloadStatus::Downloading, {512, 2048, 1536.0}));
    EXPECT_EQ(Cell(model, 0, CLinkListModel::StatusColumn), QStringLiteral("Downloading 25% (1.5 KB/s)"));
    // With no total there is no percentage, only the count: 3 << 20 = 3,145,728 bytes shows as 3.0
    // MB, and a speed of 0 is left out.
    EXPECT_TRUE(model.SetStatus("http://h/b.zip", DownloadStatus::Downloading, {3 << 20, std::nullopt, 0}));
    EXPECT_EQ(Cell(model, 0, CLinkListModel::StatusColumn), QStringLiteral("Downloading 3.0 MB"));
    // A.html's row was deleted, so its report finds no row and returns false.
    EXPECT_FALSE(model.SetStatus("http://h/A.html", DownloadStatus::Completed));
    // The deleted row no longer blocks the URL, so it can be added again.
    EXPECT_EQ(model.AddUrls({"http://h/a.html"}), 1);
}

TEST(LinkListTest, SortingOrdersByTheColumnThenTheUrlAndKeepsTheSelection)
{
    CLinkListModel model;
    model.AddUrls({"http://h/b.zip", "http://h/c.GIF", "http://h/A.zip", "http://h/a.gif"});
    QItemSelectionModel selection(&model);
    // Row 0 is b.zip; the checks below follow that row through each sort.
    selection.select(model.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    model.SetStatus("http://h/A.zip", DownloadStatus::Completed);

    // Archives sort before images; ties fall back to the URL, so A.zip precedes b.zip and a.gif
    // precedes c.GIF.
    model.sort(CLinkListModel::FileTypeColumn, Qt::AscendingOrder);
    EXPECT_EQ(model.GetUrls(),
              (Urls{"http://h/A.zip", "http://h/b.zip", "http://h/a.gif", "http://h/c.GIF"}));
    ASSERT_EQ(selection.selectedRows().size(), 1);
    EXPECT_EQ(model.GetUrl(selection.selectedRows().front().row()), "http://h/b.zip");

    // A.zip, the only Completed row, goes last; the tied Pending rows fall back to the URL, which
    // runs descending too.
    model.sort(CLinkListModel::StatusColumn, Qt::DescendingOrder);
    EXPECT_EQ(model.GetUrls(),
              (Urls{"http://h/c.GIF", "http://h/b.zip", "http://h/a.gif", "http://h/A.zip"}));
    // The URL order ignores case: a.gif comes before A.zip because "g" precedes "z", whereas a
    // case-sensitive order would put A.zip first.
    model.sort(CLinkListModel::UrlColumn, Qt::AscendingOrder);
    EXPECT_EQ(model.GetUrls(),
              (Urls{"http://h/a.gif", "http://h/A.zip", "http://h/b.zip", "http://h/c.GIF"}));
    // The index follows the rows.
    EXPECT_TRUE(model.SetStatus("http://h/c.GIF", DownloadStatus::Failed));
    // c.GIF is row 3 after the URL sort, so the report landed on its new row.
    EXPECT_EQ(model.GetStatus(3), DownloadStatus::Failed);
}

TEST(LinkListTest, ListFilesHoldOneUrlPerLine)
{
    const kvr::test::TemporaryDirectory directory;
    const std::string list = directory.file("links.txt");
    ASSERT_TRUE(SaveLinkList(list, {"http://h/a.zip", "http://h/b c.zip"}));
    // Each URL ends in CR LF, the last one included, and spaces inside a URL are kept.
    EXPECT_EQ(kvr::test::ReadFile(list), "http://h/a.zip\r\nhttp://h/b c.zip\r\n");

    kvr::test::WriteFile(list, "http://h/1.zip\r\n\r\n  http://h/2.zip  \nhttp://h/3.zip");
    // Loading takes both CR LF and bare LF, skips blank lines, trims the spaces around a URL and
    // keeps a last line with no line end.
    EXPECT_EQ(LoadLinkList(list), (Urls{"http://h/1.zip", "http://h/2.zip", "http://h/3.zip"}));

    // A missing file gives nullopt rather than an empty list.
    EXPECT_EQ(LoadLinkList(directory.file("missing.txt")), std::nullopt);
    // A plain file named "file" stands where a directory is needed, so the save cannot create its
    // target and returns false.
    kvr::test::WriteFile(directory.path() / "file", "");
    EXPECT_FALSE(SaveLinkList(directory.file("file/links.txt"), {"http://h/a.zip"}));
}

TWLEXT_CLIPBOARDDATA Format(const std::string& name, const QByteArray& data)
{
    // Registers the format name and bundles its id, the name and the raw bytes, in that order.
    return {Trellis_RegisterClipboardFormat(name), name, data};
}

TEST(LinkListTest, DropsOfAnAddressAreBrowsedAndPiecesOfPagesListed)
{
    const QByteArray windowsHtml =
        "Version:0.9\r\nStartHTML:000000105\r\nSourceURL:http://h/dir/page.html\r\n"
        "<html><body><a href=\"a.zip\">a</a></body></html>";
    // Firefox-style source: the page address, a newline, then the title, as UTF-16 code units
    // copied byte for byte.
    const std::u16string source = u"http://h/moz/page.html\nPage title";
    const QByteArray utf16(reinterpret_cast<const char*>(source.data()),
                           static_cast<qsizetype>(source.size() * sizeof(char16_t)));

    // A URL format beats the HTML also offered: the drop browses that address, with its trailing
    // CR LF removed.
    const DropAction address = InterpretDrop(
        {Format("text/html", "<a>"), Format("UniformResourceLocator", "http://h/page.html\r\n")});
    EXPECT_EQ(address.kind, DropAction::BrowsePage);
    EXPECT_EQ(address.address, "http://h/page.html");

    // Windows HTML clipboard data lists links, with SourceURL as the address relative links
    // resolve against.
    const DropAction windows = InterpretDrop({Format("HTML Format", windowsHtml)});
    EXPECT_EQ(windows.kind, DropAction::ListLinks);
    EXPECT_EQ(windows.address, "http://h/dir/page.html");
    // The HTML passed on starts at "<html>", without the header lines before it.
    EXPECT_EQ(windows.html.rfind("<html>", 0), 0U);

    const DropAction desktop =
        InterpretDrop({Format("text/html", "<a href=\"b.zip\">b</a>"), Format("text/x-moz-url-priv", utf16)});
    EXPECT_EQ(desktop.kind, DropAction::ListLinks);
    // Only the UTF-16 text before the newline is used as the address; the title is dropped.
    EXPECT_EQ(desktop.address, "http://h/moz/page.html");

    // Plain text carrying neither an address nor HTML is ignored.
    EXPECT_EQ(InterpretDrop({Format("text/plain", "just words")}).kind, DropAction::Ignore);
}

} // namespace

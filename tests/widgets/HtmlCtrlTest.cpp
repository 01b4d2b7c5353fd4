/*
 * Shows that the HTML view loads local pages and follows relative links in them, and refuses DLL
 * files and links. It also shows that pages meant for a new window go to the desktop browser
 * instead of the view. The tests write pages into a temporary directory, and OpenedUrls records
 * the addresses handed to the browser.
 */
#include "HtmlCtrl.h"

#include "support/GuiTestApplication.h"
#include "support/OpenedUrls.h"
#include "support/TestSupport.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

TEST(HtmlCtrlTest, ShowsLocalPagesFollowsLinksAndRefusesLibraries)
{
    kvr::test::TemporaryDirectory directory;
    kvr::test::WriteFile(directory.path() / "index.html",
                         "<html><body><p>Welcome</p><a href=\"next.html\">next</a></body></html>");
    kvr::test::WriteFile(directory.path() / "next.html", "<html><body><p>Second page</p></body></html>");
    CHtmlCtrl view;

    view.OpenURL(directory.file("index.html"), false);
    EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("Welcome")));

    // A relative link is resolved against the page shown, so next.html loads from the same
    // directory.
    Q_EMIT view.anchorClicked(QUrl(QStringLiteral("next.html")));
    EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("Second page")));

    kvr::test::WriteFile(directory.path() / "Setup.DLL", "MZ");
    // Both a file ending in .DLL in capitals and a link to a .dll with a query are refused. The
    // second page stays shown and its location is unchanged.
    view.OpenURL(directory.file("Setup.DLL"), false);
    Q_EMIT view.anchorClicked(QUrl(QStringLiteral("http://example.org/tools.dll?run=1")));
    EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("Second page")));
    EXPECT_EQ(view.GetLocation(), QUrl::fromLocalFile(QString::fromStdString(directory.file("next.html"))));
}

TEST(HtmlCtrlTest, ANewWindowIsTheDesktopBrowser)
{
    kvr::test::OpenedUrls opened;
    CHtmlCtrl view;
    view.OpenURL("https://example.org/offer", true);
    view.OpenURL("https://example.org/plugin.dll", true);
    // Only the address that is not a DLL reaches the desktop browser.
    EXPECT_EQ(opened.urls, QStringList{QStringLiteral("https://example.org/offer")});
    // The view itself loads nothing for new-window requests.
    EXPECT_TRUE(view.GetLocation().isEmpty());
}

} // namespace

/*
 * Tests CTrellisStaticEx, a text view that splits its text into words, lays them out in lines and
 * makes web addresses clickable. The static GetWordArray and IsWordHyperlink are checked on their
 * own. The layout tests show a real widget, wait for it to be exposed, then read the word
 * rectangles, lines and hyperlink flags from GetLayout. Clicks go to the viewport, and OpenedUrls
 * records what would be opened, so nothing reaches a browser.
 */
#include "TrellisStaticEx.h"

#include "support/DarkPalette.h"
#include "support/GuiTestApplication.h"
#include "support/OpenedUrls.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

using Words = std::vector<std::string>;

// Spaces, commas, semicolons and new lines each become one-character words, even when repeated,
// while the characters inside an address stay in its word; empty text gives no words.
TEST(TrellisStaticExTest, BreakCharactersAreWordsOfTheirOwn)
{
    EXPECT_EQ(CTrellisStaticEx::GetWordArray("See http://a.example/x, then;\nbye  now"),
              (Words{"See", " ", "http://a.example/x", ",", " ", "then", ";", "\n", "bye", " ", " ", "now"}));
    EXPECT_EQ(CTrellisStaticEx::GetWordArray(""), Words{});
    EXPECT_EQ(CTrellisStaticEx::GetWordArray(",,"), (Words{",", ","}));
}

TEST(TrellisStaticExTest, HyperlinkWordsBeginWithAWebPrefixInAnyCase)
{
    const std::vector<std::pair<std::string, bool>> cases{
        {"http://example.org/page", true},
        {"HTTP://EXAMPLE.ORG", true},
        {"https://example.org", true},
        {"Https://example.org", true},
        {"FTP.EXAMPLE.ORG", true},
        {"ftp.example.org/pub", true},
        {"www.example.org", false},
        {"example.org", false},
        {"ftp://example.org", false},
        {"see:http://example.org", false},
        {",", false},
        {"", false},
    };
    for (const auto& [word, link] : cases)
        EXPECT_EQ(CTrellisStaticEx::IsWordHyperlink(word), link) << word;
}

struct ShownStatic
{
    CTrellisStaticEx view;
    // The view is 120 high and width wide; waiting for exposure lets the layout exist before
    // GetLayout is read.
    ShownStatic(const std::string& text, int width)
    {
        view.resize(width, 120);
        view.SetWindowText(text);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    // Returns the first laid-out word with exactly that text, or null.
    const CTrellisStaticEx::WORD_LAYOUT* Find(const std::string& text) const
    {
        for (const auto& word : view.GetLayout()) {
            if (word.text == text)
                return &word;
        }
        return nullptr;
    }
};

TEST(TrellisStaticExTest, ACommaAfterALinkIsPlainTextAndNewLinesStartLines)
{
    ShownStatic shown("Go to http://example.org, now\nNext", 400);
    const auto* link = shown.Find("http://example.org");
    const auto* comma = shown.Find(",");
    const auto* next = shown.Find("Next");
    ASSERT_TRUE(link && comma && next);
    EXPECT_TRUE(link->hyperlink);
    EXPECT_FALSE(comma->hyperlink);
    EXPECT_EQ(comma->line, 0);
    EXPECT_EQ(next->line, 1);
    EXPECT_EQ(next->rect.left(), shown.Find("Go")->rect.left());
    EXPECT_EQ(shown.view.GetLineCount(), 2);
}

TEST(TrellisStaticExTest, WordsWrapAtTheWidthAndAnOverlongWordIsBrokenOverLines)
{
    // The 19-character prefix plus 80 letters make a 99-character address, wider than the
    // 150-pixel view.
    const std::string longLink = "http://example.org/" + std::string(80, 'a');
    ShownStatic shown("one two three four five six seven eight nine ten " + longLink, 150);
    const int viewportWidth = shown.view.viewport()->width();
    std::string rejoined;
    int lastLine = 0;
    for (const auto& word : shown.view.GetLayout()) {
        // Every piece, including each piece of the broken address, ends inside the viewport, and
        // the pieces flagged as links rejoin in order to the whole address.
        EXPECT_LE(word.rect.right(), viewportWidth) << word.text;
        if (word.hyperlink)
            rejoined += word.text;
        lastLine = word.line;
    }
    EXPECT_EQ(rejoined, longLink);
    EXPECT_GE(lastLine, 3);
    EXPECT_EQ(shown.view.GetLineCount(), lastLine + 1);
}

TEST(TrellisStaticExTest, ClickingALinkOpensItWholeAndTheCursorShowsAHandOnlyOverLinks)
{
    kvr::test::OpenedUrls opened;
    const std::string longLink = "https://example.org/" + std::string(60, 'b');
    ShownStatic shown("Plain words and ftp.example.org " + longLink, 200);
    QWidget* viewport = shown.view.viewport();

    const auto* plain = shown.Find("Plain");
    ASSERT_NE(plain, nullptr);
    QTest::mouseMove(viewport, plain->rect.center());
    EXPECT_EQ(viewport->cursor().shape(), Qt::ArrowCursor);
    // A click on plain text must open nothing, as the final list shows.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, plain->rect.center());

    const auto* ftp = shown.Find("ftp.example.org");
    ASSERT_NE(ftp, nullptr);
    QTest::mouseMove(viewport, ftp->rect.center());
    EXPECT_EQ(viewport->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, ftp->rect.center());

    // The last piece of the link broken over lines still opens the whole address.
    const auto& last = shown.view.GetLayout().back();
    ASSERT_TRUE(last.hyperlink);
    ASSERT_GT(last.line, 0);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, last.rect.center());

    EXPECT_EQ(opened.urls,
              (QStringList{QStringLiteral("ftp://ftp.example.org"), QString::fromStdString(longLink)}));
}

// Under a dark theme the text stands on the theme's dark background and links take the theme's
// link colour: a fixed blue on it could not be read.
TEST(TrellisStaticExTest, DarkThemePaintsOnItsBaseWithItsTextAndLinkColours)
{
    const QPalette dark = kvr::test::DarkPalette();
    ShownStatic shown("read http://example.org", 300);
    shown.view.setPalette(dark);
    const QImage image = shown.view.viewport()->grab().toImage();

    // Gathers every distinct pixel colour inside rect, edges included.
    const auto colorsIn = [&image](const QRect& rect) {
        std::set<QRgb> colors;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                colors.insert(image.pixel(x, y));
        return colors;
    };
    const auto* link = shown.Find("http://example.org");
    const auto* text = shown.Find("read");
    ASSERT_TRUE(link && text);
    // A pixel just inside the bottom right corner shows the theme's Base colour.
    EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() - 2), dark.color(QPalette::Base));
    EXPECT_TRUE(colorsIn(link->rect).count(dark.color(QPalette::Link).rgb()));
    EXPECT_TRUE(colorsIn(text->rect).count(dark.color(QPalette::Text).rgb()));
    EXPECT_FALSE(colorsIn(link->rect).count(QColor(Qt::blue).rgb()));
}

} // namespace

/*
 * Tests CTrellisToolTipCtrl, which keeps one tool per widget with a title, a text and a display
 * time in seconds, and shows the tip after the mouse rests. The fixture puts two tools side by
 * side, with a gap between them, and the control in one window. The tests drive the control's
 * named show and hide timers directly by emitting their timeout signals instead of waiting.
 */
#include "TrellisToolTipCtrl.h"

#include "support/GuiTestApplication.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

class TrellisToolTipCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(300, 100);
        first.setGeometry(10, 10, 100, 40);
        second.setGeometry(150, 10, 100, 40);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Finds the control's child timer by object name; null when there is none.
    QTimer* Timer(const char* name) { return tip.findChild<QTimer*>(QString::fromLatin1(name)); }

    // Moves the mouse onto the middle of tool.
    static void HoverOver(QWidget& tool)
    {
        // Moves the real cursor too, so QCursor::pos agrees with the synthetic move event.
        QCursor::setPos(tool.mapToGlobal(tool.rect().center()));
        QTest::mouseMove(&tool, tool.rect().center());
    }

    // Lets the show timer run out now.
    void ShowTimerFires() { QMetaObject::invokeMethod(Timer("showTimer"), "timeout"); }

    QWidget window;
    QWidget first{&window};
    QWidget second{&window};
    CTrellisToolTipCtrl tip{&window};
};

TEST_F(TrellisToolTipCtrlTest, ASecondToolForTheSameWindowIsRefusedAndTheFirstKept)
{
    // Titles and texts are bytes, kept as they were given even when they are not UTF-8.
    EXPECT_TRUE(tip.AddTool(&first, "Caf\xE9", "Keeps the window on top \xFF", 5));
    // A widget that already holds a tool is refused, and its first title, text and seconds stay.
    EXPECT_FALSE(tip.AddTool(&first, "Other", "other", 1));
    std::string title;
    std::string text;
    int seconds = 0;
    ASSERT_TRUE(tip.GetTool(&first, title, text, seconds));
    EXPECT_EQ(title, "Caf\xE9");
    EXPECT_EQ(text, "Keeps the window on top \xFF");
    EXPECT_EQ(seconds, 5);

    EXPECT_TRUE(tip.DelTool(&first));
    // Deleting twice fails the second time, and once deleted the widget accepts a new tool.
    EXPECT_FALSE(tip.DelTool(&first));
    EXPECT_TRUE(tip.AddTool(&first, "Other", "other", 1));
}

TEST_F(TrellisToolTipCtrlTest, RestingShowsAfterTwoSecondsTheNextToolAfterOneAndTheDisplayTimeHides)
{
    ASSERT_TRUE(tip.AddTool(&first, "First", "one", 3));
    ASSERT_TRUE(tip.AddTool(&second, "Second", "two", 7));

    HoverOver(first);
    ASSERT_TRUE(Timer("showTimer")->isActive());
    EXPECT_EQ(Timer("showTimer")->interval(), CTrellisToolTipCtrl::FIRST_SHOW_DELAY);
    EXPECT_FALSE(tip.IsToolTipActive());
    ShowTimerFires();
    EXPECT_TRUE(tip.IsToolTipActive());
    // The hide timer runs for the tool's seconds: 3 gives 3000 milliseconds, and 7 below gives
    // 7000.
    EXPECT_EQ(Timer("hideTimer")->interval(), 3000);

    HoverOver(second);
    // Moving on to another tool while a tip is shown waits only NEXT_SHOW_DELAY.
    EXPECT_EQ(Timer("showTimer")->interval(), CTrellisToolTipCtrl::NEXT_SHOW_DELAY);
    ShowTimerFires();
    EXPECT_TRUE(tip.IsToolTipActive());
    EXPECT_EQ(Timer("hideTimer")->interval(), 7000);

    QMetaObject::invokeMethod(Timer("hideTimer"), "timeout");
    EXPECT_FALSE(tip.IsToolTipActive());
}

TEST_F(TrellisToolTipCtrlTest, KeysButtonsMovesAndTheMouseOverNoToolHideTheTip)
{
    ASSERT_TRUE(tip.AddTool(&first, "First", "one", 30));
    const std::vector<std::pair<const char*, std::function<void()>>> hiders{
        {"key", [this] { QTest::keyClick(&first, Qt::Key_A); }},
        {"button", [this] { QTest::mouseClick(&first, Qt::LeftButton); }},
        {"window moved", [this] { first.move(first.pos() + QPoint(1, 0)); }},
        {"mouse over no tool", [this] { QTest::mouseMove(&window, QPoint(130, 80)); }},
    };
    for (const auto& [name, hide] : hiders) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(tip.PopUpTool(&first));
        EXPECT_TRUE(tip.IsToolTipActive());
        hide();
        EXPECT_FALSE(tip.IsToolTipActive());
    }
    // A tip that was waiting to show does not show once the mouse is over no tool.
    HoverOver(first);
    QTest::mouseMove(&window, QPoint(130, 80));
    EXPECT_FALSE(Timer("showTimer")->isActive());
}

} // namespace

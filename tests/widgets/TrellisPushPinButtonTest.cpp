/*
 * Checks that CTrellisPushPinButton acts as a toggle whose icon follows its check state. A click
 * over the button flips the state and swaps between the pinned and released icons. A press dragged
 * off the button and released elsewhere leaves the state as it was, and SetCheck changes both the
 * state and the icon.
 */
#include "TrellisPushPinButton.h"

#include "TrellisIcons.h"
#include "support/GuiTestApplication.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

// QIcon has no equality, so icons are compared by their 16 by 16 renderings.
QImage Picture(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage();
}

TEST(TrellisPushPinButtonTest, ReleaseOverTheButtonTogglesThePinAndReleaseElsewhereDoesNot)
{
    QWidget window;
    window.resize(200, 100);
    CTrellisPushPinButton pin(&window);
    pin.setGeometry(10, 10, 40, 28);
    pin.Init();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage pinned = Picture(Trellis_LoadIcon(TRELLIS_BITMAP_PUSHPIN_PINNED));
    const QImage released = Picture(Trellis_LoadIcon(TRELLIS_BITMAP_PUSHPIN_RELEASED));
    EXPECT_FALSE(pin.GetCheck());
    EXPECT_EQ(Picture(pin.icon()), released);

    QTest::mouseClick(&pin, Qt::LeftButton);
    EXPECT_TRUE(pin.GetCheck());
    EXPECT_EQ(Picture(pin.icon()), pinned);

    QTest::mousePress(&pin, Qt::LeftButton);
    QTest::mouseMove(&pin, QPoint(150, 80));
    QTest::mouseRelease(&pin, Qt::LeftButton, {}, QPoint(150, 80));
    EXPECT_TRUE(pin.GetCheck());

    pin.SetCheck(false);
    EXPECT_FALSE(pin.isChecked());
    EXPECT_EQ(Picture(pin.icon()), released);
}

} // namespace

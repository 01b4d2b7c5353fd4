#include "TrellisButton.h"

#include "support/GuiTestApplication.h"

#include <QImage>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

TEST(TrellisButtonTest, FaceGradientRunsFromWhiteToTheBaseGreyAndTurnsWhenPressed)
{
    struct Case
    {
        int row;
        bool pressed;
        bool mouseOver;
        QColor expected;
    };
    const Case cases[] = {
        {0, false, false, QColor(255, 255, 255)},  // raised: light at the top
        {19, false, false, QColor(195, 195, 205)}, // ... base grey at the bottom, blue 10 higher
        {0, true, false, QColor(192, 192, 202)},   // pressed: base grey at the top
        {19, true, false, QColor(251, 251, 255)},  // ... blue capped at 255
        {19, false, true, QColor(212, 212, 222)},  // the mouse over it lifts the base to 210
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CTrellisButton::FaceRowColor(c.row, 20, c.pressed, c.mouseOver), c.expected)
            << "row " << c.row << " pressed " << c.pressed << " over " << c.mouseOver;
    }
}

TEST(TrellisButtonTest, FrameIsLightAtTopLeftWhenRaisedAndDarkWhenPressed)
{
    CTrellisButton button(QIcon(), QStringLiteral("Close"));
    button.resize(80, 24);
    const QColor light(0xC0, 0xC0, 0xC0);
    const QColor dark(0x80, 0x80, 0x80);

    QImage raised = button.grab().toImage();
    EXPECT_EQ(raised.pixelColor(0, 10), light);
    EXPECT_EQ(raised.pixelColor(40, 0), light);
    EXPECT_EQ(raised.pixelColor(79, 10), dark);
    EXPECT_EQ(raised.pixelColor(40, 23), dark);

    button.setDown(true);
    QImage pressed = button.grab().toImage();
    EXPECT_EQ(pressed.pixelColor(0, 10), dark);
    EXPECT_EQ(pressed.pixelColor(79, 10), light);
}

TEST(TrellisButtonTest, TextStaysDarkOnTheLightFaceUnderADarkThemesPalette)
{
    CTrellisButton button(QIcon(), QStringLiteral("MMMM"));
    button.resize(80, 24);
    QPalette dark = button.palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        dark.setColor(group, QPalette::ButtonText, QColor(240, 240, 240));
    button.setPalette(dark);

    const auto darkestInText = [&button] {
        const QImage image = button.grab().toImage();
        int darkest = 255;
        for (int y = 4; y < 20; ++y) {
            for (int x = 20; x < 60; ++x)
                darkest = std::min(darkest, image.pixelColor(x, y).lightness());
        }
        return darkest;
    };
    EXPECT_LT(darkestInText(), 60);
    button.setEnabled(false);
    EXPECT_LT(darkestInText(), 150);
}

} // namespace

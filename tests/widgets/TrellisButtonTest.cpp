/*
 * Checks how CTrellisButton paints in the application palette and in a dark one. The face colour
 * of each row, computed by the static FaceRowColor, must keep the button text readable and shade
 * the right way for the raised, pressed and hovered states. A grabbed button must draw its frame
 * edges in the palette's Midlight and Dark colours. Luminance and Contrast follow the WCAG 2
 * formulas, so the 4.5 threshold is the guideline's minimum for normal text.
 */
#include "TrellisButton.h"

#include "support/DarkPalette.h"
#include "support/GuiTestApplication.h"

#include <QImage>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

// The relative luminance and contrast ratio of the accessibility guidelines (WCAG 2).
double Luminance(const QColor& color)
{
    const auto channel = [](double value) {
        // Linearises an sRGB channel in the range 0 to 1; values at or below the cutoff lie on the
        // straight-line part of the curve.
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    // The ratio runs from 1 for equal colours to 21 for black on white. For example, white against
    // a face of luminance 0.2 gives 1.05 / 0.25 = 4.2, which fails the 4.5 minimum.
    return (lighter + 0.05) / (darker + 0.05);
}

struct Theme
{
    const char* name;
    QPalette palette;
};

// The application's own palette, and the one a dark desktop theme gives.
std::vector<Theme> Themes()
{
    return {{"light", QApplication::palette()}, {"dark", kvr::test::DarkPalette()}};
}

TEST(TrellisButtonTest, TextReadsOnEveryRowOfTheFaceInLightAndDarkThemes)
{
    for (const Theme& theme : Themes()) {
        const QColor text = theme.palette.color(QPalette::ButtonText);
        for (const bool pressed : {false, true}) {
            for (const bool mouseOver : {false, true}) {
                // Covers every row of a 24-pixel face in each of the four combinations of pressed
                // and hovered.
                for (int row = 0; row < 24; ++row) {
                    const QColor face =
                        CTrellisButton::FaceRowColor(theme.palette, row, 24, pressed, mouseOver);
                    EXPECT_GE(Contrast(text, face), 4.5)
                        << theme.name << " row " << row << " pressed " << pressed << " over " << mouseOver;
                }
            }
        }
    }
}

TEST(TrellisButtonTest, FaceIsLitAtTheTopWhenRaisedAtTheBottomWhenPressedAndLiftedUnderTheMouse)
{
    for (const Theme& theme : Themes()) {
        const auto luminance = [&theme](int row, bool pressed, bool mouseOver) {
            return Luminance(CTrellisButton::FaceRowColor(theme.palette, row, 20, pressed, mouseOver));
        };
        // When raised, the top row is brighter than the bottom; when pressed, it is the reverse;
        // when hovered, the bottom row is brighter than when it is not.
        EXPECT_GT(luminance(0, false, false), luminance(19, false, false)) << theme.name;
        EXPECT_LT(luminance(0, true, false), luminance(19, true, false)) << theme.name;
        EXPECT_GT(luminance(19, false, true), luminance(19, false, false)) << theme.name;
    }
}

TEST(TrellisButtonTest, FrameIsLightAtTopLeftWhenRaisedAndDarkWhenPressed)
{
    for (const Theme& theme : Themes()) {
        CTrellisButton button(QIcon(), QStringLiteral("Close"));
        button.setPalette(theme.palette);
        button.resize(80, 24);
        const QRgb light = theme.palette.color(QPalette::Midlight).rgb();
        const QRgb dark = theme.palette.color(QPalette::Dark).rgb();

        // The sampled pixels lie on the outermost edges of the 80 by 24 button: left and top in
        // the light colour and right and bottom in the dark one while raised.
        const QImage raised = button.grab().toImage();
        EXPECT_EQ(raised.pixel(0, 10), light) << theme.name;
        EXPECT_EQ(raised.pixel(40, 0), light) << theme.name;
        EXPECT_EQ(raised.pixel(79, 10), dark) << theme.name;
        EXPECT_EQ(raised.pixel(40, 23), dark) << theme.name;

        button.setDown(true);
        const QImage pressed = button.grab().toImage();
        EXPECT_EQ(pressed.pixel(0, 10), dark) << theme.name;
        EXPECT_EQ(pressed.pixel(79, 10), light) << theme.name;
    }
}

} // namespace

/*
 * Checks FitRectToDesktop, which moves a stored window rectangle back onto a desktop rectangle or,
 * when no desktop is known, only clamps its negative edges. Each parameterised case passes a
 * stored rectangle and a 1024 by 768 desktop and compares the result with the expected rectangle.
 */
#include "settings/SettingRules.h"

#include <gtest/gtest.h>

namespace {

using kvr::settings::FitRectToDesktop;

// A window rectangle given by its edges, right and bottom exclusive.
QRect Edges(int left, int top, int right, int bottom)
{
    // Turns exclusive edges into a size, so Edges(1500, 100, 1900, 400) gives QRect(1500, 100,
    // 400, 300).
    return {left, top, right - left, bottom - top};
}

struct FitCase
{
    const char* what;
    QRect stored;
    QRect expected;
};

class FitRectToDesktopTest : public testing::TestWithParam<FitCase>
{};

// A window past the right edge is moved so it starts one width before the desktop's right edge but
// ends one short of it: 1500..1900 becomes 624..1023, since 1024 minus 400 is 624.
TEST_P(FitRectToDesktopTest, FitsOnA1024By768Desktop)
{
    EXPECT_EQ(FitRectToDesktop(GetParam().stored, Edges(0, 0, 1024, 768)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, FitRectToDesktopTest,
    testing::Values(FitCase{"beyond the right edge", Edges(1500, 100, 1900, 400), Edges(624, 100, 1023, 400)},
                    FitCase{"beyond the bottom edge", Edges(100, 700, 300, 900), Edges(100, 568, 300, 767)},
                    FitCase{"beyond both edges", Edges(1000, 700, 1200, 800), Edges(824, 668, 1023, 767)},
                    FitCase{"ending on the edges", Edges(824, 568, 1024, 768), Edges(824, 568, 1024, 768)},
                    FitCase{"inside", Edges(10, 20, 500, 400), Edges(10, 20, 500, 400)},
                    FitCase{"never stored", Edges(0, 0, 0, 0), Edges(0, 0, 0, 0)},
                    FitCase{"above and left of the desktop", Edges(-40, -30, 200, 100),
                            Edges(0, 0, 200, 100)},
                    FitCase{"wider than the desktop", Edges(-10, 0, 1100, 300), Edges(0, 0, 1023, 300)}),
    [](const testing::TestParamInfo<FitCase>& caseInfo) {
        // gtest accepts only letters, digits and underscores in parameter names, so the spaces in
        // each description become underscores.
        std::string name = caseInfo.param.what;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

TEST(FitRectToDesktopTest, UnknownDesktopOnlyClampsNegativeEdges)
{
    EXPECT_EQ(FitRectToDesktop(Edges(5000, 4000, 5400, 4300), std::nullopt), Edges(5000, 4000, 5400, 4300));
    EXPECT_EQ(FitRectToDesktop(Edges(-5, -6, 100, 200), std::nullopt), Edges(0, 0, 100, 200));
}

TEST(FitRectToDesktopTest, DesktopRightAndBottomAreItsOriginPlusItsSize)
{
    // The desktop starts at x 1024, so its right edge is 1024 + 1024 = 2048, and a 400-wide window
    // past it lands at 1648..2047.
    EXPECT_EQ(FitRectToDesktop(Edges(1900, 100, 2300, 400), Edges(1024, 0, 2048, 768)),
              Edges(1648, 100, 2047, 400));
}

} // namespace

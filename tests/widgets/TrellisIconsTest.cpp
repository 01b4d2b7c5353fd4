/*
 * Checks that Trellis_LoadIcon renders a visible picture for each listed bitmap number and returns
 * a null icon and an empty resource path for a number not in the list. It also checks that only
 * the exact magenta colour becomes transparent when converted.
 */
#include "TrellisIcons.h"

#include "support/GuiTestApplication.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

TEST(TrellisIconsTest, EveryBitmapNumberHasARenderedIconAndOthersNone)
{
    for (const int bitmap : {3003, 3101, 3102, 3104, 3105, 6051, 6052, 6055, 6056, 6085, 6086, 6087, 6088,
                             6089, 6090, 7254, 7256, 7257, 8051, 8052, 8053}) {
        const QIcon icon = Trellis_LoadIcon(bitmap);
        ASSERT_FALSE(icon.isNull()) << bitmap;
        const QImage image = icon.pixmap(16, 16).toImage();
        EXPECT_EQ(image.size(), QSize(16, 16)) << bitmap;
        // A picture was drawn, not an empty square.
        int drawn = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                drawn += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
        }
        // More than 32 of the 256 pixels must have some opacity, so an empty or nearly empty image
        // fails.
        EXPECT_GT(drawn, 32) << bitmap;
    }
    EXPECT_TRUE(Trellis_LoadIcon(6000).isNull());
    EXPECT_TRUE(Trellis_IconResourcePath(6000).empty());
}

TEST(TrellisIconsTest, OnlyExactMagentaBecomesTransparent)
{
    QImage image(3, 1, QImage::Format_RGB32);
    image.setPixelColor(0, 0, QColor(0xFF, 0x00, 0xFF));
    // A colour one step off in red must stay fully opaque and unchanged.
    image.setPixelColor(1, 0, QColor(0xFE, 0x00, 0xFF));
    image.setPixelColor(2, 0, QColor(0x10, 0x20, 0x30));

    const QImage result = Trellis_MakeMagentaTransparent(image).toImage();

    EXPECT_EQ(result.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(result.pixelColor(1, 0), QColor(0xFE, 0x00, 0xFF));
    EXPECT_EQ(result.pixelColor(2, 0), QColor(0x10, 0x20, 0x30));
}

} // namespace

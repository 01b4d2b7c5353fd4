/*
 * Saves a 24 by 10 BMP to a temporary directory next to a text file that also has a .bmp name,
 * then loads both through CTrellisBitmap. A failed load, whether of a file that is not a picture
 * or of a missing one, returns false and keeps the earlier picture's size.
 */
#include "TrellisBitmap.h"

#include "support/GuiTestApplication.h"
#include "support/TestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

TEST(TrellisBitmapTest, LoadsAPictureWithItsSizeAndRefusesOtherFiles)
{
    kvr::test::TemporaryDirectory directory;
    const std::string picture = (directory.path() / "category.bmp").string();
    QImage image(24, 10, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    ASSERT_TRUE(image.save(QString::fromStdString(picture), "BMP"));
    const std::string text = (directory.path() / "notes.bmp").string();
    kvr::test::WriteFile(text, "not a picture");

    CTrellisBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromFile(picture));
    EXPECT_EQ(bitmap.GetWidth(), 24);
    EXPECT_EQ(bitmap.GetHeight(), 10);

    EXPECT_FALSE(bitmap.LoadFromFile(text));
    EXPECT_FALSE(bitmap.LoadFromFile((directory.path() / "missing.bmp").string()));
    EXPECT_EQ(bitmap.GetWidth(), 24);
}

} // namespace

// Saving buffers as text, HTML, sound and picture files, with the fixtures that break a writer
// trusting the data: a 2 × 2 picture, a picture with a 124-byte header, HTML offsets past the end.

#include "BufferSaving.h"

#include "ClipboardFormats.h"
#include "ClipboardTestData.h"
#include "SaveChoices.h"
#include "support/GuiTestApplication.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

using kvr::test::Bytes;

TEST(BufferSavingTest, TheHtmlDocumentIsCutAtOffsetsThatLieInsideTheData)
{
    // A header of 97 bytes before the document, as Windows programs write it.
    const std::string header =
        "Version:0.9\r\nStartHTML:00000097\r\nEndHTML:00000125\r\nStartFragment:00000000\r\n"
        "EndFragment:00000000\r\n";
    ASSERT_EQ(header.size(), 97u);
    const std::string document = "<html><body>Hi</body></html>";
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {header + document, document},
        {header + document + std::string(1, '\0') + "after the end", document},
        // Without EndHTML the document runs to the end of the data.
        {"Version:0.9\r\nStartHTML:00000033\r\n<p>x</p>", "<p>x</p>"},
        // No header: the data is the document, even when it speaks of the header's fields.
        {"<p>StartHTML:00000005</p>", "<p>StartHTML:00000005</p>"},
        {document, document},
        // Offsets outside the data, or in the wrong order, or missing their digits: nothing.
        {"Version:0.9\r\nStartHTML:00000900\r\n<p>x</p>", std::nullopt},
        {"Version:0.9\r\nStartHTML:00000010\r\nEndHTML:00000900\r\n<p>x</p>", std::nullopt},
        {"Version:0.9\r\nStartHTML:00000040\r\nEndHTML:00000030\r\n<p>x</p>", std::nullopt},
        {"Version:0.9\r\nStartHTML:\r\n<p>x</p>", std::nullopt},
        {"Version:0.9\r\nStartHTML:99999999999999999999999\r\n<p>x</p>", std::nullopt},
    };
    for (const auto& [data, expected] : cases) {
        const std::optional<std::string_view> cut = HtmlDocument(data);
        EXPECT_EQ(cut ? std::optional<std::string>(*cut) : std::nullopt, expected) << data;
    }
}

class BufferSavingFileTest : public testing::Test
{
protected:
    std::string Path(const char* name) const { return directory.file(name); }

    kvr::test::TemporaryDirectory directory;
};

TEST_F(BufferSavingFileTest, TextHtmlAndSoundAreWrittenAsTheyAreWithoutATerminatingZero)
{
    const QByteArray wave = Bytes(std::string_view("RIFF\x04\0\0\0WAVE", 12));
    const CCopyholtBuffer buffer({{TRELLIS_CF_TEXT, "text/plain", Bytes("line one\nline two")},
                                  {TRELLIS_CF_HTML, "text/html", Bytes("<p>line one</p>")},
                                  {TRELLIS_CF_WAVE, "audio/wav", wave}});

    EXPECT_EQ(SaveBuffer(buffer, COPYHOLT_SAVEKIND::TEXT, Path("a.txt")), COPYHOLT_SAVERESULT::SAVED);
    EXPECT_EQ(SaveBuffer(buffer, COPYHOLT_SAVEKIND::HTML, Path("a.html")), COPYHOLT_SAVERESULT::SAVED);
    EXPECT_EQ(SaveBuffer(buffer, COPYHOLT_SAVEKIND::SOUND, Path("a.wav")), COPYHOLT_SAVERESULT::SAVED);

    EXPECT_EQ(kvr::test::ReadFile(Path("a.txt")), "line one\nline two");
    EXPECT_EQ(kvr::test::ReadFile(Path("a.html")), "<p>line one</p>");
    EXPECT_EQ(kvr::test::ReadFile(Path("a.wav")), wave.toStdString());
    EXPECT_EQ(SaveBuffer(buffer, COPYHOLT_SAVEKIND::IMAGE, Path("a.bmp")), COPYHOLT_SAVERESULT::UNSUPPORTED);
}

TEST_F(BufferSavingFileTest, PicturesAreWrittenAsBitmapOrPngWithEveryPixelInItsPlace)
{
    const QImage picture = kvr::test::FourColours();
    const std::pair<const char*, QByteArray> sources[] = {
        {"a 2 x 2 picture", kvr::test::Png(picture)},
        // What the clipboard keeps of a picture with a 124-byte header and top-down rows.
        {"a picture with a 124-byte header",
         KeepBufferFormats({{Trellis_RegisterClipboardFormat("image/bmp"), "image/bmp",
                             kvr::test::BmpWithLongHeader(picture)}})
             .at(0)
             .data},
    };
    for (const auto& [name, png] : sources) {
        SCOPED_TRACE(name);
        const CCopyholtBuffer buffer({{TRELLIS_CF_BITMAP, "image/png", png}});

        ASSERT_EQ(SaveBuffer(buffer, COPYHOLT_SAVEKIND::IMAGE, Path("picture.bmp")),
                  COPYHOLT_SAVERESULT::SAVED);
        ASSERT_EQ(SaveBuffer(buffer, COPYHOLT_SAVEKIND::IMAGE, Path("picture.PNG")),
                  COPYHOLT_SAVERESULT::SAVED);

        QImageReader bitmap(QString::fromStdString(Path("picture.bmp")));
        EXPECT_EQ(bitmap.format(), "bmp");
        EXPECT_TRUE(kvr::test::SamePixels(bitmap.read(), picture));
        // A PNG keeps its own bytes.
        EXPECT_EQ(kvr::test::ReadFile(Path("picture.PNG")), png.toStdString());
    }
}

// Frees blocks of memory of that size with a pattern in them, where the next allocations of that
// size are likely to be placed: a picture whose pixels are left unset then shows the pattern.
void LeaveFreedMemory(std::size_t size)
{
    [[maybe_unused]] const std::vector<std::string> blocks(8, std::string(size, '\x5a'));
}

TEST_F(BufferSavingFileTest, ABitmapCutShortIsKeptAndSavedWithItsMissingRowsBlack)
{
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(qRgb(200, 100, 50));
    for (int y = 0; y < picture.height(); ++y)
        picture.setPixel(0, y, qRgb(y * 4, 255 - y * 4, 128));
    QByteArray bitmap;
    QBuffer target(&bitmap);
    target.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&target, "BMP"));
    // Rows are stored from the bottom up: the cut keeps the lower half.
    const int rowSize = 64 * 3;
    bitmap.chop(32 * rowSize);
    QImage expected = picture;
    for (int y = 0; y < 32; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(expected.scanLine(y)), 64, qRgb(0, 0, 0));

    LeaveFreedMemory(picture.sizeInBytes());
    const TWLEXT_CLIPBOARDCONTENT kept =
        KeepBufferFormats({{Trellis_RegisterClipboardFormat("image/bmp"), "image/bmp", bitmap}});
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_TRUE(kvr::test::SamePixels(QImage::fromData(kept[0].data, "PNG"), expected));

    const CCopyholtBuffer buffer({{TRELLIS_CF_BITMAP, "image/bmp", bitmap}});
    LeaveFreedMemory(picture.sizeInBytes());
    ASSERT_EQ(SaveBuffer(buffer, COPYHOLT_SAVEKIND::IMAGE, Path("cut.bmp")), COPYHOLT_SAVERESULT::SAVED);
    EXPECT_TRUE(kvr::test::SamePixels(QImage(QString::fromStdString(Path("cut.bmp"))), expected));
}

TEST_F(BufferSavingFileTest, AFailedSaveLeavesTheFileAsItWas)
{
    kvr::test::WriteFile(Path("kept.html"), "old");
    kvr::test::WriteFile(Path("kept.bmp"), "old");
    const CCopyholtBuffer badHtml(
        {{TRELLIS_CF_HTML, "text/html", Bytes("Version:1.0\r\nStartHTML:00000999\r\n<p/>")}});
    const CCopyholtBuffer badPicture({{TRELLIS_CF_BITMAP, "image/png", Bytes("\x89PNG\r\n\x1a\n broken")}});
    const CCopyholtBuffer text = kvr::test::TextBuffer("new");
    const std::atomic<bool> cancelled = true;

    EXPECT_EQ(SaveBuffer(badHtml, COPYHOLT_SAVEKIND::HTML, Path("kept.html")),
              COPYHOLT_SAVERESULT::UNSUPPORTED);
    EXPECT_EQ(SaveBuffer(badPicture, COPYHOLT_SAVEKIND::IMAGE, Path("kept.bmp")),
              COPYHOLT_SAVERESULT::UNSUPPORTED);
    EXPECT_EQ(SaveBuffer(text, COPYHOLT_SAVEKIND::TEXT, Path("kept.html") + "/inside.txt"),
              COPYHOLT_SAVERESULT::FAILED);
    EXPECT_EQ(SaveBuffer(text, COPYHOLT_SAVEKIND::TEXT, Path("kept.html"), &cancelled),
              COPYHOLT_SAVERESULT::CANCELLED);
    {
        const kvr::test::ScopedFileSizeLimit fullDisk(2);
        EXPECT_EQ(SaveBuffer(text, COPYHOLT_SAVEKIND::TEXT, Path("kept.bmp")), COPYHOLT_SAVERESULT::FAILED);
    }

    EXPECT_EQ(kvr::test::ReadFile(Path("kept.html")), "old");
    EXPECT_EQ(kvr::test::ReadFile(Path("kept.bmp")), "old");
}

TEST(SaveChoicesTest, TheFilterTextsBecomeTheFileDialogsTypes)
{
    EXPECT_EQ(NameFilters(SaveChoiceFor(COPYHOLT_SAVEKIND::HTML).filter),
              (QStringList{QStringLiteral("HTML (*.html *.htm)"), QStringLiteral("All Files (*.*)")}));
    EXPECT_EQ(NameFilters(SaveChoiceFor(COPYHOLT_SAVEKIND::IMAGE).filter),
              (QStringList{QStringLiteral("Bitmap (*.bmp)"), QStringLiteral("PNG (*.png)"),
                           QStringLiteral("All Files (*.*)")}));
    EXPECT_EQ(NameFilterExtension(QStringLiteral("PNG (*.png)")), QStringLiteral("png"));
    EXPECT_EQ(NameFilterExtension(QStringLiteral("HTML (*.html *.htm)")), QStringLiteral("html"));
    EXPECT_EQ(NameFilterExtension(QStringLiteral("All Files (*)")), QString());
}

} // namespace

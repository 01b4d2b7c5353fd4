// Which formats a buffer keeps and how a clipboard content is taken: one picture format, our own
// mark and the password hint.

#include "ClipboardFormats.h"

#include "ClipboardTestData.h"
#include "support/GuiTestApplication.h"

#include <QMimeData>
#include <gtest/gtest.h>

namespace {

const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

using kvr::test::Bytes;

std::vector<std::uint16_t> Formats(const TWLEXT_CLIPBOARDCONTENT& content)
{
    std::vector<std::uint16_t> formats;
    for (const TWLEXT_CLIPBOARDDATA& record : content)
        formats.push_back(record.format);
    return formats;
}

TEST(ClipboardFormatsTest, OnlyTheKeptFormatsAreReadWithOnePicture)
{
    using Types = std::vector<const char*>;
    const std::pair<Types, Types> cases[] = {
        // A picture owner offers many encodings; PNG is taken and nothing else.
        {{"image/bmp", "image/jpeg", "image/png", "image/tiff", "application/x-qt-image"}, {"image/png"}},
        // Without PNG, the first picture type Qt reads, not Qt's own conversion.
        {{"image/x-unknown", "image/bmp", "image/jpeg", "application/x-qt-image"}, {"image/bmp"}},
        {{"application/x-qt-image"}, {"application/x-qt-image"}},
        // Text once, whatever its charset; the rest in the order offered; one sound.
        {{"text/plain;charset=utf-8", "text/html", "text/plain", "audio/x-wav", "audio/wav", "text/uri-list",
          "text/x-moz-url", "x-special/gnome-copied-files"},
         {"text/plain", "text/html", "audio/x-wav", "text/uri-list", "text/x-moz-url",
          "x-special/gnome-copied-files"}},
        // Private formats of other programs, our mark and the password hint are not read.
        {{"application/x-kelvora-copyholt", "x-kde-passwordManagerHint", "application/x-libreoffice-x",
          "text/rtf", "TARGETS", "text/plain"},
         {"text/plain"}},
    };
    const auto list = [](const Types& types) {
        QStringList mimeTypes;
        for (const char* type : types)
            mimeTypes.append(QString::fromLatin1(type));
        return mimeTypes;
    };
    for (const auto& [offered, read] : cases)
        EXPECT_EQ(FormatsToRead(list(offered)), list(read))
            << list(offered).join(QLatin1Char(' ')).toStdString();
}

TEST(ClipboardFormatsTest, ASnapshotBecomesAContentInTheKeptFormats)
{
    const QImage picture = kvr::test::FourColours();
    QMimeData source;
    source.setText(QStringLiteral("caf\u00e9"));
    source.setHtml(QStringLiteral("<b>caf\u00e9</b>"));
    source.setImageData(picture);
    source.setData(QStringLiteral("text/uri-list"), "file:///tmp/notes.txt\r\n");
    source.setData(QStringLiteral("application/x-private"), "private");

    const CClipboardSnapshot snapshot = TakeSnapshot(source);
    const TWLEXT_CLIPBOARDCONTENT content = ReadSnapshot(snapshot);

    // The file list brings its first file name as a format of its own.
    EXPECT_EQ(Formats(content),
              (std::vector<std::uint16_t>{TRELLIS_CF_TEXT, TRELLIS_CF_HTML, TRELLIS_CF_BITMAP,
                                          TRELLIS_CF_HDROP, TRELLIS_CF_FILENAME}));
    EXPECT_EQ(content[0].data, Bytes("caf\xC3\xA9"));
    EXPECT_TRUE(kvr::test::SamePixels(QImage::fromData(content[2].data, "PNG"), picture));
    EXPECT_EQ(content[4].data, Bytes("/tmp/notes.txt"));
}

TEST(ClipboardFormatsTest, APictureInAnotherTypeIsKeptAsPng)
{
    const QImage picture = kvr::test::FourColours();
    const std::uint16_t bmp = Trellis_RegisterClipboardFormat("image/bmp");
    const std::uint16_t jpeg = Trellis_RegisterClipboardFormat("image/jpeg");
    const std::uint16_t other = Trellis_RegisterClipboardFormat("application/x-private");
    const TWLEXT_CLIPBOARDCONTENT dropped{
        {other, "application/x-private", Bytes("private")},
        {jpeg, "image/jpeg", Bytes("not a picture at all")},
        {bmp, "image/bmp", kvr::test::BmpWithLongHeader(picture)},
        {TRELLIS_CF_TEXT, "text/plain", Bytes("caption")},
    };

    const TWLEXT_CLIPBOARDCONTENT kept = KeepBufferFormats(dropped);

    // The unreadable JPEG is passed over; the BMP with its 124-byte header and top-down rows is read.
    ASSERT_EQ(Formats(kept), (std::vector<std::uint16_t>{TRELLIS_CF_BITMAP, TRELLIS_CF_TEXT}));
    EXPECT_EQ(kept[0].mimeType, "image/png");
    EXPECT_TRUE(kvr::test::SamePixels(QImage::fromData(kept[0].data, "PNG"), picture));

    // A content with a PNG keeps that one and no other picture.
    const TWLEXT_CLIPBOARDCONTENT withPng{{bmp, "image/bmp", kvr::test::BmpWithLongHeader(picture)},
                                          {TRELLIS_CF_BITMAP, "image/png", kvr::test::Png(picture)}};
    EXPECT_EQ(KeepBufferFormats(withPng), (TWLEXT_CLIPBOARDCONTENT{withPng[1]}));
}

TEST(ClipboardFormatsTest, OurMarkAndThePasswordHintAreRecognised)
{
    QMimeData marked;
    marked.setText(QStringLiteral("copied back"));
    marked.setData(QString::fromLatin1(COPYHOLT_OWN_COPY_MIME_TYPE), "1234-1");
    QMimeData secret;
    secret.setText(QStringLiteral("hunter2"));
    secret.setData(QString::fromLatin1(COPYHOLT_PASSWORD_HINT_MIME_TYPE), "secret");
    QMimeData notSecret;
    notSecret.setData(QString::fromLatin1(COPYHOLT_PASSWORD_HINT_MIME_TYPE), "public");

    EXPECT_EQ(OwnCopyMark(marked), QByteArray("1234-1"));
    EXPECT_EQ(OwnCopyMark(secret), std::nullopt);
    EXPECT_TRUE(IsMarkedSecret(secret));
    EXPECT_FALSE(IsMarkedSecret(notSecret));
    EXPECT_FALSE(IsMarkedSecret(marked));

    const std::uint16_t hint = Trellis_RegisterClipboardFormat(COPYHOLT_PASSWORD_HINT_MIME_TYPE);
    EXPECT_TRUE(IsContentMarkedSecret({{TRELLIS_CF_TEXT, "text/plain", Bytes("hunter2")},
                                       {hint, COPYHOLT_PASSWORD_HINT_MIME_TYPE, Bytes("secret")}}));
    EXPECT_FALSE(IsContentMarkedSecret(kvr::test::TextContent("secret")));
}

} // namespace

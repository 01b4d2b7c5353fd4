#pragma once

#include "ClipboardData.h"
#include "CopyholtBuffer.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <string>
#include <string_view>

/// Contents and pictures shared by the clipboard assistant's tests.
namespace kvr::test {

inline QByteArray Bytes(std::string_view text)
{
    return {text.data(), static_cast<qsizetype>(text.size())};
}

inline TWLEXT_CLIPBOARDCONTENT TextContent(std::string_view text)
{
    return {{TRELLIS_CF_TEXT, "text/plain", Bytes(text)}};
}

inline CCopyholtBuffer TextBuffer(std::string_view text)
{
    return CCopyholtBuffer(TextContent(text));
}

inline QByteArray Png(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

/// A 2 × 2 picture of four colours, so every pixel's place shows.
inline QImage FourColours()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixelColor(0, 0, Qt::red);
    image.setPixelColor(1, 0, Qt::green);
    image.setPixelColor(0, 1, Qt::blue);
    image.setPixelColor(1, 1, Qt::yellow);
    return image;
}

/// image as a BMP file whose header is the 124-byte kind, rows stored top-down (a negative
/// height), 24 bits a pixel: the kind of picture that cannot be saved by a writer that only knows
/// the 40-byte header and takes the height as it stands.
inline QByteArray BmpWithLongHeader(const QImage& image)
{
    constexpr int fileHeaderSize = 14;
    constexpr int infoHeaderSize = 124;
    const int rowSize = (image.width() * 3 + 3) / 4 * 4;
    const int pixelsSize = rowSize * image.height();
    QByteArray bmp(fileHeaderSize + infoHeaderSize + pixelsSize, '\0');
    auto put32 = [&bmp](int offset, qint32 value) { qToLittleEndian(value, bmp.data() + offset); };
    auto put16 = [&bmp](int offset, qint16 value) { qToLittleEndian(value, bmp.data() + offset); };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, static_cast<qint32>(bmp.size()));
    put32(10, fileHeaderSize + infoHeaderSize);
    put32(14, infoHeaderSize);
    put32(18, image.width());
    put32(22, -image.height());
    put16(26, 1);
    put16(28, 24);
    put32(14 + 56, 0x73524742); // colour space "sRGB"
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            char* pixel = bmp.data() + fileHeaderSize + infoHeaderSize + y * rowSize + x * 3;
            pixel[0] = static_cast<char>(colour.blue());
            pixel[1] = static_cast<char>(colour.green());
            pixel[2] = static_cast<char>(colour.red());
        }
    }
    return bmp;
}

/// Whether two pictures show the same pixels.
inline bool SamePixels(const QImage& a, const QImage& b)
{
    return a.size() == b.size() &&
           a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

} // namespace kvr::test

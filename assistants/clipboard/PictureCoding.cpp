#include "PictureCoding.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

QImage ReadPicture(const QByteArray& data)
{
    QBuffer source;
    source.setData(data);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    // The reader forgets the format it found once it has read.
    const QByteArray format = reader.format();
    const QImage image = reader.read();
    if (image.isNull() || format != "bmp")
        return image;
    // Qt's bitmap reader leaves the pixels a cut or compressed bitmap does not give as it found
    // them in memory, which a save would write out. It fills a picture of the right size and format
    // in place, so the bitmap is read again into a cleared one.
    QImage cleared(image.size(), image.format());
    cleared.fill(0);
    source.seek(0);
    if (!QImageReader(&source, format).read(&cleared))
        return {};
    return cleared;
}

QByteArray EncodePicture(const QByteArray& data, const char* format)
{
    const QImage image = ReadPicture(data);
    if (image.isNull())
        return {};
    QByteArray encoded;
    QBuffer target(&encoded);
    target.open(QIODevice::WriteOnly);
    if (!QImageWriter(&target, format).write(image))
        return {};
    return encoded;
}

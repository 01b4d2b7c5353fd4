/*
 * Decides which clipboard formats a buffer keeps and carries a content through two stages.
 * FormatsToRead and TakeSnapshot pick and fetch the raw values on the user-interface thread.
 * ReadSnapshot then rebuilds a QMimeData from those values, reads it into records and trims them
 * with KeepBufferFormats. KeepBufferFormats also serves drops, keeping records whose format
 * IsKeptFormat accepts and converting at most one other picture to PNG. IsMarkedSecret and
 * OwnCopyMark look at a source's private types, and IsContentMarkedSecret does the same for a
 * dropped content.
 */
#include "ClipboardFormats.h"

#include "PictureCoding.h"

#include <QImageReader>
#include <QMimeData>
#include <limits>

namespace {

const QString textPlain = QStringLiteral("text/plain");
const QString textHtml = QStringLiteral("text/html");
const QString imagePng = QStringLiteral("image/png");
const QString qtImage = QStringLiteral("application/x-qt-image");
constexpr const char* gnomeCopiedFiles = "x-special/gnome-copied-files";

// Types kept as they come, each at most once.
const QStringList keptAsTheyCome{textHtml, QStringLiteral("text/uri-list"), QStringLiteral("text/x-moz-url"),
                                 QString::fromLatin1(gnomeCopiedFiles)};
const QStringList soundTypes{QStringLiteral("audio/wav"), QStringLiteral("audio/x-wav")};

bool IsPlainText(const QString& mimeType)
{
    // Matches "text/plain" and parameterised forms such as "text/plain;charset=utf-8", all of
    // which are fetched as the one "text/plain".
    return mimeType == textPlain || mimeType.startsWith(QStringLiteral("text/plain;"));
}

bool IsReadablePicture(const QString& mimeType)
{
    // Needs both the image/ prefix and a reader for that type in the running Qt.
    return mimeType.startsWith(QStringLiteral("image/")) &&
           QImageReader::supportedMimeTypes().contains(mimeType.toLatin1());
}

QString PictureToRead(const QStringList& offered)
{
    // PNG wins over any picture offered before it: offered {image/bmp, image/png} gives image/png.
    // Otherwise the first readable type in offer order is chosen, then Qt's own type, else an
    // empty string.
    if (offered.contains(imagePng))
        return imagePng;
    for (const QString& mimeType : offered) {
        if (IsReadablePicture(mimeType))
            return mimeType;
    }
    return offered.contains(qtImage) ? qtImage : QString();
}

bool IsKeptFormat(std::uint16_t format)
{
    switch (format) {
    case TRELLIS_CF_TEXT:
    case TRELLIS_CF_HTML:
    case TRELLIS_CF_HDROP:
    case TRELLIS_CF_FILENAME:
    case TRELLIS_CF_URL:
    case TRELLIS_CF_WAVE:
    case TRELLIS_CF_BITMAP:
        return true;
    default:
        // Formats outside the fixed list are compared with the number registered for the GNOME
        // file-copy type, which is looked up at run time rather than fixed.
        return format == Trellis_RegisterClipboardFormat(gnomeCopiedFiles);
    }
}

} // namespace

QStringList FormatsToRead(const QStringList& offered)
{
    const QString picture = PictureToRead(offered);
    QStringList formats;
    // add keeps only the first position of each type, so a second plain-text variant adds nothing.
    const auto add = [&formats](const QString& mimeType) {
        if (!formats.contains(mimeType))
            formats.append(mimeType);
    };
    bool sound = false;
    for (const QString& mimeType : offered) {
        if (IsPlainText(mimeType)) {
            add(textPlain);
        } else if (keptAsTheyCome.contains(mimeType) || mimeType == picture) {
            add(mimeType);
        } else if (soundTypes.contains(mimeType) && !sound) {
            add(mimeType);
            sound = true;
        }
    }
    return formats;
}

bool IsMarkedSecret(const QMimeData& source)
{
    const QString hint = QString::fromLatin1(COPYHOLT_PASSWORD_HINT_MIME_TYPE);
    // trimmed() lets "secret" with surrounding spaces or a trailing newline still count.
    return source.hasFormat(hint) && source.data(hint).trimmed() == "secret";
}

std::optional<QByteArray> OwnCopyMark(const QMimeData& source)
{
    const QString mark = QString::fromLatin1(COPYHOLT_OWN_COPY_MIME_TYPE);
    if (!source.hasFormat(mark))
        return std::nullopt;
    return source.data(mark);
}

CClipboardSnapshot TakeSnapshot(const QMimeData& source)
{
    CClipboardSnapshot snapshot;
    for (const QString& mimeType : FormatsToRead(source.formats())) {
        QVariant value;
        // Text, HTML and Qt's image go through QMimeData's converting accessors; every other type
        // is fetched as raw bytes.
        if (mimeType == textPlain) {
            value = source.text();
        } else if (mimeType == textHtml) {
            value = source.html();
        } else if (mimeType == qtImage) {
            value = source.imageData();
        } else {
            value = source.data(mimeType);
        }
        // What the owner could not give is left out.
        const bool empty = value.typeId() == QMetaType::QString      ? value.toString().isEmpty()
                           : value.typeId() == QMetaType::QByteArray ? value.toByteArray().isEmpty()
                                                                     : value.value<QImage>().isNull();
        if (!empty)
            snapshot.formats.push_back({mimeType, value});
    }
    return snapshot;
}

TWLEXT_CLIPBOARDCONTENT ReadSnapshot(const CClipboardSnapshot& snapshot)
{
    // A local QMimeData built only from the snapshot's values, so the clipboard's own object is
    // not touched here.
    QMimeData data;
    for (const CClipboardSnapshot::Format& format : snapshot.formats) {
        if (format.mimeType == textPlain)
            data.setText(format.value.toString());
        else if (format.mimeType == textHtml)
            data.setHtml(format.value.toString());
        else if (format.mimeType == qtImage)
            data.setImageData(format.value);
        else
            data.setData(format.mimeType, format.value.toByteArray());
    }
    TWLEXT_CLIPBOARDCONTENT content;
    // The snapshot holds the data already; the history's byte bound decides what is kept of it.
    Trellis_ReadMimeData(data, content, std::numeric_limits<std::int64_t>::max());
    return KeepBufferFormats(std::move(content));
}

TWLEXT_CLIPBOARDCONTENT KeepBufferFormats(TWLEXT_CLIPBOARDCONTENT content)
{
    TWLEXT_CLIPBOARDCONTENT kept;
    // Once a bitmap record is present, whether given or converted, no further picture is
    // converted.
    bool picture = Trellis_FindClipboardFormat(content, TRELLIS_CF_BITMAP) != nullptr;
    for (TWLEXT_CLIPBOARDDATA& record : content) {
        if (IsKeptFormat(record.format)) {
            kept.push_back(std::move(record));
        } else if (!picture && record.mimeType.starts_with("image/")) {
            // A picture that fails to encode gives empty bytes and is dropped, and a later image
            // record may still be tried.
            QByteArray png = EncodePicture(record.data, "PNG");
            if (!png.isEmpty()) {
                kept.push_back({TRELLIS_CF_BITMAP, imagePng.toStdString(), std::move(png)});
                picture = true;
            }
        }
    }
    return kept;
}

bool IsContentMarkedSecret(const TWLEXT_CLIPBOARDCONTENT& content)
{
    const std::uint16_t hint = Trellis_RegisterClipboardFormat(COPYHOLT_PASSWORD_HINT_MIME_TYPE);
    const TWLEXT_CLIPBOARDDATA* record = Trellis_FindClipboardFormat(content, hint);
    // Same trimmed comparison as IsMarkedSecret, applied to a record of the content instead of a
    // live source.
    return record != nullptr && record->data.trimmed() == "secret";
}

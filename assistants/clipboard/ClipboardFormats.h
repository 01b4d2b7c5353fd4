#pragma once

#include "ClipboardData.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

class QMimeData;

/// The formats the clipboard assistant keeps, and how a content is taken from the clipboard.
///
/// A buffer keeps text, HTML, addresses and file lists, sound and one picture (as PNG, format
/// TRELLIS_CF_BITMAP): not every encoding an owner offers, since an image owner typically offers
/// a dozen picture formats, each of which it would have to convert for us.
///
/// Taking a content is split in two: on the user-interface thread, a snapshot fetches the raw data
/// of the kept formats (the only part that talks to the program owning the clipboard); on a worker
/// thread, the snapshot becomes a content (pictures decoded and encoded there).

/// The MIME type that marks the assistant's own copies; its data tells which copy it was.
inline constexpr const char* COPYHOLT_OWN_COPY_MIME_TYPE = "application/x-kelvora-copyholt";
/// Password managers mark their copies with this MIME type holding "secret".
inline constexpr const char* COPYHOLT_PASSWORD_HINT_MIME_TYPE = "x-kde-passwordManagerHint";

/// The MIME types to fetch from a source offering offered, in the order offered: the first plain
/// text type (as "text/plain"), HTML, URI lists, addresses, file copies, the first sound, and one
/// picture: "image/png" when offered, else the first other picture type Qt can read, else Qt's own
/// picture type. Our own mark and the password hint are never among them.
QStringList FormatsToRead(const QStringList& offered);

/// Whether the source's password hint says "secret".
bool IsMarkedSecret(const QMimeData& source);

/// The mark of our own copy the source carries, if any.
std::optional<QByteArray> OwnCopyMark(const QMimeData& source);

/// The raw data of the kept formats of one clipboard content, in the order offered: a QString for
/// text and HTML, a QImage for Qt's own picture type, bytes for every other type. Copies of Qt's
/// implicitly shared values, so it may be handed to another thread.
struct CClipboardSnapshot
{
    struct Format
    {
        QString mimeType;
        QVariant value;
    };
    std::vector<Format> formats;
};

/// Fetches the kept formats of source. User-interface thread only (the source may be another
/// program's clipboard).
CClipboardSnapshot TakeSnapshot(const QMimeData& source);

/// The content a snapshot stands for, in kept formats (see KeepBufferFormats). Any thread.
TWLEXT_CLIPBOARDCONTENT ReadSnapshot(const CClipboardSnapshot& snapshot);

/// The kept formats of a content (a drop brings every format): the records of the formats above,
/// in their order, with the picture as PNG. When the content has no PNG picture but a picture of
/// another type Qt can read, that one is converted in its place. Any thread.
TWLEXT_CLIPBOARDCONTENT KeepBufferFormats(TWLEXT_CLIPBOARDCONTENT content);

/// Whether a content (a drop, which brings every format) carries the password hint "secret".
bool IsContentMarkedSecret(const TWLEXT_CLIPBOARDCONTENT& content);

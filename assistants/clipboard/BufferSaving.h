#pragma once

#include "CopyholtBuffer.h"

#include <QByteArray>
#include <atomic>
#include <optional>
#include <string>
#include <string_view>

/// Saving a buffer's text, HTML, sound or picture to a file.

enum class COPYHOLT_SAVEKIND
{
    TEXT,
    HTML,
    SOUND,
    IMAGE,
};

/// The format a picture is written in.
enum class COPYHOLT_PICTUREFORMAT
{
    BMP,
    PNG,
};

/// The picture format a file name asks for: PNG for a name ending in ".png" (any case), else BMP.
COPYHOLT_PICTUREFORMAT PictureFormatForFile(std::string_view fileName);

/// The record a save of that kind writes from: text, "HTML Format", wave or picture; null when the
/// buffer has none (or holds no content).
const TWLEXT_CLIPBOARDDATA* SavedRecord(const CCopyholtBuffer& buffer, COPYHOLT_SAVEKIND kind);

/// The part of HTML clipboard data that makes the document. Data that begins with a header of
/// offsets ("Version:…", "StartHTML:…", "EndHTML:…" before the first "<") is cut from StartHTML up
/// to EndHTML (to its end without one), and nothing when an offset lies outside the data or
/// EndHTML lies before StartHTML; data without a header is the document itself. Data is taken up
/// to its first zero byte, as the header's writers end it.
std::optional<std::string_view> HtmlDocument(std::string_view data);

/// What a save writes.
enum class COPYHOLT_SAVERESULT
{
    SAVED,
    UNSUPPORTED, ///< the data is not in a form that can be saved as that kind
    FAILED,      ///< the file could not be written; it keeps what it held
    CANCELLED,   ///< cancelled before the file was written
};

/// The bytes of the file a save of that kind writes from record: the text as it is (no zero is
/// added), the HTML document, the sound as it is, or the picture in pictureFormat (decoded and
/// encoded by Qt, so no size is taken from the data's own header). Nothing when the record's data
/// cannot be saved that way.
std::optional<QByteArray> SavedBytes(const TWLEXT_CLIPBOARDDATA& record, COPYHOLT_SAVEKIND kind,
                                     COPYHOLT_PICTUREFORMAT pictureFormat);

/// Saves the buffer's record of that kind to path: the file is replaced as a whole or, on any
/// failure, left as it was. The picture format follows the file name. When cancel is set once the
/// bytes are ready, nothing is written. Any thread.
COPYHOLT_SAVERESULT SaveBuffer(const CCopyholtBuffer& buffer, COPYHOLT_SAVEKIND kind, const std::string& path,
                               const std::atomic<bool>* cancel = nullptr);

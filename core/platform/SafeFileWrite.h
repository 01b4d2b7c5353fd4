#pragma once

#include <string>
#include <string_view>

/// Writing files so that no crash, kill or full disk ever leaves one half written: a file is
/// replaced as a whole or written as a new file, never truncated and rewritten in place. Every
/// file the program writes goes through here (settings go through QSettings, which saves the same
/// way).
namespace kvr {

/// How surely replaced bytes are on the disk when ReplaceFileWithBytes returns.
enum class FileSync
{
    /// Flushed to the disk before the rename: the file is whole even after a power cut.
    ToDisk,
    /// Left to the system to write out: the rename still keeps the file whole when the program is
    /// killed, but a power cut soon after may lose the new bytes. For files made again at will in
    /// great numbers (an export of a year of pages), where a flush each costs more than the export.
    BySystem,
};

/// Replaces a file with bytes. They go to a temporary file of a name of its own in the same
/// directory, which is flushed to disk and then renamed over the file, so the file is never seen
/// half written and two writers never share a temporary file: on any failure it keeps its previous
/// content and the result is false.
bool ReplaceFileWithBytes(const std::string& path, std::string_view bytes);
/// The same, giving the system's reason for a failure ("No such file or directory", "File too
/// large") in reason, for a message that names the file; sync says whether the bytes are flushed
/// to disk before the rename.
bool ReplaceFileWithBytes(const std::string& path, std::string_view bytes, std::string& reason,
                          FileSync sync = FileSync::ToDisk);

/// Copies source to target, which must not exist. The copy is written to a temporary file in the
/// target's directory, flushed to disk and then linked in as target, so target never exists
/// unless whole. False, leaving target as it was, when target exists or anything fails; a crash
/// may leave the temporary file (".<target name>.<random>") beside it.
bool CopyToNewFile(const std::string& source, const std::string& target);

} // namespace kvr

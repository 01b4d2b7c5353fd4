#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kvr::test {

/// One kind of file the program writes, saved by the program's own code in one of two versions of
/// different sizes. The crash-safe save test and the child process it kills (SaveLoop) make the
/// same saver on the same directory, so both save the same file with the same bytes.
class FileSaver
{
public:
    virtual ~FileSaver() = default;
    /// The file the saver writes.
    virtual std::filesystem::path File() const = 0;
    /// Saves version 0 or 1 the way the program does; false when the program's save failed.
    virtual bool Save(int version) = 0;
    /// Whether the file may be absent between two saves (a copy is made anew each time).
    virtual bool MayBeAbsent() const { return false; }
};

/// The kinds of file, by name: the three event database files, a web update snapshot and the
/// previous one it keeps, the settings, the autostart entry, a copy of a database file and a file of
/// the shipped data tree laid out in a user's data root (both absent until saved), a to-do list, its
/// HTML export, a file grabber's link list, a saved clipboard buffer, and the calendar's HTML page and
/// iCalendar export.
const std::vector<std::string>& FileSaverKinds();

/// A saver of a kind on files under directory (which must exist). Settings and the autostart entry
/// live where the environment's XDG_CONFIG_HOME says.
std::unique_ptr<FileSaver> MakeFileSaver(const std::string& kind, const std::filesystem::path& directory);

} // namespace kvr::test

#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The to-do lists of a directory: every file whose name ends in ".txt" (in any case) is a list,
/// named after its file without those four characters.
namespace kvr::tasklow {

/// One list of the directory.
struct ListEntry
{
    std::string name;
    /// The file's real name ("Notes.TXT" for the list "Notes"): the list is read and written there.
    std::string fileName;

    bool operator==(const ListEntry&) const = default;
};

/// A list name may hold only ASCII letters and digits, blanks, "_" and "-", at least one of them,
/// and no other list may have it, letter case aside. So renaming a list to its own name, or to a
/// spelling that differs only in case, is refused too.
bool IsValidListName(std::string_view name, const std::vector<ListEntry>& lists);

/// The list to show for a stored list name: the list of exactly that name, else the first whose
/// name begins with it without regard to case, else the first; -1 when there is no list.
int FindListToShow(const std::vector<ListEntry>& lists, std::string_view storedName);

/// The lists of a directory and the operations on their files. Nothing is cached: each call reads
/// the directory as it is now.
class ListDirectory
{
public:
    explicit ListDirectory(std::string directory) : m_directory(std::move(directory)) {}

    /// The lists, sorted by name without regard to case.
    std::vector<ListEntry> GetLists() const;
    /// The path of a file of the directory.
    std::string PathOf(std::string_view fileName) const;

    /// Creates the empty list name (file name + ".txt"); false when it exists or cannot be made.
    bool Create(std::string_view name) const;
    /// Moves a list's file to newName + ".txt"; false, changing nothing, when that file exists.
    bool Rename(const ListEntry& list, std::string_view newName) const;
    /// Copies a list's file to newName + ".txt"; false, changing nothing, when that file exists.
    bool Copy(const ListEntry& list, std::string_view newName) const;
    /// Deletes a list's file.
    bool Delete(const ListEntry& list) const;

    /// The file name of the list name.
    static std::string FileNameOf(std::string_view name);

private:
    std::string m_directory;
};

} // namespace kvr::tasklow

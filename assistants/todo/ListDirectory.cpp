/*
 * Handles the to-do lists of one directory. GetLists reads the directory's ".txt" files anew on
 * each call and sorts them by name. IsValidListName and FindListToShow work on that sorted result.
 * Each file operation builds a path from the directory and a file name with DatabaseFilePath.
 * Paths stay byte strings until a QFile call needs a QString.
 */
#include "ListDirectory.h"

#include "database/DatabaseFiles.h"
#include "operations/FileListing.h"
#include "platform/TextNoCase.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>

namespace kvr::tasklow {

namespace {

constexpr std::string_view ListExtension = ".txt";

// Accepts ASCII only, so any byte of a multi-byte UTF-8 letter fails; "Café" is refused.
bool IsListNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '_' || c == '-';
}

QString FileSystemName(const std::string& path)
{
    // QFile::decodeName turns the byte path into a QString the way Qt decodes local file names.
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

bool IsValidListName(std::string_view name, const std::vector<ListEntry>& lists)
{
    // An empty name fails here. A name equal to any existing list, letter case aside, fails below.
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsListNameCharacter))
        return false;
    return std::none_of(lists.begin(), lists.end(),
                        [name](const ListEntry& list) { return EqualsNoCase(list.name, name); });
}

// Example with lists "Home" and "Work": the stored name "Work" gives 1 by the exact match, "wo"
// gives 1 by the prefix match, and "Shop" gives 0.
int FindListToShow(const std::vector<ListEntry>& lists, std::string_view storedName)
{
    if (lists.empty())
        return -1;
    auto found = std::find_if(lists.begin(), lists.end(),
                              [storedName](const ListEntry& list) { return list.name == storedName; });
    // The prefix search runs only after the exact search fails. The size test keeps substr from
    // cutting a name shorter than the stored one.
    if (found == lists.end())
        found = std::find_if(lists.begin(), lists.end(), [storedName](const ListEntry& list) {
            return list.name.size() >= storedName.size() &&
                   EqualsNoCase(std::string_view(list.name).substr(0, storedName.size()), storedName);
        });
    // The result is an index into lists, not a name, so callers must index the same vector they
    // passed in.
    return found == lists.end() ? 0 : static_cast<int>(found - lists.begin());
}

std::vector<ListEntry> ListDirectory::GetLists() const
{
    std::vector<std::string> fileNames = ListFiles(m_directory, std::string(ListExtension));
    std::vector<ListEntry> lists;
    lists.reserve(fileNames.size());
    for (std::string& fileName : fileNames) {
        // A file called ".txt" alone would be a list without a name.
        if (fileName.size() > ListExtension.size())
            lists.push_back(
                {fileName.substr(0, fileName.size() - ListExtension.size()), std::move(fileName)});
    }
    // Names equal but for case (possible where the file system tells case apart) keep one order.
    std::sort(lists.begin(), lists.end(), [](const ListEntry& a, const ListEntry& b) {
        // Case alone breaks ties by byte order: "Notes" and "notes" compare equal without case,
        // and 'N' sorts before 'n', so "Notes" comes first.
        return LessNoCase(a.name, b.name) || (EqualsNoCase(a.name, b.name) && a.name < b.name);
    });
    return lists;
}

std::string ListDirectory::PathOf(std::string_view fileName) const
{
    return DatabaseFilePath(m_directory, std::string(fileName));
}

std::string ListDirectory::FileNameOf(std::string_view name)
{
    // "Notes" gives "Notes.txt": the extension added here is always lower case.
    return std::string(name).append(ListExtension);
}

bool ListDirectory::Create(std::string_view name) const
{
    // Create does no check of its own; whether an existing file makes it fail depends on
    // CreateEmptyFile.
    return CreateEmptyFile(PathOf(FileNameOf(name)));
}

bool ListDirectory::Rename(const ListEntry& list, std::string_view newName) const
{
    // QFile refuses to replace an existing file.
    return QFile::rename(FileSystemName(PathOf(list.fileName)), FileSystemName(PathOf(FileNameOf(newName))));
}

bool ListDirectory::Copy(const ListEntry& list, std::string_view newName) const
{
    // The copy gets the lower-case ".txt" name from FileNameOf, whatever case the source file's
    // extension had.
    return QFile::copy(FileSystemName(PathOf(list.fileName)), FileSystemName(PathOf(FileNameOf(newName))));
}

bool ListDirectory::Delete(const ListEntry& list) const
{
    // Only the list's file is removed; the caller has to read GetLists again to see the change.
    return QFile::remove(FileSystemName(PathOf(list.fileName)));
}

} // namespace kvr::tasklow

/*
 * Lists and sorts the entries of data directories with std::filesystem. ListEntries walks one
 * directory with error codes and keeps the names a predicate accepts. ListFiles passes it a
 * predicate that drops real directories and matches extensions split at "|"; ListSubdirectories
 * passes one that keeps only real directories.
 */
#include "operations/FileListing.h"

#include "platform/TextNoCase.h"

#include <algorithm>
#include <filesystem>
#include <functional>

namespace kvr {
namespace {

std::vector<std::string> SplitExtensions(const std::string& extensions)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t bar = extensions.find('|'); bar != std::string::npos;
         bar = extensions.find('|', start)) {
        parts.push_back(extensions.substr(start, bar - start));
        start = bar + 1;
    }
    parts.push_back(extensions.substr(start));
    return parts;
}

// The names of the entries of directory for which take(entry) holds. Entries are judged by their
// own status, never by what a link points to.
std::vector<std::string> ListEntries(const std::string& directory,
                                     const std::function<bool(const std::filesystem::directory_entry&)>& take)
{
    std::vector<std::string> names;
    std::error_code error;
    // Any error, on opening or while advancing, ends the loop with the names found so far, so a
    // missing directory lists as empty.
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        if (take(*it))
            names.push_back(it->path().filename().string());
    }
    return names;
}

bool IsRealDirectory(const std::filesystem::directory_entry& entry)
{
    std::error_code error;
    // is_directory follows a link to its target, so is_symlink is needed to rule such links out;
    // ListFiles therefore lists a link to a directory as a file.
    return entry.is_directory(error) && !entry.is_symlink(error);
}

} // namespace

std::vector<std::string> ListFiles(const std::string& directory, const std::string& extensions)
{
    // ".*" is compared with the whole string before splitting, so ".*|.txt" is split into two
    // literal extensions instead.
    const bool everyFile = extensions == ".*";
    const std::vector<std::string> wanted = SplitExtensions(extensions);
    return ListEntries(directory, [&](const std::filesystem::directory_entry& entry) {
        if (IsRealDirectory(entry))
            return false;
        const std::string name = entry.path().filename().string();
        return everyFile || std::ranges::any_of(wanted, [&name](const std::string& extension) {
                   return EndsWithNoCase(name, extension);
               });
    });
}

std::vector<std::string> ListSubdirectories(const std::string& directory)
{
    return ListEntries(directory, IsRealDirectory);
}

void SortNoCase(std::vector<std::string>& names)
{
    std::ranges::stable_sort(names,
                             [](const std::string& a, const std::string& b) { return LessNoCase(a, b); });
}

} // namespace kvr

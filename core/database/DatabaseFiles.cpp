/*
 * Whole-file helpers for the event database: joining a directory and a file name, checking names,
 * reading a file into bytes, and LoadCalendarEventList, which reads a file and turns its bytes
 * into owned lines through FillRecordArrayFromBytes.
 */
#include "database/DatabaseFiles.h"

#include "database/DatabaseFormat.h"
#include "settings/DirectoryCatalog.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace kvr {

std::string DatabaseFilePath(const std::string& directory, const std::string& fileName)
{
    return directory + KVR_PATH_SEPARATOR + fileName;
}

bool IsPlainFileName(std::string_view fileName)
{
    // The view is built with length 3 so that the NUL byte is among the searched characters; a
    // plain literal would end before it.
    return !fileName.empty() && fileName != "." && fileName != ".." &&
           fileName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool IsSameFile(const std::string& directory, const std::string& first, const std::string& second)
{
    std::error_code error;
    const bool same = std::filesystem::equivalent(DatabaseFilePath(directory, first),
                                                  DatabaseFilePath(directory, second), error);
    // equivalent reports an error when either file is missing, and then only exact name equality
    // counts.
    return error ? first == second : same;
}

bool ReadFileBytes(const std::string& path, std::string& bytes)
{
    bytes.clear();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error)
        bytes.reserve(static_cast<std::size_t>(size));
    std::array<char, 65536> buffer{};
    // The last, partial chunk makes read fail but still sets gcount, so the second test appends
    // that tail; the next read gets nothing and ends the loop.
    while (file.read(buffer.data(), buffer.size()) || file.gcount() > 0)
        bytes.append(buffer.data(), static_cast<std::size_t>(file.gcount()));
    // Reaching end of file sets eof and fail, which are expected here; only bad marks a read
    // error.
    return !file.bad();
}

bool CreateEmptyFile(const std::string& path)
{
    // "x": exclusive creation, so an existing file (say one that could not be read) is never
    // truncated.
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    if (file == nullptr)
        return false;
    return std::fclose(file) == 0;
}

bool LoadCalendarEventList(const std::string& path, std::vector<std::string>& lines)
{
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        lines.clear();
        return false;
    }
    std::vector<std::string_view> views;
    FillRecordArrayFromBytes(bytes, views);
    // The views point into the local bytes, so they are copied into strings before bytes goes
    // away.
    lines.assign(views.begin(), views.end());
    return true;
}

} // namespace kvr

#include "database/DatabaseFiles.h"

#include "database/DatabaseFormat.h"
#include "settings/DirectoryCatalog.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace kvr {

std::string DatabaseFilePath(const std::string& directory, const std::string& fileName)
{
    return directory + KVR_PATH_SEPARATOR + fileName;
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
    std::array<char, 65536> buffer{};
    while (file.read(buffer.data(), buffer.size()) || file.gcount() > 0)
        bytes.append(buffer.data(), static_cast<std::size_t>(file.gcount()));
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

bool ReplaceFileWithLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(size));
    for (const std::string& line : lines) {
        bytes.append(line.data(), static_cast<qsizetype>(line.size()));
        bytes.append("\r\n", 2);
    }

    // QSaveFile writes a temporary file beside the target, syncs it and renames it on commit.
    QSaveFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool LoadCalendarEventList(const std::string& path, std::vector<std::string>& lines)
{
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        lines.clear();
        return false;
    }
    FillRecordArrayFromBytes(bytes, lines);
    return true;
}

} // namespace kvr

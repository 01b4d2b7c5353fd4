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
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error)
        bytes.reserve(static_cast<std::size_t>(size));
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

bool ReplaceFileWithBytes(const std::string& path, const std::string& bytes)
{
    // QSaveFile writes a temporary file beside the target, syncs it and renames it on commit.
    QSaveFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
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
    std::vector<std::string_view> views;
    FillRecordArrayFromBytes(bytes, views);
    lines.assign(views.begin(), views.end());
    return true;
}

} // namespace kvr

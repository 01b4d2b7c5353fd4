/*
 * Writes a whole file through the side file "<path>.partial", which takes the target's place only
 * after a complete write and close.
 */
#include "ExportFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kvr::calendar {

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error)
{
    const std::string partial = path + ".partial";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    // errno is saved at once because fclose may change it. The reason reported is the write's when
    // the write failed, otherwise the close's.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    const int closeError = errno;
    if (!written || !closed) {
        error = std::strerror(written ? closeError : writeError);
        std::remove(partial.c_str());
        return false;
    }
    // ENOENT only means there was no old file. Removing the old file first keeps rename from
    // failing where it will not replace an existing file.
    if ((std::remove(path.c_str()) != 0 && errno != ENOENT) ||
        std::rename(partial.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

} // namespace kvr::calendar

#include "ExportFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kvr::calendar {

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (written && closed)
        return true;
    error = std::strerror(written ? errno : writeError);
    return false;
}

} // namespace kvr::calendar

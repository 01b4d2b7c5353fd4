#include "platform/SafeFileWrite.h"
#include "webupdate/WebUpdateManager.h"

#include <filesystem>
#include <fstream>
#include <limits>

bool CWebUpdateManager::GetFileContent(const std::string& path, CKVRFileContent& out) const
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // The content's size is a signed 32-bit number.
    if (error || size > static_cast<std::uintmax_t>(std::numeric_limits<std::int32_t>::max()))
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file || !out.Allocate(static_cast<std::int32_t>(size)))
        return false;
    if (size > 0 && !file.read(out.GetData(), static_cast<std::streamsize>(size))) {
        out.Free();
        return false;
    }
    return true;
}

bool CWebUpdateManager::SaveFileContent(const std::string& path, CKVRFileContent& content) const
{
    // Two web updates whose names escape alike share a snapshot path and may save at once: each
    // writes a temporary file of its own, and the last rename wins with a whole file.
    return kvr::ReplaceFileWithBytes(
        path, std::string_view(content.GetData(), static_cast<std::size_t>(content.GetSize())));
}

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
    // Written beside the file, then renamed over it in one step: an interrupted write leaves the
    // old file whole. Two writers of one path never run at once (see the class comment).
    const std::string temporary = path + ".partial";
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    file.write(content.GetData(), content.GetSize());
    file.close();
    std::error_code error;
    if (file)
        std::filesystem::rename(temporary, path, error);
    if (file && !error)
        return true;
    std::filesystem::remove(temporary, error);
    return false;
}

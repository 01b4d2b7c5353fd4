// Where a web update's snapshot lives: one directory per web update, named after it, directly
// inside the download directory.

#include "events/KVREventWebUpdate.h"
#include "settings/DirectoryCatalog.h"
#include "webupdate/WebUpdateManager.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

namespace {

// The characters file names cannot hold and their tokens, in the order they are replaced.
const std::pair<std::string, std::string> NameTokens[] = {
    {"\\", "kvrc01"}, {"/", "kvrc02"}, {":", "kvrc03"}, {"*", "kvrc04"}, {"?", "kvrc05"},
    {"\"", "kvrc06"}, {"<", "kvrc07"}, {">", "kvrc08"}, {"|", "kvrc09"},
};

// Names that would address the download directory itself or its parent. Their directories get
// names of their own, decoded only when the directory name is exactly one of them.
const std::pair<std::string, std::string> ReservedNames[] = {
    {"", "kvrc00"},
    {".", "kvrc10"},
    {"..", "kvrc10kvrc10"},
};

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string WebUpdateDirectory(const std::string& name)
{
    return KVRDC_GetDirWebUpdateDownload() + KVR_PATH_SEPARATOR +
           CWebUpdateManager::GetDirNameFromWUName(name);
}

} // namespace

std::string CWebUpdateManager::GetDirNameFromWUName(const std::string& name)
{
    std::string dirName = name;
    for (const auto& [character, token] : NameTokens)
        dirName = ReplaceAll(std::move(dirName), character, token);
    for (const auto& [reserved, replacement] : ReservedNames) {
        if (dirName == reserved)
            return replacement;
    }
    return dirName;
}

std::string CWebUpdateManager::GetWUNameFromDirName(const std::string& dirName)
{
    for (const auto& [reserved, replacement] : ReservedNames) {
        if (dirName == replacement)
            return reserved;
    }
    std::string name = dirName;
    for (const auto& [character, token] : NameTokens)
        name = ReplaceAll(std::move(name), token, character);
    return name;
}

bool CWebUpdateManager::CreateWebUpdateDirectory(const std::string& name)
{
    const std::string directory = WebUpdateDirectory(name);
    std::error_code error;
    if (std::filesystem::exists(directory, error))
        return true;
    return std::filesystem::create_directory(directory, error);
}

std::string CWebUpdateManager::GetSnapshotPath(const std::string& name)
{
    return WebUpdateDirectory(name) + KVR_PATH_SEPARATOR + "Data.dat";
}

std::string CWebUpdateManager::GetPreviousSnapshotPath(const std::string& name)
{
    return WebUpdateDirectory(name) + KVR_PATH_SEPARATOR + "Previous.dat";
}

void CWebUpdateManager::KeepPreviousSnapshot(const std::string& name, CKVRFileContent& saved) const
{
    const std::string previous = GetPreviousSnapshotPath(name);
    std::error_code error;
    std::filesystem::remove(previous, error);
    if (saved.GetSize() == 0)
        return; // there was no earlier version
    // A second name for the file about to be replaced costs no write; where the file system has no
    // hard links, the bytes are written.
    std::filesystem::create_hard_link(GetSnapshotPath(name), previous, error);
    if (error)
        SaveFileContent(previous, saved);
}

bool CWebUpdateManager::GetPreviousFileContent(const CKVREventWebUpdate* event, CKVRFileContent& out) const
{
    return GetFileContent(GetPreviousSnapshotPath(event->GetName()), out);
}

bool CWebUpdateManager::GetSavedFileContent(const CKVREventWebUpdate* event, CKVRFileContent& out) const
{
    const std::string path = GetSnapshotPath(event->GetName());
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        // Missing reads as empty; a path that cannot be examined is a read failure.
        out.Free();
        return !error;
    }
    return GetFileContent(path, out);
}

KVR_WEBUPDATEMGR_RESULT_STATE
CWebUpdateManager::CompareAndSaveText(const CKVREventWebUpdate& event, const std::string& text,
                                      KVR_WEBUPDATEMGR_RESULT_STATE changeState) const
{
    const std::string path = GetSnapshotPath(event.GetName());
    std::ifstream saved(path, std::ios::binary);
    if (!saved) {
        // No saved text yet: an empty snapshot is created, and reads as the empty text below.
        CreateWebUpdateDirectory(event.GetName());
        if (!std::ofstream(path, std::ios::binary | std::ios::app))
            return KVR_WURESULT_SNAPSHOTREADFAILED;
    }
    // At most 255 bytes; the old text is what stands before the first zero byte.
    std::array<char, 256> buffer{};
    saved.read(buffer.data(), 255);
    const std::string oldText(buffer.data());
    if (oldText == text)
        return KVR_WURESULT_NOMODIFICATION;

    CKVRFileContent content;
    if (!content.Allocate(static_cast<std::int32_t>(text.size())))
        return KVR_WURESULT_SNAPSHOTSAVEFAILED;
    std::memcpy(content.GetData(), text.data(), text.size());
    if (CreateWebUpdateDirectory(event.GetName()) && SaveFileContent(path, content))
        return changeState;
    return KVR_WURESULT_SNAPSHOTSAVEFAILED;
}

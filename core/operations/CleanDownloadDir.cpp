#include "operations/CleanDownloadDir.h"

#include "database/GlobalData.h"
#include "operations/FileListing.h"
#include "platform/TextNoCase.h"
#include "settings/DirectoryCatalog.h"
#include "webupdate/WebUpdateManager.h"

#include <filesystem>
#include <unordered_set>

namespace {

/// The snapshot directory names of every web update, in small letters. Names are escaped forward
/// rather than directory names mapped back: the mapping back is not unique (a name holding token
/// text such as "kvrc02", or one of the reserved names "kvrc00" and "kvrc10").
std::unordered_set<std::string> SnapshotDirectoryNames(CKVRDatabase& database)
{
    std::unordered_set<std::string> names;
    for (int index = 0; index < database.GetWebUpdateCount(); ++index)
        names.insert(
            kvr::LowerCase(CWebUpdateManager::GetDirNameFromWUName(database.GetWebUpdate(index)->Name())));
    return names;
}

} // namespace

void KVR_CleanWebUpdateDownloadDir()
{
    CKVRDatabase& database = GetGlobalData()->database;
    // Without a loaded file the list of web updates says nothing about which snapshots are stale.
    if (!database.IsWebUpdateFileLoaded())
        return;
    const std::unordered_set<std::string> kept = SnapshotDirectoryNames(database);
    const std::string download = KVRDC_GetDirWebUpdateDownload();
    for (const std::string& subdirectory : kvr::ListSubdirectories(download)) {
        // Web update names ignore letter case, and so may the file system the snapshots are on.
        if (kept.contains(kvr::LowerCase(subdirectory)))
            continue;
        const std::string directory = download + KVR_PATH_SEPARATOR + subdirectory;
        std::error_code ignored;
        for (const std::string& file : kvr::ListFiles(directory, ".*"))
            std::filesystem::remove(directory + KVR_PATH_SEPARATOR + file, ignored);
        std::filesystem::remove(directory, ignored);
    }
}

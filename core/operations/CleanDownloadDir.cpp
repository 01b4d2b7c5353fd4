#include "operations/CleanDownloadDir.h"

#include "database/GlobalData.h"
#include "operations/FileListing.h"
#include "settings/DirectoryCatalog.h"
#include "webupdate/WebUpdateManager.h"

#include <filesystem>

void KVR_CleanWebUpdateDownloadDir()
{
    const std::string download = KVRDC_GetDirWebUpdateDownload();
    CKVRDatabase& database = GetGlobalData()->database;
    for (const std::string& subdirectory : kvr::ListSubdirectories(download)) {
        if (database.GetWebUpdateFromName(CWebUpdateManager::GetWUNameFromDirName(subdirectory)) != nullptr)
            continue;
        const std::string directory = download + KVR_PATH_SEPARATOR + subdirectory;
        std::error_code ignored;
        for (const std::string& file : kvr::ListFiles(directory, ".*"))
            std::filesystem::remove(directory + KVR_PATH_SEPARATOR + file, ignored);
        std::filesystem::remove(directory, ignored);
    }
}

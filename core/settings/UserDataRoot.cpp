#include "settings/UserDataRoot.h"

#include "platform/SafeFileWrite.h"
#include "settings/DirectoryCatalog.h"

#include <QStandardPaths>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Makes directory when it is missing, readable by its user alone.
bool MakePrivateDirectory(const fs::path& directory)
{
    std::error_code error;
    if (fs::is_directory(directory, error))
        return true;
    if (!fs::create_directories(directory, error))
        return false;
    fs::permissions(directory, fs::perms::owner_all, error);
    return !error;
}

// Copies the shipped tree below source into target, file by file, keeping what target has. A file
// once there is never copied again, so each copy appears whole or not at all: a start that is
// killed mid-copy must not leave a cut picture or page for good.
bool CopyMissing(const fs::path& source, const fs::path& target)
{
    std::error_code error;
    if (!fs::is_directory(source, error))
        return true;
    for (auto entry = fs::recursive_directory_iterator(source, error); !error && entry != fs::end(entry);
         entry.increment(error)) {
        const fs::path destination = target / fs::relative(entry->path(), source);
        if (entry->is_directory(error)) {
            if (!MakePrivateDirectory(destination))
                return false;
        } else if (entry->is_regular_file(error) && !fs::exists(fs::symlink_status(destination, error))) {
            if (!kvr::CopyToNewFile(entry->path().string(), destination.string()))
                return false;
        }
    }
    return !error;
}

} // namespace

bool KVR_IsDirectoryWritable(const std::string& directory)
{
    std::error_code error;
    if (directory.empty() || !fs::is_directory(directory, error))
        return false;
#ifdef _WIN32
    return _access(directory.c_str(), 2) == 0;
#else
    return faccessat(AT_FDCWD, directory.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
#endif
}

bool KVR_SeedDataTree(const std::string& directory)
{
    const fs::path root(directory);
    if (directory.empty() || !MakePrivateDirectory(root))
        return false;
    const fs::path shipped(KVRDC_GetDirProgram());
    for (const char* name : KVRDC_GetDataDirNames()) {
        if (!MakePrivateDirectory(root / name) || !CopyMissing(shipped / name, root / name))
            return false;
    }
    return true;
}

bool KVR_SetUpDataRoot(bool programDirectoryWritable, const std::string& userDataDirectory)
{
    KVRDC_SetDirDataRoot(KVRDC_GetDirProgram());
    if (programDirectoryWritable)
        return true;
    if (!KVR_SeedDataTree(userDataDirectory) || !KVR_IsDirectoryWritable(userDataDirectory))
        return false;
    KVRDC_SetDirDataRoot(userDataDirectory);
    return true;
}

bool KVR_SetUpDataRoot()
{
    return KVR_SetUpDataRoot(KVR_IsDirectoryWritable(KVRDC_GetDirProgram()), KVR_GetUserDataDirectory());
}

std::string KVR_GetUserDataDirectory()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return {};
    return (fs::path(data.toStdString()) / "Kelvora").string();
}

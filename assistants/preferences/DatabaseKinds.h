#pragma once

#include <array>
#include <string>

class CKVRDatabase;

/// One kind of event database file: where its files live, which of them is in use, and the
/// database's file operations on it.
struct KVR_DATABASEKIND
{
    const char* title;     ///< as the user knows the kind ("Reminder")
    const char* extension; ///< of its files (".kvrreminder")
    std::string (*directory)();
    /// The setting naming the file in use.
    std::string (*getFileName)();
    void (*setFileName)(const std::string& fileName);
    /// The file the database has loaded.
    std::string (CKVRDatabase::*loadedFileName)() const;
    bool (CKVRDatabase::*addFile)(const std::string& fileName);
    bool (CKVRDatabase::*copyFile)(const std::string& source, const std::string& target);
    bool (CKVRDatabase::*renameFile)(const std::string& oldName, const std::string& newName);
    bool (CKVRDatabase::*deleteFile)(const std::string& fileName);
};

/// Programs, reminders and web updates, in that order.
const std::array<KVR_DATABASEKIND, 3>& KVR_GetDatabaseKinds();

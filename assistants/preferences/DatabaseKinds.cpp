/*
 * Builds the fixed table of the three database kinds. Each entry ties a title and a file extension
 * to its directory, the getter and setter of its in-use setting, and the CKVRDatabase members that
 * report the loaded file and add, copy, rename and delete files.
 */
#include "DatabaseKinds.h"

#include "database/KVRDatabase.h"
#include "settings/DirectoryCatalog.h"
#include "settings/Settings.h"

const std::array<KVR_DATABASEKIND, 3>& KVR_GetDatabaseKinds()
{
    // Built once on the first call and kept for the rest of the program, so the returned reference
    // and its entries stay valid.
    static const std::array<KVR_DATABASEKIND, 3> kinds{{
        {"Program Launcher", ".kvrprogram", KVRDC_GetDirStartholm, KVR_GetRegStartholmDatabaseFileName,
         KVR_SetRegStartholmDatabaseFileName, &CKVRDatabase::GetProgramFileName, &CKVRDatabase::AddDBProgram,
         &CKVRDatabase::MakeCopyDBProgram, &CKVRDatabase::RenameDBProgram, &CKVRDatabase::DeleteDBProgram},
        {"Reminder", ".kvrreminder", KVRDC_GetDirNudgeway, KVR_GetRegNudgewayDatabaseFileName,
         KVR_SetRegNudgewayDatabaseFileName, &CKVRDatabase::GetReminderFileName, &CKVRDatabase::AddDBReminder,
         &CKVRDatabase::MakeCopyDBReminder, &CKVRDatabase::RenameDBReminder, &CKVRDatabase::DeleteDBReminder},
        {"Web Update", ".kvrwebupdate", KVRDC_GetDirWatchcombe, KVR_GetRegWatchcombeDatabaseFileName,
         KVR_SetRegWatchcombeDatabaseFileName, &CKVRDatabase::GetWebUpdateFileName,
         &CKVRDatabase::AddDBWebUpdate, &CKVRDatabase::MakeCopyDBWebUpdate, &CKVRDatabase::RenameDBWebUpdate,
         &CKVRDatabase::DeleteDBWebUpdate},
    }};
    return kinds;
}

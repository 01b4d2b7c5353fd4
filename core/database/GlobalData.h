#pragma once

#include "database/KVRDatabase.h"

/// The process-wide record shared by every module: the one database of events. The directory
/// root lives in the directory catalog.
struct KVR_GLOBALDATA
{
    CKVRDatabase database;
};

/// The process's global record; it exists from library load to unload.
KVR_GLOBALDATA* GetGlobalData();

#pragma once

#include "database/KVRDatabase.h"
#include "webupdate/WebUpdateManager.h"

/// The process-wide record shared by every module: the one database of events and the one web
/// update engine. The directory root lives in the directory catalog.
struct KVR_GLOBALDATA
{
    CKVRDatabase database;
    CWebUpdateManager webUpdateManager;
};

/// The process's global record; it exists from library load to unload.
KVR_GLOBALDATA* GetGlobalData();

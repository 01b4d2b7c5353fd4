#pragma once

#include "events/KVREventReminder.h"
#include "events/KVREventWebUpdate.h"

#include <vector>

/// The reminders of the global database that fall on a day, in database order; with onlyActive the
/// inactive ones are left out. out is emptied first and stays empty for a date outside 2000-2035.
/// For the thread that owns the database (the user-interface thread), or another thread while it
/// holds the database's read lock (LockForReading); the pointers stay valid as the database's own do.
void KVR_GetReminder(int year, int month, int day, std::vector<CKVREventReminder*>& out, bool onlyActive);

/// The same for the web updates.
void KVR_GetWebUpdate(int year, int month, int day, std::vector<CKVREventWebUpdate*>& out, bool onlyActive);

#pragma once

#include <string>

/// The names of the reminders and web updates whose notice is on screen. The host registers a name
/// when it shows an event's notice and removes it when the notice is discarded; editors refuse to
/// change or delete a registered event. Names are compared without regard to case and occur at
/// most once. Used on the user-interface thread only.

int KVR_GetPopupReminderNoticeCount();
/// name is registered.
bool KVR_IsPopupReminderNoticeCount(const std::string& name);
/// Registers name; false when it is registered already.
bool KVR_AddPopupReminderNoticeCount(const std::string& name);
/// Removes name; false when it was not registered.
bool KVR_RemovePopupReminderNoticeCount(const std::string& name);

int KVR_GetPopupWebUpdateNoticeCount();
bool KVR_IsPopupWebUpdateNoticeCount(const std::string& name);
bool KVR_AddPopupWebUpdateNoticeCount(const std::string& name);
bool KVR_RemovePopupWebUpdateNoticeCount(const std::string& name);

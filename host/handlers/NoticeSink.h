#pragma once

#include "webupdate/WebUpdateResult.h"

#include <string>

class CKVREventReminder;
class CKVREventWebUpdate;

/// Where the host's handlers hand reminders and web update results to be shown: the notices
/// dialogs implement it. Called on the user-interface thread with events of the database, which
/// stay valid for the duration of the call.
class CKVRNoticeSink
{
public:
    virtual ~CKVRNoticeSink() = default;

    /// Opens or focuses the Reminder Notices dialog and adds the reminder.
    virtual void AddReminderNotice(CKVREventReminder* reminder) = 0;
    /// Opens or focuses the Web Update Notices dialog, adds or updates the web update's row with
    /// the result and plays the web update sound. Never called for state 0.
    virtual void AddWebUpdateNotice(CKVREventWebUpdate* webUpdate, KVR_WEBUPDATEMGR_RESULT_STATE state,
                                    const std::string& text) = 0;
};

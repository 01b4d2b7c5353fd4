#pragma once

#include "handlers/NoticeSink.h"

/// Hands the event handlers' reminders and web update results to the notices dialogs.
class CNoticesDialogSink : public CKVRNoticeSink
{
public:
    void AddReminderNotice(CKVREventReminder* reminder) override;
    void AddWebUpdateNotice(CKVREventWebUpdate* webUpdate, KVR_WEBUPDATEMGR_RESULT_STATE state,
                            const std::string& text) override;
};

/*
 * Forwards each notice the event handlers raise to the matching free function of the notices
 * dialogs, passing its arguments through unchanged.
 */
#include "notices/NoticesDialogSink.h"

#include "notices/NoticesDialogs.h"

void CNoticesDialogSink::AddReminderNotice(CKVREventReminder* reminder)
{
    ShowReminderNotice(reminder);
}

void CNoticesDialogSink::AddWebUpdateNotice(CKVREventWebUpdate* webUpdate,
                                            KVR_WEBUPDATEMGR_RESULT_STATE state, const std::string& text)
{
    ShowWebUpdateNotice(webUpdate, state, text);
}

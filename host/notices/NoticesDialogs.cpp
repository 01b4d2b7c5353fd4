#include "notices/NoticesDialogs.h"

#include "database/GlobalData.h"
#include "events/KVREventReminder.h"
#include "events/KVREventWebUpdate.h"
#include "notices/ReminderNoticesDialog.h"
#include "notices/SnoozedReminders.h"
#include "notices/WebUpdateNoticesDialog.h"
#include "operations/SoundPlayer.h"
#include "scheduler/EventRequest.h"
#include "settings/Settings.h"

#include <QPointer>

namespace {

QPointer<CReminderNoticesDialog> reminderDialog;
QPointer<CWebUpdateNoticesDialog> webUpdateDialog;
QPointer<QObject> mainWindow;

// The dialog behind pointer, created and shown when there is none, focused when there is.
template <typename Dialog>
Dialog* OpenDialog(QPointer<Dialog>& pointer)
{
    if (pointer != nullptr && !pointer->IsDestroyed()) {
        pointer->activateWindow();
        pointer->raise();
        return pointer;
    }
    pointer = new Dialog;
    pointer->show();
    return pointer;
}

template <typename Dialog>
Dialog* ExistingDialog(const QPointer<Dialog>& pointer)
{
    return pointer != nullptr && !pointer->IsDestroyed() ? pointer.data() : nullptr;
}

} // namespace

void ShowReminderNotice(const CKVREventReminder* reminder)
{
    if (reminder == nullptr)
        return;
    GetSnoozedReminders().Remove(reminder->GetName());
    OpenDialog(reminderDialog)->AddNotice(*reminder);
    kvr::PlaySoundSetting(KVR_GetRegNudgewaySoundFileName());
}

void ShowWebUpdateNotice(const CKVREventWebUpdate* webUpdate, KVR_WEBUPDATEMGR_RESULT_STATE state,
                         const std::string& resultText)
{
    if (webUpdate == nullptr)
        return;
    OpenDialog(webUpdateDialog)->AddNotice(*webUpdate, state, resultText);
    kvr::PlaySoundSetting(KVR_GetRegWatchcombeSoundFileName());
}

void CloseNoticesDialogs()
{
    // Deleted at once rather than later: shutdown leaves the event loop right after this.
    delete reminderDialog.data();
    delete webUpdateDialog.data();
}

CKVRSnoozedReminders& GetSnoozedReminders()
{
    static CKVRSnoozedReminders snoozed;
    return snoozed;
}

void ReleaseDueSnoozedReminders(std::time_t now)
{
    CKVRSnoozedReminders& snoozed = GetSnoozedReminders();
    if (snoozed.GetCount() == 0)
        return;
    for (const std::string& name : snoozed.TakeDue(now)) {
        if (const CKVREventReminder* reminder = GetGlobalData()->database.GetReminderFromName(name))
            kvr::PostEventRequest(mainWindow, kvr::AddNoticeReminderMessageName, reminder,
                                  reminder->GetName());
    }
}

CReminderNoticesDialog* GetReminderNoticesDialog()
{
    return ExistingDialog(reminderDialog);
}

CWebUpdateNoticesDialog* GetWebUpdateNoticesDialog()
{
    return ExistingDialog(webUpdateDialog);
}

void SetNoticesMainWindow(QObject* window)
{
    mainWindow = window;
}

QObject* GetNoticesMainWindow()
{
    return mainWindow;
}

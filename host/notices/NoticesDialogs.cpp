/*
 * Keeps the process-wide state behind the notices dialogs: a guarded pointer to each dialog, the
 * desktop notifier and the snoozed reminder register. A reminder or web update notice first opens
 * or focuses its dialog through OpenDialog, adds the notice there, plays its sound and, when a
 * notifier is set, announces it on the desktop. The notifier's default action comes back through
 * ShowAnnouncedNotice, which uses only a dialog that still exists. Released snoozes are not shown
 * here directly but posted to the host window as event requests, so they take the same path as a
 * fresh reminder notice.
 */
#include "notices/NoticesDialogs.h"

#include "EventRequest.h"
#include "HostWindow.h"
#include "database/GlobalData.h"
#include "events/KVREventReminder.h"
#include "events/KVREventWebUpdate.h"
#include "events/ReminderDescription.h"
#include "notices/DesktopNotifier.h"
#include "notices/ReminderNoticesDialog.h"
#include "notices/SnoozedReminders.h"
#include "notices/WebUpdateNoticesDialog.h"
#include "operations/SoundPlayer.h"
#include "settings/Settings.h"
#include "webupdate/WebUpdateManager.h"

#include <QPointer>

namespace {

// QPointer turns null once its dialog is deleted, including the deferred deletion DestroyDialog
// schedules, so the accessors never hand out a dangling pointer.
QPointer<CReminderNoticesDialog> reminderDialog;
QPointer<CWebUpdateNoticesDialog> webUpdateDialog;
QPointer<CKVRDesktopNotifier> desktopNotifier;

// The dialog behind pointer, created and shown when there is none, focused when there is.
template <typename Dialog>
Dialog* OpenDialog(QPointer<Dialog>& pointer)
{
    // A dialog marked destroyed but not yet deleted counts as absent: a new one takes its place in
    // the pointer while the old one finishes going on its own.
    if (pointer != nullptr && !pointer->IsDestroyed()) {
        pointer->activateWindow();
        pointer->raise();
        return pointer;
    }
    pointer = new Dialog;
    pointer->show();
    return pointer;
}

// The dialog behind pointer while it exists and is not on its way out, otherwise null, so callers
// never reach a dialog that takes no more notices.
template <typename Dialog>
Dialog* ExistingDialog(const QPointer<Dialog>& pointer)
{
    return pointer != nullptr && !pointer->IsDestroyed() ? pointer.data() : nullptr;
}

// Texts for the notification service: D-Bus carries only valid UTF-8, so bytes outside it show as
// replacement marks rather than crossing as the lossless form of the dialogs.
QString Text(const std::string& bytes)
{
    // The size is passed explicitly, so every byte is converted and an embedded NUL does not cut
    // the text short.
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// A notification's default action: the notice's dialog to the front, the notice selected.
void ShowAnnouncedNotice(CKVRDesktopNotifier::Kind kind, const std::string& name)
{
    // Only an existing dialog is used, so a notification activated after its dialog was closed
    // does nothing instead of reopening an empty dialog.
    CNoticesDialog* dialog = kind == CKVRDesktopNotifier::Kind::Reminder
                                 ? static_cast<CNoticesDialog*>(ExistingDialog(reminderDialog))
                                 : ExistingDialog(webUpdateDialog);
    if (dialog != nullptr)
        dialog->ShowNotice(name);
}

} // namespace

void ShowReminderNotice(const CKVREventReminder* reminder)
{
    // A null reminder returns before any side effect, so no snooze is cleared and no sound plays.
    if (reminder == nullptr)
        return;
    // Showing a reminder ends any snooze of its name, so it does not come back a second time when
    // that snooze would have run out.
    GetSnoozedReminders().Remove(reminder->GetName());
    // AddNotice skips a name already listed, yet the sound and the desktop notification below
    // still follow each call.
    OpenDialog(reminderDialog)->AddNotice(*reminder);
    kvr::PlaySoundSetting(KVR_GetRegNudgewaySoundFileName());
    if (desktopNotifier != nullptr) {
        desktopNotifier->Notify(CKVRDesktopNotifier::Kind::Reminder, reminder->GetName(),
                                QStringLiteral("Reminder: ") + Text(reminder->GetName()),
                                Text(kvr::DescriptionToText(reminder->GetDescription())));
    }
}

void ShowWebUpdateNotice(const CKVREventWebUpdate* webUpdate, KVR_WEBUPDATEMGR_RESULT_STATE state,
                         const std::string& resultText)
{
    if (webUpdate == nullptr)
        return;
    // Unlike reminders, a web update already listed gets its row text replaced rather than being
    // skipped.
    OpenDialog(webUpdateDialog)->AddNotice(*webUpdate, state, resultText);
    kvr::PlaySoundSetting(KVR_GetRegWatchcombeSoundFileName());
    if (desktopNotifier != nullptr) {
        // What happened, and for a change the address it happened at.
        const std::string what =
            state == KVR_WURESULT_KEYWORDSFOUND ? resultText : CWebUpdateManager::GetResultString(state);
        // For keyword results what and result are both resultText, and for most other states both
        // are the manager's result string, so the body is one line; a content change gives two
        // lines, the result string and then the URL.
        const std::string result = CWebUpdateNoticesDialog::ResultColumnText(*webUpdate, state, resultText);
        desktopNotifier->Notify(CKVRDesktopNotifier::Kind::WebUpdate, webUpdate->GetName(),
                                QStringLiteral("Web update: ") + Text(webUpdate->GetName()),
                                result == what ? Text(what) : Text(what) + QLatin1Char('\n') + Text(result));
    }
}

void CloseNoticesDialogs()
{
    // Deleted at once rather than later: shutdown leaves the event loop right after this.
    delete reminderDialog.data();
    delete webUpdateDialog.data();
}

void SetDesktopNotifier(CKVRDesktopNotifier* notifier)
{
    // A null notifier turns announcements off; the activation handler of a notifier set earlier is
    // left as it was.
    desktopNotifier = notifier;
    if (notifier != nullptr)
        notifier->SetActivationHandler(ShowAnnouncedNotice);
}

CKVRDesktopNotifier* GetDesktopNotifier()
{
    return desktopNotifier;
}

CKVRSnoozedReminders& GetSnoozedReminders()
{
    // A function-local static: built on first use and shared by every caller for the life of the
    // process.
    static CKVRSnoozedReminders snoozed;
    return snoozed;
}

void ReleaseDueSnoozedReminders(std::time_t now)
{
    CKVRSnoozedReminders& snoozed = GetSnoozedReminders();
    // Returns at once in the usual case of nothing snoozed, since the main window's timer calls
    // this every second.
    if (snoozed.GetCount() == 0)
        return;
    // TakeDue has already removed and saved these names, so a reminder no longer in the database
    // under that name is dropped for good rather than kept snoozed.
    for (const std::string& name : snoozed.TakeDue(now)) {
        // Posted to the host window as an event request carrying the reminder and its name, so the
        // released notice goes through the same handling as any reminder notice instead of being
        // shown from inside the timer.
        if (const CKVREventReminder* reminder = GetGlobalData()->database.GetReminderFromName(name))
            kvr::PostEventRequest(Trellis_GetHostWindow(), kvr::AddNoticeReminderMessageName, reminder,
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

#pragma once

#include "webupdate/WebUpdateResult.h"

#include <ctime>
#include <string>

class CKVRDesktopNotifier;
class CKVRSnoozedReminders;
class CKVREventReminder;
class CKVREventWebUpdate;
class CReminderNoticesDialog;
class CWebUpdateNoticesDialog;

/// The host's two notices dialogs, each shown at most once. A notice opens its dialog, or gives the
/// open dialog the focus, adds the notice, plays the notice sound chosen in the preferences and
/// announces itself on the desktop (SetDesktopNotifier). User-interface thread only.

/// Shows the notice of a reminder whose time has come ("Kelvora_AddNoticeReminder"); a snooze of
/// that notice is over.
void ShowReminderNotice(const CKVREventReminder* reminder);

/// Shows the result of a finished web update run ("Kelvora_AddNoticeWebUpdateFinal"); state 4
/// shows resultText, the keywords found.
void ShowWebUpdateNotice(const CKVREventWebUpdate* webUpdate, KVR_WEBUPDATEMGR_RESULT_STATE state,
                         const std::string& resultText);

/// Shutdown: destroys each dialog that exists, without questions and without touching the popup
/// notice counters.
void CloseNoticesDialogs();

/// The notifier that announces new notices on the desktop, or null (the default) for none. Its
/// notifications' default action brings the dialog of their notice to the front with the notice
/// selected; a notice that leaves its dialog withdraws its notification.
void SetDesktopNotifier(CKVRDesktopNotifier* notifier);
CKVRDesktopNotifier* GetDesktopNotifier();

/// The snoozed reminder notices of the process; the main window loads them at start-up.
CKVRSnoozedReminders& GetSnoozedReminders();

/// Asks the host window (Trellis_SetHostWindow) to show each snoozed reminder notice whose time has
/// come at now, as "Kelvora_AddNoticeReminder" requests; the notices of reminders deleted or
/// renamed meanwhile are dropped. The main window's timer calls it every second.
void ReleaseDueSnoozedReminders(std::time_t now);

/// The open dialogs; null while a dialog does not exist.
CReminderNoticesDialog* GetReminderNoticesDialog();
CWebUpdateNoticesDialog* GetWebUpdateNoticesDialog();

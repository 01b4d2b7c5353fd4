#pragma once

#include "webupdate/WebUpdateResult.h"

#include <string>

class CKVREventReminder;
class CKVREventWebUpdate;
class CReminderNoticesDialog;
class CWebUpdateNoticesDialog;

/// The host's two notices dialogs, each shown at most once. A notice opens its dialog, or gives the
/// open dialog the focus, adds the notice and plays the notice sound chosen in the preferences.
/// User-interface thread only.

/// Shows the notice of a reminder whose time has come ("Kelvora_AddNoticeReminder").
void ShowReminderNotice(const CKVREventReminder* reminder);

/// Shows the result of a finished web update run ("Kelvora_AddNoticeWebUpdateFinal"); state 4
/// shows resultText, the keywords found.
void ShowWebUpdateNotice(const CKVREventWebUpdate* webUpdate, KVR_WEBUPDATEMGR_RESULT_STATE state,
                         const std::string& resultText);

/// Shutdown: destroys each dialog that exists, without questions and without touching the popup
/// notice counters.
void CloseNoticesDialogs();

/// The open dialogs; null while a dialog does not exist.
CReminderNoticesDialog* GetReminderNoticesDialog();
CWebUpdateNoticesDialog* GetWebUpdateNoticesDialog();

#pragma once

#include <QtGlobal>
#include <type_traits>

class CKVREventProgram;
class CKVREventReminder;
class CKVREventWebUpdate;
class CKVRTime;
class QWidget;

/// The exports of the assistant libraries, shared by the host, which calls them, and by the
/// assistants, which define them: an assistant includes this header, so a definition that does not
/// match its prototype does not compile. The protocol is described in AssistantContract.md next to
/// this header. All exports have C linkage and are found by name; the host resolves every one
/// before it calls it.

/// A module slot of the host, opaque to the assistants. Show hands the assistant its slot; the
/// assistant hands it back unchanged in "Kelvora_UnloadDLL" when its window has been destroyed.
struct KVR_MODULESLOT;

/// The base names of the libraries ("Dunmere" is "libDunmere.so" on Linux, "Dunmere.dll" on
/// Windows), loaded from the program directory.
inline constexpr char KVR_CALENDAR_ASSISTANT_LIBRARY[] = "Dunmere";
inline constexpr char KVR_CLIPBOARD_ASSISTANT_LIBRARY[] = "Copyholt";
inline constexpr char KVR_FILEGRABBER_ASSISTANT_LIBRARY[] = "Scrapfell";
inline constexpr char KVR_TODOLIST_ASSISTANT_LIBRARY[] = "Tasklow";
inline constexpr char KVR_PROGRAMLAUNCHER_ASSISTANT_LIBRARY[] = "Startholm";
inline constexpr char KVR_REMINDER_ASSISTANT_LIBRARY[] = "Nudgeway";
inline constexpr char KVR_UNITCONVERTER_ASSISTANT_LIBRARY[] = "Gaugeford";
inline constexpr char KVR_WEBUPDATE_ASSISTANT_LIBRARY[] = "Watchcombe";
inline constexpr char KVR_ABOUT_LIBRARY[] = "About";
inline constexpr char KVR_PREFERENCES_LIBRARY[] = "Preferences";
inline constexpr char KVR_FIRSTRUN_LIBRARY[] = "Dawnstep";

extern "C" {

// Show: opens the assistant's window (modeless, top-level) or gives the open one the focus; keeps
// moduleSlot and hostWindow. Hide: at shutdown, stops and joins everything of the library that
// still runs, then destroys the window at once. Get window: the open window, or null.

Q_DECL_EXPORT void KVR_ShowCalendarAssist(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow);
Q_DECL_EXPORT void KVR_HideCalendarAssist();
Q_DECL_EXPORT QWidget* KVR_GetCalendarAssistWnd();

Q_DECL_EXPORT void KVR_ShowClipboardAssist(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow);
Q_DECL_EXPORT void KVR_HideClipboardAssist();

Q_DECL_EXPORT void KVR_ShowFileGrabberAssist(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow);
Q_DECL_EXPORT void KVR_HideFileGrabberAssist();

Q_DECL_EXPORT void KVR_ShowToDoListAssist(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow);
Q_DECL_EXPORT void KVR_HideToDoListAssist();

Q_DECL_EXPORT void KVR_ShowProgramLauncherAssist(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow);
Q_DECL_EXPORT void KVR_HideProgramLauncherAssist();
Q_DECL_EXPORT QWidget* KVR_GetProgramLauncherAssistWnd();

Q_DECL_EXPORT void KVR_ShowReminderAssist(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow);
Q_DECL_EXPORT void KVR_HideReminderAssist();
Q_DECL_EXPORT QWidget* KVR_GetReminderAssistWnd();

Q_DECL_EXPORT void KVR_ShowUnitConverterAssist(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow);
Q_DECL_EXPORT void KVR_HideUnitConverterAssist();

Q_DECL_EXPORT void KVR_ShowWebUpdateAssist(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow);
Q_DECL_EXPORT void KVR_HideWebUpdateAssist();
Q_DECL_EXPORT QWidget* KVR_GetWebUpdateAssistWnd();

Q_DECL_EXPORT void KVR_ShowAboutDialog(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow);
Q_DECL_EXPORT void KVR_HideAboutDialog();

Q_DECL_EXPORT void KVR_ShowPreferencesDialog(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow);
Q_DECL_EXPORT void KVR_HidePreferencesDialog();

// Modal edit dialogs, run through the core's KVR_Run…EditDialog (EditDialogs.h), which loads the
// library for the call, counts the dialog as modal and frees the library afterwards. A null event
// asks for a new one; runTime (null for none) is the run time of a new event and is ignored when
// an event is given. They return when the dialog has closed.

Q_DECL_EXPORT void KVR_ShowProgramEditDialog(CKVREventProgram* program, QWidget* parent);
Q_DECL_EXPORT void KVR_ShowReminderEditDialog(CKVREventReminder* reminder, const CKVRTime* runTime,
                                              QWidget* parent);
Q_DECL_EXPORT void KVR_ShowWebUpdateEditDialog(CKVREventWebUpdate* webUpdate, const CKVRTime* runTime,
                                               QWidget* parent);

/// Keeps dropData (the caller keeps ownership) for the next web update edit dialog, which opens
/// for a new web update prefilled from it and then forgets it; returns dropData. Called by
/// KVR_ProcessURLDropped just before KVR_ShowWebUpdateEditDialog(null, null, parent).
Q_DECL_EXPORT CKVREventWebUpdate* KVR_WebUpdateEditDialogSetDropURLData(CKVREventWebUpdate* dropData);

/// The first-run dialog, modal: true when the user accepted.
Q_DECL_EXPORT bool KVR_ShowDawnstepDialog();

} // extern "C"

/// The forms the host calls the exports through, one per kind of export.
using KVR_ShowAssistFunction = decltype(&KVR_ShowCalendarAssist);
using KVR_HideAssistFunction = decltype(&KVR_HideCalendarAssist);
using KVR_GetAssistWndFunction = decltype(&KVR_GetCalendarAssistWnd);

/// The export of that name with its declared type, from a library the caller has loaded (a
/// QLibrary, say); null when the library has no such export. KVR_RESOLVE_EXPORT(library,
/// KVR_ShowReminderEditDialog) checks name and type together.
#define KVR_RESOLVE_EXPORT(library, exportName)                                                              \
    reinterpret_cast<decltype(&exportName)>((library).Resolve(#exportName))

#pragma once

class CKVREventProgram;
class CKVREventReminder;
class CKVRTime;
class QWidget;

/// The exports through which the host drives an assistant library. Every assistant defines its
/// exports with C linkage under the names the host's module table gives, for example:
///
///     void KVR_ShowCalendarAssist(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow);
///     void KVR_HideCalendarAssist();
///     QWidget* KVR_GetCalendarAssistWnd();
///
/// Show creates the assistant's window (modeless, without a parent) or gives the open one the
/// focus, and keeps the slot and the host window. When the window has been destroyed, the library
/// posts "Kelvora_UnloadDLL" to the host window with the slot as wParam; the host then frees the
/// library. Hide destroys the window, if there is one, at shutdown. Get window returns the open
/// window or null; the host sends it "Kelvora_UpdateGUI" when events changed.

/// An opaque module slot of the host, handed back unchanged in "Kelvora_UnloadDLL".
struct KVR_MODULESLOT;

using KVR_ShowAssistFunction = void (*)(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow);
using KVR_HideAssistFunction = void (*)();
using KVR_GetAssistWndFunction = QWidget* (*)();

/// Modal edit dialogs; a null event asks for a new one. The web update assistant's edit dialog has
/// the same form (see WebUpdateAssistantExports.h).
using KVR_ShowProgramEditDialogFunction = void (*)(CKVREventProgram* program, QWidget* parent);
using KVR_ShowReminderEditDialogFunction = void (*)(CKVREventReminder* reminder, const CKVRTime* runTime,
                                                    QWidget* parent);

/// The first-run library's dialog: true when the user accepted.
using KVR_ShowDawnstepDialogFunction = bool (*)();

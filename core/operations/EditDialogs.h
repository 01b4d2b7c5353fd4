#pragma once

class CKVREventProgram;
class CKVREventReminder;
class CKVREventWebUpdate;
class CKVRTime;
class QWidget;

/// The event assistants' modal edit dialogs, for every module that opens one (the host's tray menu
/// and Today's Events, the calendar): each loads the assistant's library, runs its edit export
/// counted as a modal window (KVR_AddModalInterfaceCount, so that shutdown waits for it), and frees
/// the library again unless another user still has it. A null event asks for a new one, with
/// runTime (null for none) as its run time; a given event is edited and runTime is ignored. When
/// the library or the export is missing, the user is told the assistant is not installed and the
/// result is false. They return when the dialog has closed. User-interface thread only.

bool KVR_RunProgramEditDialog(CKVREventProgram* program, QWidget* parent);
bool KVR_RunReminderEditDialog(CKVREventReminder* reminder, const CKVRTime* runTime, QWidget* parent);
bool KVR_RunWebUpdateEditDialog(CKVREventWebUpdate* webUpdate, const CKVRTime* runTime, QWidget* parent);

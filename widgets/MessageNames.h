#pragma once

/// The names of the suite's registered messages (see RegisteredMessages.h), one constant each, so
/// that every sender and every receiver spells a message the same way:
///
///     kvr::PostRegisteredMessage(Trellis_GetHostWindow(), kvr::RegisterMessage(kvr::UpdateGUIMessageName));
///
/// Parameters are (wParam, lParam); "0, 0" when nothing is said.
namespace kvr {

// The host window's messages.

/// Another program or a separately supplied library asks the host to reload the three database
/// files.
inline constexpr const char* ReloadDatabaseMessageName = "Kelvora_ReloadDatabase";
/// Events changed. Posted by a module to the host window, which posts it on to the Today's Events
/// page and to the windows of the loaded calendar, program launcher, reminder and web update
/// assistants; they then reload their lists.
inline constexpr const char* UpdateGUIMessageName = "Kelvora_UpdateGUI";
/// An assistant's window has been destroyed: wParam is the module slot (KVR_MODULESLOT*) the show
/// export was given. The host frees the library of that slot.
inline constexpr const char* UnloadDLLMessageName = "Kelvora_UnloadDLL";
/// Orderly shutdown (the tray menu's "Exit").
inline constexpr const char* CloseApplicationMessageName = "Kelvora_CloseApplication";
/// A tray or Actions command for the host window: wParam is the command number. Host-internal.
inline constexpr const char* CommandMessageName = "Kelvora_Command";

// Requests to carry out an event now, posted with kvr::PostEventRequest (EventRequest.h).

/// Start the program now.
inline constexpr const char* AddNoticeProgramMessageName = "Kelvora_AddNoticeProgram";
/// Show the reminder's notice now.
inline constexpr const char* AddNoticeReminderMessageName = "Kelvora_AddNoticeReminder";
/// Execute the web update now, unless it is executing already.
inline constexpr const char* AddNoticeWebUpdateMessageName = "Kelvora_AddNoticeWebUpdate";
/// A web update worker has finished; the message owns the run's job record. Host-internal.
inline constexpr const char* AddNoticeWebUpdateFinalMessageName = "Kelvora_AddNoticeWebUpdateFinal";

// Messages of the assistants and of the widget library's controls.

/// A list check box was clicked; an assistant window posts it to itself (wParam the row, lParam the
/// column) and compares the check state with the record when it arrives.
inline constexpr const char* CheckBoxChangeMessageName = "Kelvora_CheckBoxChange";
/// Data was dropped on a CTrellisOleDropTarget: wParam the target, lParam its identifier; the
/// message owns the drop content (see TrellisOleDropTarget.h).
inline constexpr const char* ItemDroppedMessageName = "CTrellisOleDropTarget_ItemDropped";
/// Row dragging in a CTrellisListCtrl, posted to its parent.
inline constexpr const char* ListBeginDragMessageName = "CTrellisListCtrl_BeginDrag";
inline constexpr const char* ListCancelDragMessageName = "CTrellisListCtrl_CancelDrag";
inline constexpr const char* ListEndDragMessageName = "CTrellisListCtrl_EndDragDrag";
/// The clipboard assistant starts dragging a buffer out: wParam the row.
inline constexpr const char* ClipboardItemListBeginDragMessageName = "CCopyholtDialog_ItemListBeginDrag";
/// The file grabber's page worker has finished reading the page.
inline constexpr const char* FileGrabberBrowseDoneMessageName = "CScrapfellDialog_BrowseWebPageDone";
/// The file grabber's download workers report progress; the message owns its status record.
inline constexpr const char* FileGrabberDownloadMessageName = "CScrapfellDialog_FileDlMessage";

} // namespace kvr

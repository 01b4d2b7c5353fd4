/*
 * Opens the assistants' edit dialogs through RunEditDialog. It loads the library, resolves the
 * export, runs it between KVR_AddModalInterfaceCount and KVR_RemoveModalInterfaceCount, and lets
 * the library object go at return. Each public function passes one lambda that resolves its export
 * with its declared type and another that calls the export with the event, the run time where
 * there is one, and parent.
 */
#include "operations/EditDialogs.h"

#include "operations/AssistantExports.h"
#include "operations/AssistantLibrary.h"
#include "operations/ModalInterfaceCount.h"

#include <string>

namespace {

// Loads the assistant, lets call run the export it resolved, counted as modal, and lets go of the
// library. resolve picks the export out of the loaded library.
template <typename Resolve, typename Call>
bool RunEditDialog(const char* libraryName, const char* title, QWidget* parent, Resolve resolve, Call call)
{
    CKVRAssistantLibrary library(libraryName);
    // Resolve is asked only of a loaded library; either failure leaves a null function, and
    // GetError holds the loader's reason for the message.
    const auto function = library.IsLoaded() ? resolve(library) : nullptr;
    if (function == nullptr) {
        KVR_ShowNotInstalledMessage(title, library.GetError(), parent);
        return false;
    }
    KVR_AddModalInterfaceCount();
    // The library object lives until the function returns, so the code stays loaded for the whole
    // dialog and is let go only after the count is lowered again.
    call(function);
    KVR_RemoveModalInterfaceCount();
    return true;
}

} // namespace

bool KVR_RunProgramEditDialog(CKVREventProgram* program, QWidget* parent)
{
    return RunEditDialog(
        KVR_PROGRAMLAUNCHER_ASSISTANT_LIBRARY, "Program Launcher Assistant", parent,
        [](CKVRAssistantLibrary& library) { return KVR_RESOLVE_EXPORT(library, KVR_ShowProgramEditDialog); },
        [&](auto show) { show(program, parent); });
}

bool KVR_RunReminderEditDialog(CKVREventReminder* reminder, const CKVRTime* runTime, QWidget* parent)
{
    return RunEditDialog(
        KVR_REMINDER_ASSISTANT_LIBRARY, "Reminder Assistant", parent,
        [](CKVRAssistantLibrary& library) { return KVR_RESOLVE_EXPORT(library, KVR_ShowReminderEditDialog); },
        [&](auto show) { show(reminder, runTime, parent); });
}

bool KVR_RunWebUpdateEditDialog(CKVREventWebUpdate* webUpdate, const CKVRTime* runTime, QWidget* parent)
{
    return RunEditDialog(
        KVR_WEBUPDATE_ASSISTANT_LIBRARY, "Web Update Assistant", parent,
        [](CKVRAssistantLibrary& library) {
            return KVR_RESOLVE_EXPORT(library, KVR_ShowWebUpdateEditDialog);
        },
        [&](auto show) { show(webUpdate, runTime, parent); });
}

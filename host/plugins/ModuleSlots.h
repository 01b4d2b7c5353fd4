#pragma once

#include "RegisteredMessages.h"
#include "operations/AssistantExports.h"
#include "operations/AssistantLibrary.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class QWidget;

/// The assistant libraries the host loads on demand, in the order of their module slots.
enum KVR_MODULE : int
{
    KVR_MODULE_CALENDAR,
    KVR_MODULE_CLIPBOARD,
    KVR_MODULE_FILEGRABBER,
    KVR_MODULE_TODOLIST,
    KVR_MODULE_PROGRAMLAUNCHER,
    KVR_MODULE_REMINDER,
    KVR_MODULE_UNITCONVERTER,
    KVR_MODULE_WEBUPDATE,
    KVR_MODULE_ABOUT,
    KVR_MODULE_PREFERENCES,
    KVR_MODULE_COUNT
};

/// One module slot: the library while it is loaded, empty otherwise. Its address is what the
/// assistant hands back in "Kelvora_UnloadDLL".
struct KVR_MODULESLOT
{
    std::optional<CKVRAssistantLibrary> library;
};

/// The host's ten module slots and the export protocol of the assistant libraries. A library is
/// loaded from the program directory when its assistant is shown and freed when the assistant
/// asks for it ("Kelvora_UnloadDLL") or at shutdown. Every export is resolved and checked before
/// it is called: a missing library or export is never called through, and the user is told the
/// assistant is not installed. User-interface thread only.
class CKVRModuleSlots
{
public:
    /// hostWindow is handed to the assistants; it receives their "Kelvora_UnloadDLL" and passes it
    /// to Unload.
    explicit CKVRModuleSlots(QWidget* hostWindow);
    /// Hides and frees the libraries still loaded, as HideAll does.
    ~CKVRModuleSlots();
    CKVRModuleSlots(const CKVRModuleSlots&) = delete;
    CKVRModuleSlots& operator=(const CKVRModuleSlots&) = delete;

    /// Loads the module's library into its slot (a loaded library is used as it is) and calls its
    /// show export. An assistant whose window has just closed may still have its deletion and its
    /// "Kelvora_UnloadDLL" queued: both are delivered first, so the library is loaded afresh rather
    /// than freed under the window this call opens. False, with the slot left as it was, when the
    /// library or export is missing.
    bool Show(KVR_MODULE module);
    bool IsLoaded(KVR_MODULE module) const;
    /// "Kelvora_UnloadDLL": frees the library in the slot at that address and empties the slot.
    /// False for an address that is no slot of ours or an empty slot.
    bool Unload(kvr::MessageWParam slotAddress);
    /// Shutdown: for every loaded module, in the shutdown order (About, Preferences, then the
    /// slots in order), calls its hide export, which destroys the window at once, and frees the
    /// library.
    void HideAll();
    /// The open windows of the loaded assistants that refresh on "Kelvora_UpdateGUI": Calendar,
    /// Program Launcher, Reminder and Web Update, in that order, through their optional get-window
    /// exports.
    std::vector<QWidget*> GetUpdateWindows();

    /// The name the user knows a module by ("Calendar Assistant").
    static std::string GetModuleTitle(KVR_MODULE module);

private:
    void DeliverPendingUnloads();

    QWidget* m_hostWindow;
    std::array<KVR_MODULESLOT, KVR_MODULE_COUNT> m_slots;
};

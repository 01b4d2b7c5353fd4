#pragma once

#include "RegisteredMessages.h"
#include "operations/AssistantExports.h"

#include <QLibrary>
#include <array>
#include <memory>
#include <string>
#include <vector>

class CKVREventProgram;
class CKVREventReminder;
class CKVREventWebUpdate;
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

/// One module slot: the library while it is loaded, null when the slot is empty. Its address is
/// what the assistant hands back in "Kelvora_UnloadDLL".
struct KVR_MODULESLOT
{
    std::unique_ptr<QLibrary> library;
};

/// Opens a library of the program directory by its base name ("Dunmere" is "libDunmere.so" on
/// Linux, "Dunmere.dll" on Windows). The library is not loaded yet.
std::unique_ptr<QLibrary> KVR_OpenAssistantLibrary(const std::string& baseName);

/// Tells the user that a library or one of its exports is missing: what is not installed (for
/// example "Calendar Assistant") and the loader's reason.
void KVR_ShowNotInstalledMessage(const std::string& what, const std::string& reason, QWidget* parent);

/// The host's ten module slots and the export protocol of the assistant libraries. A library is
/// loaded from the program directory when its assistant is shown and freed when the assistant
/// asks for it ("Kelvora_UnloadDLL") or at shutdown. Every export is resolved and checked before
/// it is called: a missing library or export is never called through, and the user is told the
/// assistant is not installed. User-interface thread only.
class CKVRModuleSlots
{
public:
    /// hostWindow is handed to the assistants; it receives their "Kelvora_UnloadDLL".
    explicit CKVRModuleSlots(QWidget* hostWindow);
    /// Hides and frees the libraries still loaded, as HideAll does.
    ~CKVRModuleSlots();
    CKVRModuleSlots(const CKVRModuleSlots&) = delete;
    CKVRModuleSlots& operator=(const CKVRModuleSlots&) = delete;

    /// Loads the module's library into its slot (a loaded library is used as it is) and calls its
    /// show export. False, with the slot left as it was, when the library or export is missing.
    bool Show(KVR_MODULE module);
    bool IsLoaded(KVR_MODULE module) const;
    /// "Kelvora_UnloadDLL": frees the library in the slot at that address and empties the slot.
    /// False for an address that is no slot of ours or an empty slot.
    bool Unload(kvr::MessageWParam slotAddress);
    /// Shutdown: for every loaded module, in the shutdown order (About, Preferences, then the
    /// slots in order), calls its hide export and frees the library.
    void HideAll();
    /// The open windows of the loaded assistants that refresh on "Kelvora_UpdateGUI": Calendar,
    /// Program Launcher, Reminder and Web Update, in that order, through their optional get-window
    /// exports.
    std::vector<QWidget*> GetUpdateWindows() const;

    /// The modal edit dialogs: load the assistant, call the export, free the library. A null event
    /// asks for a new one. False when the library or export is missing (the user is told).
    bool ShowProgramEditDialog(CKVREventProgram* program, QWidget* parent);
    bool ShowReminderEditDialog(CKVREventReminder* reminder, QWidget* parent);
    bool ShowWebUpdateEditDialog(CKVREventWebUpdate* webUpdate, QWidget* parent);

    /// The name the user knows a module by ("Calendar Assistant").
    static std::string GetModuleTitle(KVR_MODULE module);

private:
    QFunctionPointer ResolveLoaded(KVR_MODULE module, const char* symbol) const;

    QWidget* m_hostWindow;
    std::array<KVR_MODULESLOT, KVR_MODULE_COUNT> m_slots;
};

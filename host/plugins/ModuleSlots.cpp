/*
 * Keeps one slot per assistant module and drives each library through its exports, which it looks
 * up by name. Show first delivers queued unloads, then loads or reuses the slot's library,
 * resolves the show export and calls it with the slot's address and the host window. The assistant
 * later sends that address back with its unload request, and Unload matches it against the slots.
 * HideAll, which the destructor also runs, walks the shutdown order, calling hide exports and
 * emptying the slots. GetUpdateWindows asks the loaded assistants that have windows for them.
 * Table rows are looked up by module number.
 */
#include "plugins/ModuleSlots.h"

#include "MessageNames.h"

#include <QCoreApplication>
#include <QWidget>
#include <type_traits>

namespace {

// The table calls every module's exports through the same three forms.
static_assert(std::is_same_v<decltype(&KVR_ShowClipboardAssist), KVR_ShowAssistFunction> &&
              std::is_same_v<decltype(&KVR_ShowFileGrabberAssist), KVR_ShowAssistFunction> &&
              std::is_same_v<decltype(&KVR_ShowToDoListAssist), KVR_ShowAssistFunction> &&
              std::is_same_v<decltype(&KVR_ShowProgramLauncherAssist), KVR_ShowAssistFunction> &&
              std::is_same_v<decltype(&KVR_ShowReminderAssist), KVR_ShowAssistFunction> &&
              std::is_same_v<decltype(&KVR_ShowUnitConverterAssist), KVR_ShowAssistFunction> &&
              std::is_same_v<decltype(&KVR_ShowWebUpdateAssist), KVR_ShowAssistFunction> &&
              std::is_same_v<decltype(&KVR_ShowAboutDialog), KVR_ShowAssistFunction> &&
              std::is_same_v<decltype(&KVR_ShowPreferencesDialog), KVR_ShowAssistFunction>);
// The hide functions that HideAll calls through the reinterpret_cast are checked against that form
// here, so a declaration that differs from it stops the build.
static_assert(std::is_same_v<decltype(&KVR_HideClipboardAssist), KVR_HideAssistFunction> &&
              std::is_same_v<decltype(&KVR_HideFileGrabberAssist), KVR_HideAssistFunction> &&
              std::is_same_v<decltype(&KVR_HideToDoListAssist), KVR_HideAssistFunction> &&
              std::is_same_v<decltype(&KVR_HideProgramLauncherAssist), KVR_HideAssistFunction> &&
              std::is_same_v<decltype(&KVR_HideReminderAssist), KVR_HideAssistFunction> &&
              std::is_same_v<decltype(&KVR_HideUnitConverterAssist), KVR_HideAssistFunction> &&
              std::is_same_v<decltype(&KVR_HideWebUpdateAssist), KVR_HideAssistFunction> &&
              std::is_same_v<decltype(&KVR_HideAboutDialog), KVR_HideAssistFunction> &&
              std::is_same_v<decltype(&KVR_HidePreferencesDialog), KVR_HideAssistFunction>);
// Likewise for the get-window form that GetUpdateWindows calls through.
static_assert(std::is_same_v<decltype(&KVR_GetProgramLauncherAssistWnd), KVR_GetAssistWndFunction> &&
              std::is_same_v<decltype(&KVR_GetReminderAssistWnd), KVR_GetAssistWndFunction> &&
              std::is_same_v<decltype(&KVR_GetWebUpdateAssistWnd), KVR_GetAssistWndFunction>);

// One row per module: the library to load and the export names, which Resolve looks up as exact
// strings at run time.
struct ModuleInfo
{
    const char* library;
    const char* title;
    const char* showExport;
    const char* hideExport;
    const char* getWindowExport; // optional; null when the library has none
};

// Indexed by KVR_MODULE, so the rows must keep the enum's order: moduleTable[KVR_MODULE_REMINDER]
// is the sixth row, the Reminder Assistant.
const std::array<ModuleInfo, KVR_MODULE_COUNT> moduleTable{{
    {KVR_CALENDAR_ASSISTANT_LIBRARY, "Calendar Assistant", "KVR_ShowCalendarAssist", "KVR_HideCalendarAssist",
     "KVR_GetCalendarAssistWnd"},
    {KVR_CLIPBOARD_ASSISTANT_LIBRARY, "Clipboard Assistant", "KVR_ShowClipboardAssist",
     "KVR_HideClipboardAssist", nullptr},
    {KVR_FILEGRABBER_ASSISTANT_LIBRARY, "File Grabber Assistant", "KVR_ShowFileGrabberAssist",
     "KVR_HideFileGrabberAssist", nullptr},
    {KVR_TODOLIST_ASSISTANT_LIBRARY, "To Do List Assistant", "KVR_ShowToDoListAssist",
     "KVR_HideToDoListAssist", nullptr},
    {KVR_PROGRAMLAUNCHER_ASSISTANT_LIBRARY, "Program Launcher Assistant", "KVR_ShowProgramLauncherAssist",
     "KVR_HideProgramLauncherAssist", "KVR_GetProgramLauncherAssistWnd"},
    {KVR_REMINDER_ASSISTANT_LIBRARY, "Reminder Assistant", "KVR_ShowReminderAssist", "KVR_HideReminderAssist",
     "KVR_GetReminderAssistWnd"},
    {KVR_UNITCONVERTER_ASSISTANT_LIBRARY, "Unit Converter Assistant", "KVR_ShowUnitConverterAssist",
     "KVR_HideUnitConverterAssist", nullptr},
    {KVR_WEBUPDATE_ASSISTANT_LIBRARY, "Web Update Assistant", "KVR_ShowWebUpdateAssist",
     "KVR_HideWebUpdateAssist", "KVR_GetWebUpdateAssistWnd"},
    {KVR_ABOUT_LIBRARY, "About dialog", "KVR_ShowAboutDialog", "KVR_HideAboutDialog", nullptr},
    {KVR_PREFERENCES_LIBRARY, "Preferences dialog", "KVR_ShowPreferencesDialog", "KVR_HidePreferencesDialog",
     nullptr},
}};

// Lists each of the ten modules once, About and Preferences first, so HideAll reaches every loaded
// slot.
constexpr std::array<KVR_MODULE, KVR_MODULE_COUNT> shutdownOrder{
    KVR_MODULE_ABOUT,         KVR_MODULE_PREFERENCES,     KVR_MODULE_CALENDAR, KVR_MODULE_CLIPBOARD,
    KVR_MODULE_FILEGRABBER,   KVR_MODULE_PROGRAMLAUNCHER, KVR_MODULE_REMINDER, KVR_MODULE_TODOLIST,
    KVR_MODULE_UNITCONVERTER, KVR_MODULE_WEBUPDATE};

// The four modules whose rows name a get-window export, so GetUpdateWindows never resolves a null
// export name.
constexpr std::array<KVR_MODULE, 4> updateWindowOrder{KVR_MODULE_CALENDAR, KVR_MODULE_PROGRAMLAUNCHER,
                                                      KVR_MODULE_REMINDER, KVR_MODULE_WEBUPDATE};

} // namespace

CKVRModuleSlots::CKVRModuleSlots(QWidget* hostWindow) : m_hostWindow(hostWindow) {}

CKVRModuleSlots::~CKVRModuleSlots()
{
    // A window must not outlive the code of its library.
    HideAll();
}

bool CKVRModuleSlots::Show(KVR_MODULE module)
{
    DeliverPendingUnloads();
    const ModuleInfo& info = moduleTable[module];
    KVR_MODULESLOT& slot = m_slots[module];
    // A loaded library stays as it is: the assistant only takes the focus, and one unload frees it.
    CKVRAssistantLibrary library = slot.library ? *slot.library : CKVRAssistantLibrary(info.library);
    // The export is resolved only from a loaded library, so a failed load and a missing export
    // both end in the not-installed message with the library's error text.
    const auto show = library.IsLoaded()
                          ? reinterpret_cast<KVR_ShowAssistFunction>(library.Resolve(info.showExport))
                          : nullptr;
    if (show == nullptr) {
        KVR_ShowNotInstalledMessage(info.title, library.GetError(), m_hostWindow);
        return false;
    }
    // The slot is written only once the export has resolved, so on failure a library already in it
    // is not replaced.
    slot.library = std::move(library);
    // The assistant gets the slot's address, which it later posts back for Unload to match.
    show(&slot, m_hostWindow);
    return true;
}

bool CKVRModuleSlots::IsLoaded(KVR_MODULE module) const
{
    return m_slots[module].library.has_value();
}

bool CKVRModuleSlots::Unload(kvr::MessageWParam slotAddress)
{
    for (KVR_MODULESLOT& slot : m_slots) {
        // The address is compared with each of the ten slot addresses. A match on an empty slot,
        // as after HideAll, gives false and frees nothing.
        if (reinterpret_cast<kvr::MessageWParam>(&slot) == slotAddress && slot.library) {
            slot.library.reset();
            return true;
        }
    }
    return false;
}

void CKVRModuleSlots::HideAll()
{
    // A module whose library is not loaded is skipped without resolving anything.
    for (const KVR_MODULE module : shutdownOrder) {
        std::optional<CKVRAssistantLibrary>& library = m_slots[module].library;
        if (!library)
            continue;
        const auto hide =
            reinterpret_cast<KVR_HideAssistFunction>(library->Resolve(moduleTable[module].hideExport));
        // A library without the hide export is still freed below.
        if (hide != nullptr)
            hide();
        // The window's "Kelvora_UnloadDLL" may follow; it then finds the slot empty.
        library.reset();
    }
}

std::vector<QWidget*> CKVRModuleSlots::GetUpdateWindows()
{
    std::vector<QWidget*> windows;
    for (const KVR_MODULE module : updateWindowOrder) {
        std::optional<CKVRAssistantLibrary>& library = m_slots[module].library;
        if (!library)
            continue;
        const auto getWindow =
            reinterpret_cast<KVR_GetAssistWndFunction>(library->Resolve(moduleTable[module].getWindowExport));
        // A loaded assistant that returns no window adds nothing to the list.
        QWidget* window = getWindow != nullptr ? getWindow() : nullptr;
        if (window != nullptr)
            windows.push_back(window);
    }
    return windows;
}

std::string CKVRModuleSlots::GetModuleTitle(KVR_MODULE module)
{
    // module must be below KVR_MODULE_COUNT, because the table index is not checked here, nor in
    // Show.
    return moduleTable[module].title;
}

void CKVRModuleSlots::DeliverPendingUnloads()
{
    // An assistant window closed just now posts its unload request from its destructor, which a
    // deferred deletion may still hold back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Sent after the deletions, so that requests just posted by the destructors they ran are
    // included. Each one reaches Unload through the host window's handler.
    if (m_hostWindow != nullptr)
        QCoreApplication::sendPostedEvents(m_hostWindow, kvr::RegisterMessage(kvr::UnloadDLLMessageName));
}

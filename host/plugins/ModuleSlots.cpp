#include "plugins/ModuleSlots.h"

#include "MessageDialog.h"
#include "operations/AssistantLibrary.h"
#include "operations/ModalInterfaceCount.h"
#include "operations/WebUpdateAssistantExports.h"

#include <QWidget>

namespace {

struct ModuleInfo
{
    const char* library;
    const char* title;
    const char* showExport;
    const char* hideExport;
    const char* getWindowExport; // optional; null when the library has none
};

const std::array<ModuleInfo, KVR_MODULE_COUNT> moduleTable{{
    {"Dunmere", "Calendar Assistant", "KVR_ShowCalendarAssist", "KVR_HideCalendarAssist",
     "KVR_GetCalendarAssistWnd"},
    {"Copyholt", "Clipboard Assistant", "KVR_ShowClipboardAssist", "KVR_HideClipboardAssist", nullptr},
    {"Scrapfell", "File Grabber Assistant", "KVR_ShowFileGrabberAssist", "KVR_HideFileGrabberAssist",
     nullptr},
    {"Tasklow", "To Do List Assistant", "KVR_ShowToDoListAssist", "KVR_HideToDoListAssist", nullptr},
    {"Startholm", "Program Launcher Assistant", "KVR_ShowProgramLauncherAssist",
     "KVR_HideProgramLauncherAssist", "KVR_GetProgramLauncherAssistWnd"},
    {"Nudgeway", "Reminder Assistant", "KVR_ShowReminderAssist", "KVR_HideReminderAssist",
     "KVR_GetReminderAssistWnd"},
    {"Gaugeford", "Unit Converter Assistant", "KVR_ShowUnitConverterAssist", "KVR_HideUnitConverterAssist",
     nullptr},
    {"Watchcombe", "Web Update Assistant", "KVR_ShowWebUpdateAssist", "KVR_HideWebUpdateAssist",
     "KVR_GetWebUpdateAssistWnd"},
    {"About", "About dialog", "KVR_ShowAboutDialog", "KVR_HideAboutDialog", nullptr},
    {"Preferences", "Preferences dialog", "KVR_ShowPreferencesDialog", "KVR_HidePreferencesDialog", nullptr},
}};

constexpr std::array<KVR_MODULE, KVR_MODULE_COUNT> shutdownOrder{
    KVR_MODULE_ABOUT,         KVR_MODULE_PREFERENCES,     KVR_MODULE_CALENDAR, KVR_MODULE_CLIPBOARD,
    KVR_MODULE_FILEGRABBER,   KVR_MODULE_PROGRAMLAUNCHER, KVR_MODULE_REMINDER, KVR_MODULE_TODOLIST,
    KVR_MODULE_UNITCONVERTER, KVR_MODULE_WEBUPDATE};

constexpr std::array<KVR_MODULE, 4> updateWindowOrder{KVR_MODULE_CALENDAR, KVR_MODULE_PROGRAMLAUNCHER,
                                                      KVR_MODULE_REMINDER, KVR_MODULE_WEBUPDATE};

std::string MissingExportReason(const QLibrary& library, const char* symbol)
{
    return "The function " + std::string(symbol) + " was not found in " + library.fileName().toStdString() +
           ".";
}

// Loads an assistant for one modal call of an edit dialog export and frees it afterwards. The
// caller's function gets the resolved export; the modal count brackets the call so that shutdown
// waits for the dialog.
template <typename Function, typename Call>
bool RunEditDialog(KVR_MODULE module, const char* symbol, QWidget* parent, Call call)
{
    const ModuleInfo& info = moduleTable[module];
    const std::unique_ptr<QLibrary> library = KVR_OpenAssistantLibrary(info.library);
    if (!library->load()) {
        KVR_ShowNotInstalledMessage(info.title, library->errorString().toStdString(), parent);
        return false;
    }
    const auto function = reinterpret_cast<Function>(library->resolve(symbol));
    if (function == nullptr) {
        KVR_ShowNotInstalledMessage(info.title, MissingExportReason(*library, symbol), parent);
        library->unload();
        return false;
    }
    KVR_AddModalInterfaceCount();
    call(function);
    KVR_RemoveModalInterfaceCount();
    library->unload();
    return true;
}

} // namespace

std::unique_ptr<QLibrary> KVR_OpenAssistantLibrary(const std::string& baseName)
{
    return std::make_unique<QLibrary>(QString::fromLocal8Bit(KVR_GetAssistantLibraryPath(baseName)));
}

void KVR_ShowNotInstalledMessage(const std::string& what, const std::string& reason, QWidget* parent)
{
    Trellis_MessageDialog("The " + what + " is not installed, so it cannot be opened.\n\n" + reason, "Error",
                          TRELLIS_MB_OK | TRELLIS_MB_ICONSTOP, parent);
}

CKVRModuleSlots::CKVRModuleSlots(QWidget* hostWindow) : m_hostWindow(hostWindow) {}

CKVRModuleSlots::~CKVRModuleSlots()
{
    // A window must not outlive the code of its library.
    HideAll();
}

bool CKVRModuleSlots::Show(KVR_MODULE module)
{
    const ModuleInfo& info = moduleTable[module];
    KVR_MODULESLOT& slot = m_slots[module];
    // A loaded library stays as it is: the assistant only takes the focus, and one unload frees it.
    std::unique_ptr<QLibrary> loading;
    QLibrary* library = slot.library.get();
    if (library == nullptr) {
        loading = KVR_OpenAssistantLibrary(info.library);
        if (!loading->load()) {
            KVR_ShowNotInstalledMessage(info.title, loading->errorString().toStdString(), m_hostWindow);
            return false;
        }
        library = loading.get();
    }
    const auto show = reinterpret_cast<KVR_ShowAssistFunction>(library->resolve(info.showExport));
    if (show == nullptr) {
        KVR_ShowNotInstalledMessage(info.title, MissingExportReason(*library, info.showExport), m_hostWindow);
        if (loading)
            loading->unload();
        return false;
    }
    if (loading)
        slot.library = std::move(loading);
    show(&slot, m_hostWindow);
    return true;
}

bool CKVRModuleSlots::IsLoaded(KVR_MODULE module) const
{
    return m_slots[module].library != nullptr;
}

bool CKVRModuleSlots::Unload(kvr::MessageWParam slotAddress)
{
    for (KVR_MODULESLOT& slot : m_slots) {
        if (reinterpret_cast<kvr::MessageWParam>(&slot) == slotAddress && slot.library) {
            slot.library->unload();
            slot.library.reset();
            return true;
        }
    }
    return false;
}

void CKVRModuleSlots::HideAll()
{
    for (const KVR_MODULE module : shutdownOrder) {
        KVR_MODULESLOT& slot = m_slots[module];
        if (!slot.library)
            continue;
        const auto hide =
            reinterpret_cast<KVR_HideAssistFunction>(ResolveLoaded(module, moduleTable[module].hideExport));
        if (hide != nullptr)
            hide();
        slot.library->unload();
        slot.library.reset();
    }
}

std::vector<QWidget*> CKVRModuleSlots::GetUpdateWindows() const
{
    std::vector<QWidget*> windows;
    for (const KVR_MODULE module : updateWindowOrder) {
        const auto getWindow = reinterpret_cast<KVR_GetAssistWndFunction>(
            ResolveLoaded(module, moduleTable[module].getWindowExport));
        QWidget* window = getWindow != nullptr ? getWindow() : nullptr;
        if (window != nullptr)
            windows.push_back(window);
    }
    return windows;
}

bool CKVRModuleSlots::ShowProgramEditDialog(CKVREventProgram* program, QWidget* parent)
{
    return RunEditDialog<KVR_ShowProgramEditDialogFunction>(
        KVR_MODULE_PROGRAMLAUNCHER, "KVR_ShowProgramEditDialog", parent,
        [&](KVR_ShowProgramEditDialogFunction show) { show(program, parent); });
}

bool CKVRModuleSlots::ShowReminderEditDialog(CKVREventReminder* reminder, QWidget* parent)
{
    return RunEditDialog<KVR_ShowReminderEditDialogFunction>(
        KVR_MODULE_REMINDER, "KVR_ShowReminderEditDialog", parent,
        [&](KVR_ShowReminderEditDialogFunction show) { show(reminder, nullptr, parent); });
}

bool CKVRModuleSlots::ShowWebUpdateEditDialog(CKVREventWebUpdate* webUpdate, QWidget* parent)
{
    return RunEditDialog<KVR_ShowWebUpdateEditDialogFunction>(
        KVR_MODULE_WEBUPDATE, "KVR_ShowWebUpdateEditDialog", parent,
        [&](KVR_ShowWebUpdateEditDialogFunction show) { show(webUpdate, nullptr, parent); });
}

std::string CKVRModuleSlots::GetModuleTitle(KVR_MODULE module)
{
    return moduleTable[module].title;
}

QFunctionPointer CKVRModuleSlots::ResolveLoaded(KVR_MODULE module, const char* symbol) const
{
    const KVR_MODULESLOT& slot = m_slots[module];
    if (!slot.library || symbol == nullptr)
        return nullptr;
    return slot.library->resolve(symbol);
}

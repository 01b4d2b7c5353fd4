#include "startup/KelvoraStart.h"

#include "MessageDialog.h"
#include "handlers/WebUpdateJob.h"
#include "mainwindow/MainDialog.h"
#include "operations/AssistantExports.h"
#include "operations/AssistantLibrary.h"
#include "platform/ProcessInfo.h"
#include "platform/StartAtLogin.h"
#include "settings/DirectoryCatalog.h"
#include "settings/Settings.h"
#include "settings/UserDataRoot.h"
#include "startup/SessionEnd.h"
#include "startup/SingleInstance.h"
#include "startup/StartupRules.h"

#include <QApplication>
#include <chrono>
#include <cstdlib>

bool KVR_RunFirstRunDialog()
{
    CKVRAssistantLibrary library(KVR_FIRSTRUN_LIBRARY);
    const auto show = KVR_RESOLVE_EXPORT(library, KVR_ShowDawnstepDialog);
    if (show == nullptr) {
        KVR_ShowNotInstalledMessage("First Execution dialog", library.GetError(), nullptr);
        return false;
    }
    return show();
}

bool KVR_PrepareStart(const std::string& commandLine, CKVRSingleInstance& instance)
{
    if (!KVRDC_SetDirRootFromCommandLine(commandLine, "Kelvora") || !KVR_SetUpDataRoot()) {
        Trellis_MessageDialog("The path of Kelvora could not be found.", "Error",
                              TRELLIS_MB_OK | TRELLIS_MB_ICONSTOP, nullptr);
        return false;
    }
    if (!instance.Acquire()) {
        Trellis_MessageDialog(
            "Kelvora is already running. You cannot run more than one instance.  You can access "
            "Kelvora through the icon on the tray menu.",
            "Information", TRELLIS_MB_OK | TRELLIS_MB_ICONINFORMATION, nullptr);
        return false;
    }
    if (KVR_GetRegFirstExecution() && !KVR_RunFirstRunDialog())
        return false;
    // The preference may have changed since the last run (first run, preferences dialog).
    KVR_ApplyStartAtLogin(KVR_GetRegPrefShowKVRWindowsStart(), kvr::ExecutablePath());
    return !KVR_HasStartSwitch(commandLine) || KVR_GetRegPrefShowKVRWindowsStart();
}

int KVR_RunKelvora()
{
    QApplication::setApplicationName(QStringLiteral("Kelvora"));
    // The main window lives hidden in the tray; only the shutdown ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    KVR_RegInitRegistry();
    KVR_SetRegistryKey("Tarnwell");
    // Closes the store on every way out, after the windows are gone.
    const struct SettingsStoreCloser
    {
        ~SettingsStoreCloser() { KVR_RegUnInitRegistry(); }
    } settingsStoreCloser;

    // The session may end at any moment: before the main window, a question or the first-run
    // dialog is closed unanswered and the start goes no further; after, the main window ends as
    // "Exit" does, without its questions.
    CKelvoraMainDialog* mainWindow = nullptr;
    bool sessionEnded = false;
    const CKVRSessionEnd sessionEnd([&mainWindow, &sessionEnded] {
        sessionEnded = true;
        if (mainWindow != nullptr)
            mainWindow->EndSession();
        else
            KVR_CloseInteractiveWindows();
    });

    CKVRSingleInstance instance;
    if (!KVR_PrepareStart(kvr::ProcessCommandLine(), instance) || sessionEnded)
        return 0;
    {
        CKelvoraMainDialog mainDialog;
        mainWindow = &mainDialog;
        if (!mainDialog.Initialise())
            return 0;
        mainDialog.Run();
        mainWindow = nullptr;
    } // Destroying the main dialog cuts any web update worker still running off from the windows.
    KVR_ApplyStartAtLogin(KVR_GetRegPrefShowKVRWindowsStart(), kvr::ExecutablePath());

    // A worker may still be inside a slow transfer and reads process-wide state (settings,
    // directories, the engine): rather than destroy that state under it, end without running the
    // static destructors once the settings are written out and the instance lock is given back.
    if (!WaitForWebUpdateWorkers(std::chrono::seconds(2))) {
        KVR_RegUnInitRegistry();
        instance.Release();
        std::quick_exit(0);
    }
    return 0;
}

#include "StartAtLoginPreference.h"

#include "MessageDialog.h"
#include "platform/ProcessInfo.h"
#include "platform/StartAtLogin.h"
#include "settings/Settings.h"

bool KVR_ChangeStartAtLogin(bool enabled, QWidget* parent)
{
    // The preferences run inside the host, so the running executable is the program to start.
    if (!KVR_ApplyStartAtLogin(enabled, kvr::ExecutablePath())) {
        // Put back the entry of the unchanged setting, as far as that works.
        KVR_ApplyStartAtLogin(!enabled, kvr::ExecutablePath());
        const std::string entry = KVR_GetStartAtLoginEntryPath();
        Trellis_MessageDialog(
            enabled ? "Kelvora could not be set to start when you log in: its login entry " + entry +
                          " could not be written."
                    : "Kelvora could not be kept from starting when you log in: its login entry " + entry +
                          " could not be removed.",
            "Error", TRELLIS_MB_OK | TRELLIS_MB_ICONSTOP, parent);
        return false;
    }
    KVR_SetRegPrefShowKVRWindowsStart(enabled);
    return true;
}

// The exports through which the host shows and hides the preferences.

#include "PreferencesWindow.h"
#include "operations/AssistantExports.h"

#include <QPointer>

namespace {

QPointer<CPreferencesWindow> window;

} // namespace

/// Opens the preferences, or brings the open window to the front.
extern "C" Q_DECL_EXPORT void KVR_ShowPreferencesDialog(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
{
    if (!window) {
        window = new CPreferencesWindow(moduleSlot, hostWindow);
        window->show();
        return;
    }
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

/// Destroys the preferences window, if it is open (shutdown).
extern "C" Q_DECL_EXPORT void KVR_HidePreferencesDialog()
{
    delete window;
}

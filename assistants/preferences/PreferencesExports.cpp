// The exports through which the host shows and hides the preferences.

#include "PreferencesWindow.h"
#include "operations/AssistantExports.h"

#include <QPointer>

namespace {

QPointer<CPreferencesWindow> window;

} // namespace

void KVR_ShowPreferencesDialog(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
{
    if (!window)
        window = new CPreferencesWindow(moduleSlot, hostWindow);
    window->ShowAndActivate();
}

void KVR_HidePreferencesDialog()
{
    delete window;
}

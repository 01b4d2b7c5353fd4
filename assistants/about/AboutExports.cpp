// The exports through which the host shows and hides the About window.

#include "AboutWindow.h"
#include "operations/AssistantExports.h"

#include <QPointer>

namespace {

QPointer<CAboutWindow> window;

} // namespace

void KVR_ShowAboutDialog(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
{
    if (!window)
        window = new CAboutWindow(moduleSlot, hostWindow);
    window->ShowAndActivate();
}

void KVR_HideAboutDialog()
{
    delete window;
}

#include "TasklowDialog.h"
#include "operations/AssistantExports.h"

#include <QPointer>

namespace {

// The one window of the library; cleared by Qt when the window is destroyed.
QPointer<CTasklowDialog> window;

} // namespace

void KVR_ShowToDoListAssist(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
{
    if (window) {
        if (window->isMinimized())
            window->showNormal();
        window->raise();
        window->activateWindow();
        return;
    }
    window = new CTasklowDialog(moduleSlot, hostWindow);
    window->show();
}

void KVR_HideToDoListAssist()
{
    delete window;
}

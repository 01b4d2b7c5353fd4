#include "TasklowDialog.h"
#include "operations/AssistantExports.h"

#include <QPointer>

namespace {

// The one window of the library; cleared by Qt when the window is destroyed.
QPointer<CTasklowDialog> window;

} // namespace

void KVR_ShowToDoListAssist(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
{
    if (!window)
        window = new CTasklowDialog(moduleSlot, hostWindow);
    window->ShowAndActivate();
}

void KVR_HideToDoListAssist()
{
    delete window;
}

// The exports through which the host shows and hides the clipboard assistant.

#include "CopyholtDialog.h"
#include "operations/AssistantExports.h"

#include <QPointer>

namespace {

// The one window of the library; cleared by Qt when the window is destroyed.
QPointer<CCopyholtDialog> window;

} // namespace

/// Opens the clipboard assistant, or brings the open one to the front.
void KVR_ShowClipboardAssist(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
{
    if (!window)
        window = new CCopyholtDialog(moduleSlot, hostWindow);
    window->ShowAndActivate();
}

/// Destroys the clipboard assistant's window, if it is open (shutdown).
void KVR_HideClipboardAssist()
{
    delete window;
}

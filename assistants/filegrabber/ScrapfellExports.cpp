#include "ScrapfellDialog.h"
#include "operations/AssistantExports.h"

#include <QPointer>

namespace {

// The one window of the library; cleared by Qt when the window goes.
QPointer<CScrapfellDialog> fileGrabberWindow;

} // namespace

void KVR_ShowFileGrabberAssist(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
{
    if (fileGrabberWindow == nullptr)
        fileGrabberWindow = new CScrapfellDialog(moduleSlot, hostWindow);
    fileGrabberWindow->ShowAndActivate();
}

void KVR_HideFileGrabberAssist()
{
    // The window's destructor stops the page read and the downloads and joins their threads.
    delete fileGrabberWindow.data();
}

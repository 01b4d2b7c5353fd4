// The exports of the web update assistant (see core/operations/AssistantContract.md).

#include "WebUpdateEditDialog.h"
#include "WebUpdateListWindow.h"
#include "events/KVREventWebUpdate.h"
#include "operations/AssistantExports.h"

#include <QPointer>
#include <utility>

namespace {

QPointer<CWebUpdateListWindow> assistantWindow;
// Set by KVR_WebUpdateEditDialogSetDropURLData for the next edit dialog; owned by the caller.
CKVREventWebUpdate* dropRecord = nullptr;

} // namespace

void KVR_ShowWebUpdateAssist(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
{
    if (assistantWindow.isNull())
        assistantWindow = new CWebUpdateListWindow(moduleSlot, hostWindow);
    assistantWindow->ShowAndActivate();
}

void KVR_HideWebUpdateAssist()
{
    // At once: the window's destructor stops a page fetch and joins its thread.
    delete assistantWindow.data();
}

QWidget* KVR_GetWebUpdateAssistWnd()
{
    return assistantWindow.data();
}

void KVR_ShowWebUpdateEditDialog(CKVREventWebUpdate* webUpdate, const CKVRTime* runTime, QWidget* parent)
{
    CWebUpdateEditDialog dialog(parent);
    // A dropped page is always a new web update, even when its title names an existing one.
    if (CKVREventWebUpdate* dropped = std::exchange(dropRecord, nullptr))
        dialog.RunNew(*dropped);
    else
        dialog.Run(webUpdate, runTime);
}

CKVREventWebUpdate* KVR_WebUpdateEditDialogSetDropURLData(CKVREventWebUpdate* dropData)
{
    dropRecord = dropData;
    return dropData;
}

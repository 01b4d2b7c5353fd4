// The exports of the reminder assistant (see core/operations/AssistantContract.md).

#include "ReminderEditDialog.h"
#include "ReminderListWindow.h"
#include "events/KVREventReminder.h"
#include "operations/AssistantExports.h"

#include <QPointer>

namespace {

// Follows the same lifetime rule as the program assistant's window: QPointer becomes null when the
// window dies, and the next show recreates it.
QPointer<CReminderListWindow> assistantWindow;

} // namespace

void KVR_ShowReminderAssist(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
{
    // Only the call that creates the window passes moduleSlot and hostWindow on; later shows reuse
    // that window.
    if (assistantWindow.isNull())
        assistantWindow = new CReminderListWindow(moduleSlot, hostWindow);
    assistantWindow->ShowAndActivate();
}

void KVR_HideReminderAssist()
{
    delete assistantWindow.data();
}

QWidget* KVR_GetReminderAssistWnd()
{
    return assistantWindow.data();
}

void KVR_ShowReminderEditDialog(CKVREventReminder* reminder, const CKVRTime* runTime, QWidget* parent)
{
    CReminderEditDialog dialog(parent);
    // The run time is handed to the dialog as given; the list window passes nullptr here.
    dialog.Run(reminder, runTime);
}

/*
 * Binds the shared list window to the reminder kind. Editing from the list opens the reminder edit
 * dialog over this window with no run time.
 */
#include "ReminderListWindow.h"

#include "ReminderAssistantKind.h"
#include "ReminderEditDialog.h"

CReminderListWindow::CReminderListWindow(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
    : CEventListWindow(GetReminderAssistantKind(), moduleSlot, hostWindow)
{}

void CReminderListWindow::RunEditDialog(CKVREvent* event)
{
    CReminderEditDialog dialog(this);
    dialog.Run(event, nullptr);
}

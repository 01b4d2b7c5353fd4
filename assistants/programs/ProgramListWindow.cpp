/*
 * Binds the shared list window to the program kind. Editing from the list opens the program edit
 * dialog over this window with no run time.
 */
#include "ProgramListWindow.h"

#include "ProgramAssistantKind.h"
#include "ProgramEditDialog.h"

CProgramListWindow::CProgramListWindow(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
    : CEventListWindow(GetProgramAssistantKind(), moduleSlot, hostWindow)
{}

void CProgramListWindow::RunEditDialog(CKVREvent* event)
{
    CProgramEditDialog dialog(this);
    dialog.Run(event, nullptr);
}

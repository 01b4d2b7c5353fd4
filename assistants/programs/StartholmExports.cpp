// The exports of the program launcher assistant (see core/operations/AssistantContract.md).

#include "ProgramEditDialog.h"
#include "ProgramListWindow.h"
#include "events/KVREventProgram.h"
#include "operations/AssistantExports.h"

#include <QPointer>

namespace {

// Null until the first show and again after the window is destroyed, because QPointer clears
// itself then; the next show builds a new window.
QPointer<CProgramListWindow> assistantWindow;

} // namespace

void KVR_ShowProgramLauncherAssist(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
{
    // While a window exists, later calls reuse it and ignore their slot and host window.
    if (assistantWindow.isNull())
        assistantWindow = new CProgramListWindow(moduleSlot, hostWindow);
    assistantWindow->ShowAndActivate();
}

void KVR_HideProgramLauncherAssist()
{
    // Deleting a null pointer does nothing, so hiding twice is harmless.
    delete assistantWindow.data();
}

QWidget* KVR_GetProgramLauncherAssistWnd()
{
    return assistantWindow.data();
}

void KVR_ShowProgramEditDialog(CKVREventProgram* program, QWidget* parent)
{
    CProgramEditDialog dialog(parent);
    dialog.Run(program, nullptr);
}

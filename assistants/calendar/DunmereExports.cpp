#include "DunmereDialog.h"
#include "operations/AssistantExports.h"

#include <QPointer>

namespace {

// The one calendar window of the process; cleared by Qt when the window is destroyed.
QPointer<CDunmereDialog> calendarWindow;

} // namespace

void KVR_ShowCalendarAssist(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
{
    if (calendarWindow == nullptr)
        calendarWindow = new CDunmereDialog(moduleSlot, hostWindow);
    calendarWindow->ShowAndActivate();
}

void KVR_HideCalendarAssist()
{
    delete calendarWindow;
}

QWidget* KVR_GetCalendarAssistWnd()
{
    return calendarWindow;
}

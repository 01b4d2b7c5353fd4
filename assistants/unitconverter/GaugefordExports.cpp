// The exports through which the host shows and hides the unit converter.

#include "GaugefordWindow.h"
#include "operations/AssistantExports.h"

#include <QPointer>

namespace {

QPointer<CGaugefordWindow> window;

} // namespace

void KVR_ShowUnitConverterAssist(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
{
    if (!window)
        window = new CGaugefordWindow(moduleSlot, hostWindow);
    window->ShowAndActivate();
}

void KVR_HideUnitConverterAssist()
{
    delete window;
}

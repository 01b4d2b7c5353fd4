// The exports through which the host shows and hides the unit converter.

#include "GaugefordWindow.h"
#include "operations/AssistantExports.h"

#include <QPointer>

namespace {

QPointer<CGaugefordWindow> window;

} // namespace

/// Opens the unit converter, or brings the open one to the front.
extern "C" Q_DECL_EXPORT void KVR_ShowUnitConverterAssist(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
{
    if (!window) {
        window = new CGaugefordWindow(moduleSlot, hostWindow);
        window->show();
        return;
    }
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

/// Destroys the unit converter's window, if it is open (shutdown).
extern "C" Q_DECL_EXPORT void KVR_HideUnitConverterAssist()
{
    delete window;
}

#include "TrellisAssistantWindow.h"

#include "MessageNames.h"
#include "RegisteredMessages.h"

#include <QGuiApplication>
#include <QScreen>
#include <QToolTip>

CTrellisAssistantWindow::CTrellisAssistantWindow(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
    : m_moduleSlot(moduleSlot), m_hostWindow(hostWindow)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

CTrellisAssistantWindow::~CTrellisAssistantWindow()
{
    // A tooltip still on screen keeps a copy of its text, which may lie in the constant data of
    // the library about to be freed.
    QToolTip::hideText();
    kvr::PostRegisteredMessage(m_hostWindow, kvr::RegisterMessage(kvr::UnloadDLLMessageName),
                               reinterpret_cast<kvr::MessageWParam>(m_moduleSlot));
}

void CTrellisAssistantWindow::ShowAndActivate()
{
    // A tray program's window has no window of its own to open over, and some window managers put
    // it in a corner of the screen.
    if (!testAttribute(Qt::WA_Moved)) {
        const QScreen* screen = m_hostWindow ? m_hostWindow->screen() : QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            if (!testAttribute(Qt::WA_Resized))
                adjustSize();
            move(screen->availableGeometry().center() - rect().center());
        }
    }
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

#include "TrellisAssistantWindow.h"

#include "MessageNames.h"
#include "RegisteredMessages.h"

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
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

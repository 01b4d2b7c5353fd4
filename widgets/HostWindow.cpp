/*
 * Keeps the host window in one atomic pointer, so any thread may set it, read it or post to it.
 */
#include "HostWindow.h"

#include "RegisteredMessages.h"

#include <atomic>

namespace {

std::atomic<QObject*> hostWindow{nullptr};

} // namespace

void Trellis_SetHostWindow(QObject* window)
{
    hostWindow.store(window);
}

QObject* Trellis_GetHostWindow()
{
    return hostWindow.load();
}

bool Trellis_PostToHostWindow(const char* messageName)
{
    return kvr::PostRegisteredMessage(hostWindow.load(), kvr::RegisterMessage(messageName));
}

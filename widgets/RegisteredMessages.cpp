/*
 * Maps message names to Qt event types in one process-wide table, filled on first request under a
 * mutex, and delivers RegisteredMessageEvent either queued through Qt's event loop or at once.
 * Posted events are heap-allocated and owned by Qt from then on; sent ones live on the stack for
 * the call.
 */
#include "RegisteredMessages.h"

#include <QCoreApplication>
#include <map>
#include <mutex>

namespace kvr {
namespace {

struct MessageRegistry
{
    std::mutex mutex;
    std::map<std::string, QEvent::Type> typesByName;
};

MessageRegistry& Registry()
{
    static MessageRegistry registry;
    return registry;
}

} // namespace

QEvent::Type RegisterMessage(const std::string& name)
{
    MessageRegistry& registry = Registry();
    const std::lock_guard lock(registry.mutex);
    const auto found = registry.typesByName.find(name);
    if (found != registry.typesByName.end())
        return found->second;
    // A new name takes a fresh type from Qt; every later call for it finds that type in the map.
    const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    registry.typesByName.emplace(name, type);
    return type;
}

std::string RegisteredMessageName(QEvent::Type type)
{
    MessageRegistry& registry = Registry();
    const std::lock_guard lock(registry.mutex);
    // Linear search, since the map is keyed by name, not by type.
    for (const auto& [name, registeredType] : registry.typesByName) {
        if (registeredType == type)
            return name;
    }
    return {};
}

RegisteredMessageEvent::RegisteredMessageEvent(QEvent::Type type, MessageWParam wParam, MessageLParam lParam)
    : QEvent(type), m_wParam(wParam), m_lParam(lParam)
{}

bool PostRegisteredMessage(QObject* receiver, QEvent::Type type, MessageWParam wParam, MessageLParam lParam)
{
    if (receiver == nullptr)
        return false;
    QCoreApplication::postEvent(receiver, new RegisteredMessageEvent(type, wParam, lParam));
    return true;
}

MessageLParam SendRegisteredMessage(QObject* receiver, QEvent::Type type, MessageWParam wParam,
                                    MessageLParam lParam)
{
    if (receiver == nullptr)
        return 0;
    RegisteredMessageEvent event(type, wParam, lParam);
    // sendEvent returns only after the receiver has handled the event, so the result it set can be
    // read now; 0 if it set none.
    QCoreApplication::sendEvent(receiver, &event);
    return event.result();
}

} // namespace kvr

/*
 * Builds and posts the requests that ask a receiver to carry out one event, storing the event's
 * address as wParam and its name in the message.
 */
#include "EventRequest.h"

#include <QCoreApplication>
#include <utility>

namespace kvr {

EventRequestMessage::EventRequestMessage(QEvent::Type type, const CKVREvent* event, std::string name)
    : RegisteredMessageEvent(type, reinterpret_cast<MessageWParam>(event), 0), m_name(std::move(name))
{}

bool PostEventRequest(QObject* receiver, const char* messageName, const CKVREvent* event, std::string name)
{
    if (receiver == nullptr)
        return false;
    // Qt takes ownership of the posted event and deletes it after delivery.
    QCoreApplication::postEvent(
        receiver, new EventRequestMessage(RegisterMessage(messageName), event, std::move(name)));
    return true;
}

} // namespace kvr

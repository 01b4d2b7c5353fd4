#pragma once

#include "RegisteredMessages.h"

#include <QCoreApplication>
#include <memory>
#include <utility>

namespace kvr {

/// A registered message that carries data and owns it: the data lives as long as the message
/// unless the receiver takes it out. A message whose receiver has gone, or that nobody handles,
/// frees what it carries. The parameters are what the message table gives (often the sender or an
/// identifier); the payload is reached through the message, never through a parameter.
template <typename Payload>
class PayloadMessage : public RegisteredMessageEvent
{
public:
    PayloadMessage(QEvent::Type type, std::unique_ptr<Payload> payload, MessageWParam wParam = 0,
                   MessageLParam lParam = 0)
        : RegisteredMessageEvent(type, wParam, lParam), m_payload(std::move(payload))
    {}

    /// The payload, or null once it has been taken.
    Payload* payload() const { return m_payload.get(); }
    /// Hands the payload over to the receiver.
    std::unique_ptr<Payload> TakePayload() { return std::move(m_payload); }

private:
    std::unique_ptr<Payload> m_payload;
};

/// Posts a message that owns payload to receiver (from any thread); false when there is no
/// receiver, and the payload is then freed at once.
template <typename Payload>
bool PostPayload(QObject* receiver, QEvent::Type type, std::unique_ptr<Payload> payload,
                 MessageWParam wParam = 0, MessageLParam lParam = 0)
{
    if (receiver == nullptr)
        return false;
    QCoreApplication::postEvent(receiver,
                                new PayloadMessage<Payload>(type, std::move(payload), wParam, lParam));
    return true;
}

} // namespace kvr

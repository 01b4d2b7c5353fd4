#pragma once

#include <QEvent>
#include <cstdint>
#include <string>

class QObject;

/// Named messages between the modules of the process. A message name ("Kelvora_UpdateGUI") is
/// registered once and always gives the same Qt event type, whichever module asks first; messages
/// travel as RegisteredMessageEvent with two parameters, posted (queued, from any thread) or sent
/// (handled at once, on the receiver's thread).
namespace kvr {

/// The first message parameter: a number or a pointer.
using MessageWParam = std::uintptr_t;
/// The second message parameter: a number or a pointer.
using MessageLParam = std::intptr_t;

/// The event type registered for name; the same name gives the same type for the life of the
/// process. Thread-safe.
QEvent::Type RegisterMessage(const std::string& name);

/// The name a type was registered under, or an empty text for a type that was not registered here.
std::string RegisteredMessageName(QEvent::Type type);

/// A registered message as it reaches the receiver's event() or customEvent().
class RegisteredMessageEvent : public QEvent
{
public:
    RegisteredMessageEvent(QEvent::Type type, MessageWParam wParam, MessageLParam lParam);

    MessageWParam wParam() const { return m_wParam; }
    MessageLParam lParam() const { return m_lParam; }

    /// The answer of a sent message; the receiver sets it, SendRegisteredMessage returns it.
    MessageLParam result() const { return m_result; }
    void setResult(MessageLParam result) { m_result = result; }

private:
    MessageWParam m_wParam;
    MessageLParam m_lParam;
    MessageLParam m_result = 0;
};

/// Queues the message for receiver's thread and returns at once; safe from any thread. Returns
/// false when there is no receiver.
bool PostRegisteredMessage(QObject* receiver, QEvent::Type type, MessageWParam wParam = 0,
                           MessageLParam lParam = 0);

/// Delivers the message to receiver at once, on the calling thread (which must be the receiver's),
/// and returns the result the receiver set; 0 when there is no receiver.
MessageLParam SendRegisteredMessage(QObject* receiver, QEvent::Type type, MessageWParam wParam = 0,
                                    MessageLParam lParam = 0);

} // namespace kvr

#pragma once

#include "MessageNames.h"
#include "RegisteredMessages.h"

#include <string>

class CKVREvent;
class QObject;

/// The requests that ask the host window to carry out an event at once ("Kelvora_AddNoticeProgram",
/// "Kelvora_AddNoticeReminder", "Kelvora_AddNoticeWebUpdate"). The scheduler posts them for due
/// events; every other part that wants an event carried out (an assistant's "Execute", the
/// calendar, Today's Events, a notice) posts the same requests through PostEventRequest, so that
/// the host's handlers are the one place where events are carried out.
namespace kvr {

/// A request to carry out one event: wParam is the address of the event in the database, lParam is
/// 0, and the message carries the event's name as it was when the request was made. Between
/// posting and handling the user-interface thread may delete, rename or reload the event; the
/// handler acts only when the address is still an event of its kind in the database and that
/// event still has the name, so it never touches a record that has gone.
class EventRequestMessage : public RegisteredMessageEvent
{
public:
    EventRequestMessage(QEvent::Type type, const CKVREvent* event, std::string name);

    const std::string& name() const { return m_name; }

private:
    std::string m_name;
};

/// Posts a request for event, whose name is name, to receiver (from any thread); false when there
/// is no receiver. A thread other than the user-interface thread passes the name it copied while it
/// held the database's read lock.
bool PostEventRequest(QObject* receiver, const char* messageName, const CKVREvent* event, std::string name);

} // namespace kvr

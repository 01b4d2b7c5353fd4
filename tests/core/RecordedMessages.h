#pragma once

#include "MessageDialog.h"

#include <string>
#include <vector>

namespace kvr::test {

/// One message as an operation asked to show it.
struct RecordedMessage
{
    std::string text;
    std::string title;
    unsigned int flags = 0;

    bool operator==(const RecordedMessage&) const = default;
};

/// Records the messages shown while the object lives, answering each with answer, instead of
/// showing them.
class RecordedMessages
{
public:
    explicit RecordedMessages(int answer = TRELLIS_IDOK)
    {
        Trellis_SetMessageDialogHandlerForTesting([this, answer](const TRELLIS_MESSAGE& message) {
            m_messages.push_back({message.text, message.title, message.flags});
            return answer;
        });
    }
    ~RecordedMessages() { Trellis_SetMessageDialogHandlerForTesting({}); }
    RecordedMessages(const RecordedMessages&) = delete;
    RecordedMessages& operator=(const RecordedMessages&) = delete;

    const std::vector<RecordedMessage>& messages() const { return m_messages; }

private:
    std::vector<RecordedMessage> m_messages;
};

} // namespace kvr::test

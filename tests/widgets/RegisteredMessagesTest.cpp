/*
 * Tests the registered message layer built on Qt events. Names map to stable custom event types.
 * Messages posted from any thread wait until the target's posted events are delivered. Sent
 * messages run at once and return the receiver's result. Payload messages own their payload until
 * a receiver takes it. Recorder and PayloadReceiver capture what arrives through customEvent.
 */
#include "RegisteredMessages.h"

#include "PayloadMessage.h"

#include <QCoreApplication>
#include <QObject>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

/// Records every registered message it receives and answers sent ones with wParam + lParam.
class Recorder : public QObject
{
public:
    struct Received
    {
        QEvent::Type type;
        kvr::MessageWParam wParam;
        kvr::MessageLParam lParam;
    };
    std::vector<Received> received;

protected:
    void customEvent(QEvent* event) override
    {
        // Only registered messages are sent to this object here, which is what the static cast
        // relies on.
        auto* message = static_cast<kvr::RegisteredMessageEvent*>(event);
        received.push_back({message->type(), message->wParam(), message->lParam()});
        // With wParam 40 and lParam 2 the answer is 42, which the send test checks.
        message->setResult(static_cast<kvr::MessageLParam>(message->wParam()) + message->lParam());
    }
};

class RegisteredMessagesTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Everything is static so the arguments and the application outlive the suite.
        // QCoreApplication keeps references to argc and argv.
        static int argc = 1;
        static char name[] = "RegisteredMessagesTest";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }
};

TEST_F(RegisteredMessagesTest, SameNameGivesSameTypeAndNamesAreKept)
{
    const QEvent::Type update = kvr::RegisterMessage("Kelvora_UpdateGUI");
    const QEvent::Type close = kvr::RegisterMessage("Kelvora_CloseApplication");
    EXPECT_EQ(kvr::RegisterMessage("Kelvora_UpdateGUI"), update);
    EXPECT_NE(update, close);
    EXPECT_GE(update, QEvent::User);
    EXPECT_EQ(kvr::RegisteredMessageName(close), "Kelvora_CloseApplication");
    // A built-in event type that was never registered has an empty name.
    EXPECT_EQ(kvr::RegisteredMessageName(QEvent::MouseButtonPress), "");
}

TEST_F(RegisteredMessagesTest, MessagesPostedFromOtherThreadsArriveInOrderWithTheirParameters)
{
    Recorder recorder;
    const QEvent::Type type = kvr::RegisterMessage("Kelvora_AddNoticeReminder");
    constexpr int count = 200;
    std::thread poster([&] {
        // Posts from a second thread, each with wParam i and lParam -i, so order and values can be
        // checked.
        for (int i = 0; i < count; ++i)
            kvr::PostRegisteredMessage(&recorder, type, static_cast<kvr::MessageWParam>(i), -i);
    });
    // Joining makes sure all 200 are queued before anything is checked.
    poster.join();
    EXPECT_TRUE(recorder.received.empty()) << "posting must not deliver before the event loop runs";

    // Delivering only this object's posted events hands over all 200 in the order they were
    // posted.
    QCoreApplication::sendPostedEvents(&recorder);
    ASSERT_EQ(recorder.received.size(), std::size_t{count});
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(recorder.received[static_cast<std::size_t>(i)].type, type);
        EXPECT_EQ(recorder.received[static_cast<std::size_t>(i)].wParam, static_cast<kvr::MessageWParam>(i));
        EXPECT_EQ(recorder.received[static_cast<std::size_t>(i)].lParam, -i);
    }
}

TEST_F(RegisteredMessagesTest, SentMessageIsHandledAtOnceAndReturnsTheAnswer)
{
    Recorder recorder;
    const QEvent::Type type = kvr::RegisterMessage("Kelvora_ReloadDatabase");
    EXPECT_EQ(kvr::SendRegisteredMessage(&recorder, type, 40, 2), 42);
    EXPECT_EQ(recorder.received.size(), 1u);
    // With a null receiver, send returns 0 and post returns false.
    EXPECT_EQ(kvr::SendRegisteredMessage(nullptr, type, 40, 2), 0);
    EXPECT_FALSE(kvr::PostRegisteredMessage(nullptr, type));
}

// A payload that counts how many of its kind are alive.
struct CountedPayload
{
    // Copies are deleted, so each alive count stands for exactly one object, moved only through
    // unique_ptr.
    static inline int alive = 0;
    CountedPayload() { ++alive; }
    ~CountedPayload() { --alive; }
    CountedPayload(const CountedPayload&) = delete;
    CountedPayload& operator=(const CountedPayload&) = delete;
};

// Takes the payload of every message it receives when taking is set, and lets it go otherwise.
class PayloadReceiver : public QObject
{
public:
    bool taking = false;
    std::vector<std::unique_ptr<CountedPayload>> taken;

protected:
    void customEvent(QEvent* event) override
    {
        // The dynamic_cast skips events that are not payload messages of this type.
        if (auto* message = dynamic_cast<kvr::PayloadMessage<CountedPayload>*>(event); message && taking)
            taken.push_back(message->TakePayload());
    }
};

TEST_F(RegisteredMessagesTest, APostedPayloadIsFreedUnlessItsReceiverTakesIt)
{
    const QEvent::Type type = kvr::RegisterMessage("CScrapfellDialog_FileDlMessage");
    {
        // The receiver goes before the message arrives.
        PayloadReceiver gone;
        // The receiver is destroyed with the message still queued, and the payload is freed with
        // the message.
        kvr::PostPayload(&gone, type, std::make_unique<CountedPayload>());
        EXPECT_EQ(CountedPayload::alive, 1);
    }
    EXPECT_EQ(CountedPayload::alive, 0);

    PayloadReceiver receiver;
    kvr::PostPayload(&receiver, type, std::make_unique<CountedPayload>());
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_EQ(CountedPayload::alive, 0) << "a message nobody took its payload from frees it";

    receiver.taking = true;
    kvr::PostPayload(&receiver, type, std::make_unique<CountedPayload>());
    QCoreApplication::sendPostedEvents(&receiver);
    // The taken payload lives on in receiver.taken, so one is alive.
    EXPECT_EQ(CountedPayload::alive, 1);
    ASSERT_EQ(receiver.taken.size(), 1U);

    // Posting to null fails and frees the payload passed in at once, so the count stays at 1.
    EXPECT_FALSE(kvr::PostPayload(nullptr, type, std::make_unique<CountedPayload>()));
    EXPECT_EQ(CountedPayload::alive, 1);
}

} // namespace

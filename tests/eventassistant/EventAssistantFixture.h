#pragma once

#include "EventAssistantKind.h"
#include "EventRequest.h"
#include "HostWindow.h"
#include "MessageDialog.h"
#include "RegisteredMessages.h"
#include "core/EventDatabaseFixture.h"
#include "host/HostTestSupport.h"
#include "platform/LocalTime.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvr::test {

/// Texts of a reminder kind for tests of the shared windows.
inline KVR_EVENTASSISTANT_TEXTS ReminderTexts()
{
    KVR_EVENTASSISTANT_TEXTS texts;
    texts.listTitle = "Reminder Assistant";
    texts.editCommand = "Edit Reminder";
    texts.deleteCommand = "Delete Reminder";
    texts.addCommand = "Add Reminder";
    texts.executeCommand = "Execute Reminder";
    texts.deleteQuestion = "Are you sure you want to delete the following reminders?  This action cannot be "
                           "undone.\n\n";
    texts.editTitle = "Reminder Edit";
    texts.duplicateName =
        "There is another reminder with the same name in the database.  Please, choose a unique name.";
    texts.shownInNotices = "This reminder is shown in the Reminder Notices dialog.";
    return texts;
}

/// A stand-in for the host window: it records every registered message it receives, with the
/// event's name for an event request. The fixture makes one the host window (Trellis_GetHostWindow).
class HostWindowRecorder : public QWidget
{
public:
    struct Message
    {
        std::string message; ///< the registered message name
        std::string name;    ///< the event's name, for an event request
        MessageWParam wParam = 0;

        bool operator==(const Message&) const = default;
    };

    HostWindowRecorder() = default;
    HostWindowRecorder(const HostWindowRecorder&) = delete;
    HostWindowRecorder& operator=(const HostWindowRecorder&) = delete;

    /// Delivers what was posted to the window so far and returns everything received.
    const std::vector<Message>& Deliver()
    {
        QCoreApplication::sendPostedEvents(this);
        return m_messages;
    }
    /// The names of the messages received so far.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const Message& message : Deliver())
            names.push_back(message.message);
        return names;
    }

protected:
    bool event(QEvent* event) override
    {
        const std::string name = RegisteredMessageName(event->type());
        if (name.empty())
            return QWidget::event(event);
        const auto* request = dynamic_cast<const EventRequestMessage*>(event);
        m_messages.push_back({name, request != nullptr ? request->name() : std::string(),
                              static_cast<const RegisteredMessageEvent*>(event)->wParam()});
        return true;
    }

private:
    std::vector<Message> m_messages;
};

/// The world of an event assistant's windows under test: a data root with the global database
/// loaded from empty files, empty settings, a fixed clock in Paris, a host window that records
/// what it is told, and the messages the user would have seen (answered from answers in turn,
/// then with OK).
class EventAssistantFixture : public EventDatabaseFixture
{
protected:
    EventAssistantFixture()
    {
        Trellis_SetHostWindow(&host);
        Trellis_SetMessageDialogHandlerForTesting([this](const TRELLIS_MESSAGE& message) {
            messages.push_back(message);
            const int answer = answers.empty() ? TRELLIS_IDOK : answers.front();
            if (!answers.empty())
                answers.erase(answers.begin());
            return answer;
        });
    }
    ~EventAssistantFixture() override
    {
        Trellis_SetMessageDialogHandlerForTesting({});
        Trellis_SetHostWindow(nullptr);
    }

    /// A run time on one day at hour:minute.
    static CKVRTime On(int year, int month, int day, int hour, int minute)
    {
        CKVRTime runTime;
        runTime.SetDateKind(KVR_DATEKIND::ON);
        runTime.SetTimeKind(KVR_TIMEKIND::FIXED);
        runTime.SetTime(MakeLocalTime(year, month, day, hour, minute, 0));
        return runTime;
    }

    /// Runs run (which shows a modal dialog, or starts what shows one, and returns when it has
    /// closed) while drive acts on the dialog once it is the active modal window; returns run's
    /// result. The dialog is looked for on a timer, so that drive runs inside the dialog's own
    /// event loop however deep the dialog was opened.
    template <typename Run>
    static auto WhileModal(Run run, const std::function<void(QDialog&)>& drive)
    {
        struct Poll
        {
            const std::function<void(QDialog&)>& drive;
            std::chrono::steady_clock::time_point deadline;
            bool active = true;
        };
        auto poll =
            std::make_shared<Poll>(Poll{drive, std::chrono::steady_clock::now() + std::chrono::seconds(15)});
        std::function<void()> look = [weak = std::weak_ptr<Poll>(poll), &look] {
            const std::shared_ptr<Poll> state = weak.lock();
            if (state == nullptr || !state->active)
                return;
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                state->active = false;
                state->drive(*dialog);
            } else if (std::chrono::steady_clock::now() > state->deadline) {
                state->active = false;
                ADD_FAILURE() << "no modal dialog came up";
            } else {
                QTimer::singleShot(10, look);
            }
        };
        QTimer::singleShot(0, look);
        auto result = run();
        poll->active = false;
        return result;
    }

    /// The texts of the messages shown so far.
    std::vector<std::string> MessageTexts() const
    {
        std::vector<std::string> texts;
        for (const TRELLIS_MESSAGE& message : messages)
            texts.push_back(message.text);
        return texts;
    }

    const ScopedTimeZone zone{"Europe/Paris"};
    const ScopedFixedTime now{MakeLocalTime(2026, 12, 12, 10, 30, 0)};
    ScopedEmptySettings settings;
    HostWindowRecorder host;
    std::vector<TRELLIS_MESSAGE> messages;
    std::vector<int> answers;
};

} // namespace kvr::test

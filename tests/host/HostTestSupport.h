#pragma once

#include "EventRequest.h"
#include "RegisteredMessages.h"
#include "database/GlobalData.h"
#include "events/KVREventReminder.h"
#include "events/KVREventWebUpdate.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace kvr::test {

/// The process's QCoreApplication, made on first use: posted messages need one.
inline void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "HostTest";
    static char* argv[] = {name, nullptr};
    static const QCoreApplication application(argc, argv);
}

/// An empty settings store, open for the lifetime of the object.
class ScopedEmptySettings
{
public:
    ScopedEmptySettings()
    {
        std::filesystem::remove_all(std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "Tarnwell");
        KVR_RegInitRegistry();
        KVR_SetRegistryKey("Tarnwell");
    }
    ~ScopedEmptySettings() { KVR_RegUnInitRegistry(); }
    ScopedEmptySettings(const ScopedEmptySettings&) = delete;
    ScopedEmptySettings& operator=(const ScopedEmptySettings&) = delete;
};

/// A stand-in for the host window that records the event requests it receives.
class RequestRecorder : public QObject
{
public:
    struct Request
    {
        std::string message; ///< the registered message name
        std::string name;    ///< the event's name carried by the request
        MessageWParam event;

        bool operator==(const Request&) const = default;
    };

    /// Delivers the messages posted so far and returns every request received.
    const std::vector<Request>& Deliver()
    {
        QCoreApplication::sendPostedEvents(this);
        return m_requests;
    }

protected:
    bool event(QEvent* event) override
    {
        if (const auto* request = dynamic_cast<const EventRequestMessage*>(event)) {
            m_requests.push_back({RegisteredMessageName(event->type()), request->name(), request->wParam()});
            return true;
        }
        return QObject::event(event);
    }

private:
    std::vector<Request> m_requests;
};

/// Adds a reminder to the process's database and returns the database's record of it.
inline CKVREventReminder* AddReminder(const std::string& name, const std::string& description)
{
    CKVREventReminder reminder;
    reminder.SetName(name);
    reminder.SetDescription(description);
    GetGlobalData()->database.AddReminder(&reminder);
    return GetGlobalData()->database.GetReminderFromName(name);
}

/// Adds a web update of url to the process's database and returns the database's record of it.
inline CKVREventWebUpdate* AddWebUpdate(const std::string& name, const std::string& url)
{
    CKVREventWebUpdate webUpdate;
    webUpdate.SetName(name);
    webUpdate.SetURL(url);
    GetGlobalData()->database.AddWebUpdate(&webUpdate);
    return GetGlobalData()->database.GetWebUpdateFromName(name);
}

} // namespace kvr::test

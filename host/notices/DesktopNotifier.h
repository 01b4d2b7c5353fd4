#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QDBusPendingCallWatcher;

/// Announces notices through the desktop's notification service (org.freedesktop.Notifications on
/// a D-Bus session bus): one notification per notice, replaced when the same notice comes again
/// and withdrawn when it leaves its dialog. A notification's default action calls the activation
/// handler with the notice it announced. Every call to the service is asynchronous, so a slow
/// service never holds the user-interface thread, and without a bus or without the service nothing
/// is shown and nothing fails. The preference "DesktopNotifications" turns it off.
class CKVRDesktopNotifier : public QObject
{
    Q_OBJECT

public:
    enum class Kind
    {
        Reminder,
        WebUpdate,
    };

    using ActivationHandler = std::function<void(Kind kind, const std::string& name)>;

    /// Talks to the notification service on connection (the session bus in the program).
    explicit CKVRDesktopNotifier(const QDBusConnection& connection, QObject* parent = nullptr);

    /// Announces the notice of name, replacing an earlier announcement of it. The texts are plain:
    /// they are escaped for a service that reads markup.
    void Notify(Kind kind, const std::string& name, const QString& summary, const QString& body);
    /// Withdraws the announcement of the notice of name, if it is still shown.
    void Withdraw(Kind kind, const std::string& name);
    void SetActivationHandler(ActivationHandler handler) { m_activate = std::move(handler); }

private Q_SLOTS:
    void OnActionInvoked(uint id, const QString& action);
    void OnNotificationClosed(uint id, uint reason);

private:
    struct Announcement
    {
        Kind kind;
        std::string name;
        QString summary;
        QString body;
    };
    using Key = std::pair<Kind, std::string>;

    /// What the service shows for one notice.
    struct Shown
    {
        /// The notification's id; 0 while the service has not given one.
        uint id = 0;
        /// A call to show it is on its way: what comes meanwhile waits for its id.
        bool sending = false;
        std::optional<Announcement> next;
        bool withdrawn = false;
    };

    /// Asks the service what it can do; the announcements waiting by then wait for the answer.
    void AskCapabilities();
    void OnCapabilities(QDBusPendingCallWatcher* watcher);
    /// Sends an announcement once the service's capabilities are known.
    void Send(const Announcement& announcement);
    void OnShown(const Key& key, QDBusPendingCallWatcher* watcher);
    void Close(uint id);

    QDBusConnection m_connection;
    ActivationHandler m_activate;
    std::map<Key, Shown> m_shown;
    /// Announcements made before the service said whether it reads markup.
    std::vector<Announcement> m_waiting;
    /// How many of the waiting announcements the question in flight was asked for; 0 when none is.
    std::size_t m_askedFor = 0;
    bool m_capabilitiesKnown = false;
    bool m_readsMarkup = false;
};

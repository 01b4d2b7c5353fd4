/*
 * Announces notices through org.freedesktop.Notifications on D-Bus, using only asynchronous calls.
 * Notify queues announcements until a GetCapabilities answer says whether the service reads body
 * markup, and after that hands each one straight to Send. Send keeps one Shown entry per kind and
 * name and passes the entry's id, so the service replaces the earlier notification. While a Notify
 * call is in flight, a later announcement or a withdrawal is parked in the entry, and OnShown
 * applies it once the id arrives. The service's signals map ids back to entries, for activation
 * and for forgetting closed notifications.
 */
#include "notices/DesktopNotifier.h"

#include "settings/Settings.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString defaultAction = QStringLiteral("default");

QDBusMessage ServiceCall(const QString& method)
{
    return QDBusMessage::createMethodCall(service, path, service, method);
}

} // namespace

CKVRDesktopNotifier::CKVRDesktopNotifier(const QDBusConnection& connection, QObject* parent)
    : QObject(parent), m_connection(connection)
{
    // Without a bus no signals are connected, and Notify returns early, so nothing else ever runs.
    if (!m_connection.isConnected())
        return;
    // Only the signals of the service's owner count: another program on the bus cannot act for it.
    m_connection.connect(service, path, service, QStringLiteral("ActionInvoked"), this,
                         SLOT(OnActionInvoked(uint, QString)));
    m_connection.connect(service, path, service, QStringLiteral("NotificationClosed"), this,
                         SLOT(OnNotificationClosed(uint, uint)));
}

void CKVRDesktopNotifier::Notify(Kind kind, const std::string& name, const QString& summary,
                                 const QString& body)
{
    if (!m_connection.isConnected() || !KVR_GetRegPrefDesktopNotifications())
        return;
    Announcement announcement{kind, name, summary, body};
    if (m_capabilitiesKnown) {
        Send(announcement);
        return;
    }
    m_waiting.push_back(std::move(announcement));
    // A nonzero m_askedFor means a question is already in flight, so at most one GetCapabilities
    // call is pending at a time.
    if (m_askedFor == 0)
        AskCapabilities();
}

void CKVRDesktopNotifier::AskCapabilities()
{
    // Records how many are waiting now, so an error drops only these. Example: 2 wait when it asks
    // and 1 more arrives; an error drops the first 2 and asks again for the third.
    m_askedFor = m_waiting.size();
    auto* watcher = new QDBusPendingCallWatcher(
        m_connection.asyncCall(ServiceCall(QStringLiteral("GetCapabilities"))), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &CKVRDesktopNotifier::OnCapabilities);
}

void CKVRDesktopNotifier::OnCapabilities(QDBusPendingCallWatcher* watcher)
{
    const QDBusPendingReply<QStringList> reply = *watcher;
    watcher->deleteLater();
    if (reply.isError()) {
        // No service: what was announced before it was asked for is dropped. Announcements made
        // since ask again, as a service may have started meanwhile.
        m_waiting.erase(m_waiting.begin(), m_waiting.begin() + static_cast<std::ptrdiff_t>(m_askedFor));
        m_askedFor = 0;
        if (!m_waiting.empty())
            AskCapabilities();
        return;
    }
    m_askedFor = 0;
    m_capabilitiesKnown = true;
    // The service escapes nothing itself, so the body is escaped only when it advertises
    // "body-markup".
    m_readsMarkup = reply.value().contains(QStringLiteral("body-markup"));
    for (const Announcement& announcement : std::exchange(m_waiting, {}))
        Send(announcement);
}

void CKVRDesktopNotifier::Send(const Announcement& announcement)
{
    const Key key(announcement.kind, announcement.name);
    // operator[] creates an entry with id 0 for a notice's first announcement, which asks the
    // service for a new notification.
    Shown& shown = m_shown[key];
    // While a call is in flight only the newest announcement is parked, overwriting any older one,
    // and a pending withdrawal is cancelled because the notice came again.
    if (shown.sending) {
        shown.next = announcement;
        shown.withdrawn = false;
        return;
    }
    shown.sending = true;
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("kelvora"));
    QDBusMessage call = ServiceCall(QStringLiteral("Notify"));
    // Arguments in the order Notify expects: application name, the id to replace (0 for a new
    // one), icon, summary, body, action key and label pairs, hints, and a timeout of -1 for the
    // service's default.
    call << QStringLiteral("Kelvora") << shown.id << QStringLiteral("kelvora") << announcement.summary
         << (m_readsMarkup ? announcement.body.toHtmlEscaped() : announcement.body)
         << QStringList{defaultAction, QStringLiteral("Open")} << hints << -1;
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, key](QDBusPendingCallWatcher* finished) { OnShown(key, finished); });
}

void CKVRDesktopNotifier::OnShown(const Key& key, QDBusPendingCallWatcher* watcher)
{
    const QDBusPendingReply<uint> reply = *watcher;
    watcher->deleteLater();
    Shown& shown = m_shown[key];
    shown.sending = false;
    // On an error the previous id is kept, so an earlier notification can still be replaced or
    // closed.
    if (!reply.isError())
        shown.id = reply.value();
    if (shown.withdrawn) {
        Close(shown.id);
        m_shown.erase(key);
        return;
    }
    if (shown.next) {
        const Announcement next = *std::exchange(shown.next, std::nullopt);
        Send(next);
    } else if (shown.id == 0) {
        m_shown.erase(key);
    }
}

void CKVRDesktopNotifier::Withdraw(Kind kind, const std::string& name)
{
    const auto shown = m_shown.find(Key(kind, name));
    if (shown == m_shown.end())
        return;
    if (shown->second.sending) {
        shown->second.withdrawn = true;
        shown->second.next.reset();
        return;
    }
    Close(shown->second.id);
    m_shown.erase(shown);
}

void CKVRDesktopNotifier::Close(uint id)
{
    // Id 0 means the service never gave one, so there is nothing to close.
    if (id == 0)
        return;
    QDBusMessage call = ServiceCall(QStringLiteral("CloseNotification"));
    call << id;
    m_connection.asyncCall(call);
}

void CKVRDesktopNotifier::OnActionInvoked(uint id, const QString& action)
{
    // Only the default action counts, and only when a handler is set and the id is nonzero.
    if (id == 0 || action != defaultAction || !m_activate)
        return;
    for (const auto& [key, shown] : m_shown) {
        if (shown.id == id) {
            // A copy: the handler may withdraw the announcement, which erases the entry.
            const Key notice = key;
            m_activate(notice.first, notice.second);
            return;
        }
    }
}

// An entry whose call is still in flight is kept, since OnShown will give it a fresh id.
void CKVRDesktopNotifier::OnNotificationClosed(uint id, uint)
{
    // A notification the user closed is shown anew by the next announcement of its notice.
    std::erase_if(m_shown,
                  [id](const auto& entry) { return entry.second.id == id && !entry.second.sending; });
}

/*
 * Checks how the host announces reminder and web update notices on the desktop, using a
 * dbus-daemon started for each test and a service that stands in for the desktop's notification
 * server. SessionBus starts the daemon and hands out named connections to it.
 * RecordingNotificationService registers on one of them, records each Notify and CloseNotification
 * call, and can send ActionInvoked as a desktop would. The tests put a CKVRDesktopNotifier on
 * another connection with SetDesktopNotifier, show notices, and poll with QTest::qWaitFor, because
 * calls reach the service through the bus event loop rather than at once. The fixture's destructor
 * clears the notifier, the dialogs, the popup counts, the global database and the named
 * connections, so no test sees what another left behind.
 */
#include "HostTestSupport.h"
#include "database/GlobalData.h"
#include "events/KVREventReminder.h"
#include "events/KVREventWebUpdate.h"
#include "notices/DesktopNotifier.h"
#include "notices/NoticesDialogs.h"
#include "notices/ReminderNoticesDialog.h"
#include "operations/PopupNotices.h"
#include "operations/SoundPlayer.h"
#include "support/GuiTestApplication.h"
#include "support/TestSupport.h"

#include <QDBusMessage>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <vector>

namespace {

using kvr::test::AddReminder;
using kvr::test::AddWebUpdate;

// Registering at namespace scope means gtest sets the GUI application up before any test of the
// binary runs.
const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

// The service name and object path that the freedesktop notification specification fixes. The
// recording service registers under them, and the notifier calls them.
const QString notificationsService = QStringLiteral("org.freedesktop.Notifications");
const QString notificationsPath = QStringLiteral("/org/freedesktop/Notifications");

/// A session bus of the test's own, ended with it.
class SessionBus
{
public:
    SessionBus()
    {
        // --print-address=1 writes the new bus's address to standard output. --nofork keeps the
        // daemon as this QProcess's own child, so that kill ends the bus.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--print-address=1"),
                        QStringLiteral("--nofork"), QStringLiteral("--nopidfile")});
        // The first line printed is the address, and trimmed drops its newline. If the daemon does
        // not start or prints nothing, m_address is left empty.
        if (m_daemon.waitForStarted() && m_daemon.waitForReadyRead())
            m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
    }
    ~SessionBus()
    {
        // Waiting after the kill means the QProcess is not destroyed while its process is still
        // running.
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    /// A new connection to the bus under a name of the test's.
    QDBusConnection Connect(const QString& name) const
    {
        // Qt reuses an existing connection of the same name, which is why the fixture disconnects
        // "notifier" and "service" by name after each test.
        return QDBusConnection::connectToBus(m_address, name);
    }

private:
    QProcess m_daemon;
    QString m_address;
};

/// A notification service that records what it is asked and can invoke a notification's action.
class RecordingNotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // One Notify call as received. replaces is the id the caller asked to replace, 0 for a new
    // announcement, and id is the id the service answered.
    struct Notification
    {
        QString application;
        uint replaces;
        QString summary;
        QString body;
        QStringList actions;
        uint id;
    };

    explicit RecordingNotificationService(QDBusConnection connection) : m_connection(std::move(connection)) {}

    bool Register()
    {
        // The object is registered before the service name, so that a call arriving once the name
        // is on the bus finds the object. ExportAllSlots publishes the public slots below as the
        // interface's methods.
        return m_connection.registerObject(notificationsPath, this, QDBusConnection::ExportAllSlots) &&
               m_connection.registerService(notificationsService);
    }
    void Unregister()
    {
        m_connection.unregisterService(notificationsService);
        m_connection.unregisterObject(notificationsPath);
    }

    // Sends the specification's ActionInvoked signal with the notification id and the "default"
    // action key, as a desktop does when the announcement itself is clicked.
    void InvokeDefaultAction(uint id)
    {
        QDBusMessage signal = QDBusMessage::createSignal(notificationsPath, notificationsService,
                                                         QStringLiteral("ActionInvoked"));
        signal << id << QStringLiteral("default");
        m_connection.send(signal);
    }

    std::vector<Notification> notifications;
    std::vector<uint> closed;

public Q_SLOTS:
    QStringList GetCapabilities()
    {
        return {QStringLiteral("body"), QStringLiteral("body-markup"), QStringLiteral("actions")};
    }
    uint Notify(const QString& application, uint replaces, const QString&, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap&, int)
    {
        // A replacement keeps the id it replaces, and a new announcement takes the next id. For
        // example, the first Notify answers 1, and a later one with replaces 1 answers 1 again.
        const uint id = replaces != 0 ? replaces : ++m_lastId;
        notifications.push_back({application, replaces, summary, body, actions, id});
        return id;
    }
    // Records each id the notifier withdraws, in the order the calls arrive.
    void CloseNotification(uint id) { closed.push_back(id); }

private:
    QDBusConnection m_connection;
    uint m_lastId = 0;
};

class DesktopNotificationsTest : public testing::Test
{
protected:
    DesktopNotificationsTest()
    {
        kvr::SetSoundPlayerForTesting([](const std::string&) {});
        // The registry is initialised before the preference is written to it and is uninitialised
        // in the destructor.
        KVR_RegInitRegistry();
        KVR_SetRegPrefDesktopNotifications(true);
    }
    ~DesktopNotificationsTest() override
    {
        // The global notifier is cleared, so no later code reaches the notifier of a test that has
        // ended.
        SetDesktopNotifier(nullptr);
        CloseNoticesDialogs();
        // Popup counts outlive the test, so those for every name these tests show are removed.
        // Gamma's count is removed by its own test.
        for (const char* name : {"Alpha", "Beta"}) {
            KVR_RemovePopupReminderNoticeCount(name);
            KVR_RemovePopupWebUpdateNoticeCount(name);
        }
        GetGlobalData()->database.Clear();
        KVR_RegUnInitRegistry();
        kvr::SetSoundPlayerForTesting({});
        // Dropping the named connections means the next test's Connect gets new connections to its
        // own daemon rather than reusing these ones.
        for (const QString& name : {QStringLiteral("notifier"), QStringLiteral("service")})
            QDBusConnection::disconnectFromBus(name);
    }

    static QTreeWidget* List(QWidget* dialog)
    {
        // Finds the dialog's notice list by object name.
        return dialog->findChild<QTreeWidget*>(QStringLiteral("noticesList"));
    }

    kvr::test::ScopedDataRoot m_root;
    SessionBus m_bus;
};

TEST_F(DesktopNotificationsTest, ANoticeIsAnnouncedAndTheAnnouncementLeadsBackToIt)
{
    RecordingNotificationService service(m_bus.Connect(QStringLiteral("service")));
    ASSERT_TRUE(service.Register());
    CKVRDesktopNotifier notifier(m_bus.Connect(QStringLiteral("notifier")));
    SetDesktopNotifier(&notifier);

    // The text contains a literal backslash followed by n; the expected body shows that it is
    // announced as a line break.
    CKVREventReminder* alpha = AddReminder("Alpha", "Call <Ann> & Bob\\nat noon");
    ShowReminderNotice(alpha);
    // qWaitFor keeps processing events until the condition holds or it times out, because the call
    // reaches the service only through the bus.
    ASSERT_TRUE(QTest::qWaitFor([&service] { return service.notifications.size() == 1; }));
    const RecordingNotificationService::Notification first = service.notifications[0];
    EXPECT_EQ(first.application, QStringLiteral("Kelvora"));
    EXPECT_EQ(first.replaces, 0u);
    EXPECT_EQ(first.summary, QStringLiteral("Reminder: Alpha"));
    // The service reads markup: the text is escaped so that it shows as written.
    EXPECT_EQ(first.body, QStringLiteral("Call &lt;Ann&gt; &amp; Bob\nat noon"));
    EXPECT_TRUE(first.actions.contains(QStringLiteral("default")));

    // The same notice again replaces its announcement; a web update has one of its own.
    ShowReminderNotice(alpha);
    // Each event has its own announcement, so three Notify calls are expected: Alpha, Alpha again,
    // and Beta.
    ShowWebUpdateNotice(AddWebUpdate("Beta", "https://example.org/b"), KVR_WURESULT_SIZECHANGED, "");
    ASSERT_TRUE(QTest::qWaitFor([&service] { return service.notifications.size() == 3; }));
    // Collects the recorded announcements with a given summary, in the order they arrived.
    const auto announced = [&service](const QString& summary) {
        std::vector<RecordingNotificationService::Notification> found;
        for (const auto& notification : service.notifications) {
            if (notification.summary == summary)
                found.push_back(notification);
        }
        return found;
    };
    const auto alphas = announced(QStringLiteral("Reminder: Alpha"));
    ASSERT_EQ(alphas.size(), 2u);
    // The second Alpha asks to replace the first announcement's id, so the service shows a single
    // announcement for it.
    EXPECT_EQ(alphas[1].replaces, first.id);
    const auto betas = announced(QStringLiteral("Web update: Beta"));
    ASSERT_EQ(betas.size(), 1u);
    // A web update's body is its result text, followed on a new line by its URL.
    EXPECT_EQ(betas[0].body,
              QStringLiteral("The size of the document has changed since the last time this web "
                             "update was executed.\nhttps://example.org/b"));

    // Its default action brings the dialog back with the notice selected.
    ShowReminderNotice(AddReminder("Gamma", ""));
    CReminderNoticesDialog* dialog = GetReminderNoticesDialog();
    List(dialog)->setCurrentItem(List(dialog)->topLevelItem(1));
    dialog->showMinimized();
    // Sends the action for the first Alpha announcement, as if it had been clicked on the desktop.
    service.InvokeDefaultAction(first.id);
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isMinimized(); }));
    EXPECT_EQ(dialog->GetSelectedName(), "Alpha");

    // Discarding the notice withdraws its announcement.
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("discardNoticeButton")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&service] { return !service.closed.empty(); }));
    EXPECT_EQ(service.closed, std::vector<uint>{first.id});
    // Gamma's popup count is removed here because the destructor removes only Alpha's and Beta's.
    KVR_RemovePopupReminderNoticeCount("Gamma");
}

TEST_F(DesktopNotificationsTest, WithoutThePreferenceTheServiceOrABusNothingIsAnnouncedAndNothingBreaks)
{
    // The service is connected but not yet registered, so the notifier finds nothing on the bus
    // for the first notice.
    RecordingNotificationService service(m_bus.Connect(QStringLiteral("service")));
    CKVRDesktopNotifier notifier(m_bus.Connect(QStringLiteral("notifier")));
    SetDesktopNotifier(&notifier);

    // No service on the bus yet: the notice is shown in its dialog all the same.
    ShowReminderNotice(AddReminder("Alpha", "first"));
    // The notice is shown in its dialog even though it could not be announced.
    ASSERT_NE(GetReminderNoticesDialog(), nullptr);
    // The preference turned off.
    ASSERT_TRUE(service.Register());
    // From here the service is on the bus but the preference is off, so Beta's first notice must
    // not be announced.
    KVR_SetRegPrefDesktopNotifications(false);
    ShowReminderNotice(AddReminder("Beta", "second"));
    // Turned on again, with the service there: only this notice is announced.
    KVR_SetRegPrefDesktopNotifications(true);
    // Beta's notice is shown again, now with both the preference and the service in place.
    ShowReminderNotice(GetGlobalData()->database.GetReminderFromName("Beta"));
    // Calls reach the service in the order they were made, so once this announcement is there,
    // any other would be too.
    ASSERT_TRUE(QTest::qWaitFor([&service] {
        return !service.notifications.empty() &&
               service.notifications.back().body == QStringLiteral("second");
    }));
    // Neither the first Alpha nor the first Beta reached the service.
    EXPECT_EQ(service.notifications.size(), 1u);

    // No bus at all.
    const kvr::test::TemporaryDirectory nowhere;
    // The socket path is in an empty temporary directory, so no bus answers there and the
    // notifier's connection is unconnected.
    CKVRDesktopNotifier unconnected(QDBusConnection::connectToBus(
        QStringLiteral("unix:path=") + QString::fromStdString(nowhere.file("bus")),
        QStringLiteral("nowhere")));
    SetDesktopNotifier(&unconnected);
    ShowReminderNotice(GetGlobalData()->database.GetReminderFromName("Alpha"));
    // Four notices have been shown, but the dialog has two rows, one for Alpha and one for Beta.
    // The failed announcement did not keep Alpha's notice from the dialog.
    EXPECT_EQ(GetReminderNoticesDialog()->GetRowCount(), 2);
    // This connection's name is not among those the fixture drops, so it is dropped here.
    QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
}

} // namespace

#include "DesktopNotificationsTest.moc"

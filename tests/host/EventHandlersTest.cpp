/*
 * Checks CKVREventHandlers, which carries out events asked for by PostEventRequest when the window
 * object's posted events are delivered. Programs are started, reminders are handed to the notice
 * sink, and web updates run on workers through CKVRWebUpdatePool. RecordingNotices stands in for
 * the sink and records, for each web update result, whether the event's name was still locked in
 * the database when the result was shown. A loopback HTTP server with HeldRequests keeps fetches
 * waiting until they are released, so that the tests can look at runs while they are in progress.
 * The fixture's destructor waits for every web update worker to end before the database, the
 * manager and the window it uses are destroyed.
 */
#include "handlers/EventHandlers.h"

#include "HostTestSupport.h"
#include "RecordedMessages.h"
#include "database/KVRDatabase.h"
#include "handlers/NoticeSink.h"
#include "handlers/WebUpdateJob.h"
#include "handlers/WebUpdatePool.h"
#include "operations/SoundPlayer.h"
#include "support/HeldRequests.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"
#include "webupdate/WebUpdateManager.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>

namespace {

/// The notices as the handlers hand them over.
class RecordingNotices : public CKVRNoticeSink
{
public:
    // Defaulting == makes vectors of notices compare on all four fields.
    struct WebUpdateNotice
    {
        std::string name;
        KVR_WEBUPDATEMGR_RESULT_STATE state;
        std::string text;
        bool lockedWhenShown;

        bool operator==(const WebUpdateNotice&) const = default;
    };

    explicit RecordingNotices(CKVRDatabase& database) : m_database(database) {}

    void AddReminderNotice(CKVREventReminder* reminder) override { reminders.push_back(reminder->GetName()); }
    void AddWebUpdateNotice(CKVREventWebUpdate* webUpdate, KVR_WEBUPDATEMGR_RESULT_STATE state,
                            const std::string& text) override
    {
        // The lock is read when the notice arrives, which shows whether the run had released its
        // name before its result was shown.
        webUpdates.push_back(
            {webUpdate->GetName(), state, text, m_database.IsWebUpdateLocked(webUpdate->GetName())});
    }

    std::vector<std::string> reminders;
    std::vector<WebUpdateNotice> webUpdates;

private:
    // m_database is declared before m_notices in the fixture, so it is built first and destroyed
    // last.
    CKVRDatabase& m_database;
};

// Long enough for any worker of these tests to end; the wait returns as soon as they have.
constexpr std::chrono::milliseconds workerLimit{60000};

template <typename Event>
Event MakeEvent(const std::string& name)
{
    Event event;
    event.SetName(name);
    return event;
}

CKVREventWebUpdate MakeWebUpdate(const std::string& name, const std::string& url, WEBUPDATE_ACTION action,
                                 const std::string& expression = {})
{
    auto webUpdate = MakeEvent<CKVREventWebUpdate>(name);
    webUpdate.SetURL(url);
    webUpdate.SetAction(action);
    webUpdate.SetExpression(expression);
    return webUpdate;
}

class EventHandlersTest : public testing::Test
{
protected:
    EventHandlersTest()
    {
        // Requests travel as Qt posted events, so an application object must exist.
        // EnsureApplication provides one.
        kvr::test::EnsureApplication();
        kvr::SetSoundPlayerForTesting([](const std::string&) {});
    }
    ~EventHandlersTest() override
    {
        // No worker may outlive the objects of its test.
        EXPECT_TRUE(WaitForWebUpdateWorkers(workerLimit));
        kvr::SetSoundPlayerForTesting({});
    }

    void Request(const char* message, const CKVREvent* event)
    {
        // The event's name travels with the request. A request whose event has been deleted,
        // renamed or cleared before delivery does nothing.
        kvr::PostEventRequest(&m_window, message, event, event->GetName());
    }
    // Delivers only the events posted to m_window, so a test decides when the handlers act.
    void Deliver() { QCoreApplication::sendPostedEvents(&m_window); }
    /// Handles messages until no web update is running any more.
    void WaitForWorkers()
    {
        // WaitForMoreEvents blocks until an event arrives, so the loop waits for results instead
        // of spinning. The count drops as results are handled.
        while (m_handlers->GetRunningWebUpdates().GetCount() > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    kvr::test::ScopedDataRoot m_root;
    kvr::test::ScopedEmptySettings m_settings;
    CKVRDatabase m_database;
    CWebUpdateManager m_manager;
    RecordingNotices m_notices{m_database};
    QObject m_window;
    // Declared last, the handlers are built from the members above and are destroyed before them.
    std::unique_ptr<CKVREventHandlers> m_handlers =
        std::make_unique<CKVREventHandlers>(&m_window, m_database, m_manager, m_notices, nullptr);
};

TEST_F(EventHandlersTest, RequestsCarryOutProgramsAndReminders)
{
    auto program = MakeEvent<CKVREventProgram>("Nightly");
    // No file exists at this path under the data root, so starting the program fails. The reported
    // failure is what shows that it was started.
    program.SetProgramPath((m_root.path() / "missing program").string());
    const auto reminder = MakeEvent<CKVREventReminder>("Dentist");
    m_database.AddProgram(&program);
    m_database.AddReminder(&reminder);
    // Captures every message reported from here until the end of the test.
    const kvr::test::RecordedMessages messages;

    Request(kvr::AddNoticeProgramMessageName, m_database.GetProgramFromName("Nightly"));
    Request(kvr::AddNoticeReminderMessageName, m_database.GetReminderFromName("Dentist"));
    Deliver();

    // The program was started: its failure is reported under its name.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].text.find("\"Nightly\""), std::string::npos);
    EXPECT_EQ(m_notices.reminders, std::vector<std::string>{"Dentist"});
}

TEST_F(EventHandlersTest, RequestsForEventsGoneSincePostingDoNothing)
{
    struct Case
    {
        const char* what;
        void (*change)(CKVRDatabase&);
    };
    // Each case changes the events after the requests are posted but before they are delivered.
    const Case cases[] = {
        {"deleted",
         [](CKVRDatabase& database) {
             database.DeleteProgram(database.GetProgramFromName("Event"));
             database.DeleteReminder(database.GetReminderFromName("Event"));
             database.DeleteWebUpdate(database.GetWebUpdateFromName("Event"));
         }},
        {"renamed",
         [](CKVRDatabase& database) {
             // The renames are made while the lock returned by LockForWriting is held, until the
             // end of the lambda.
             const auto editing = database.LockForWriting();
             database.GetProgramFromName("Event")->SetName("Other");
             database.GetReminderFromName("Event")->SetName("Other");
             database.GetWebUpdateFromName("Event")->SetName("Other");
         }},
        {"cleared", [](CKVRDatabase& database) { database.Clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The database is emptied at the start of each round, so that the three "Event"s are the
        // only events.
        m_database.Clear();
        auto program = MakeEvent<CKVREventProgram>("Event");
        const auto reminder = MakeEvent<CKVREventReminder>("Event");
        const auto webUpdate = MakeWebUpdate("Event", "ftp://example.org/", WEBUPDATE_ACTION::AUTOMATIC);
        m_database.AddProgram(&program);
        m_database.AddReminder(&reminder);
        m_database.AddWebUpdate(&webUpdate);
        const kvr::test::RecordedMessages messages;

        Request(kvr::AddNoticeProgramMessageName, m_database.GetProgramFromName("Event"));
        Request(kvr::AddNoticeReminderMessageName, m_database.GetReminderFromName("Event"));
        Request(kvr::AddNoticeWebUpdateMessageName, m_database.GetWebUpdateFromName("Event"));
        // The change happens here, after the three requests are posted and before they are
        // delivered.
        c.change(m_database);
        Deliver();

        EXPECT_TRUE(messages.messages().empty());
        EXPECT_TRUE(m_notices.reminders.empty());
        // No web update run was started for the request.
        EXPECT_EQ(m_handlers->GetRunningWebUpdates().GetCount(), 0);
    }
}

TEST_F(EventHandlersTest, AWebUpdateRunsOnceAtATimeAndKeepsItsNameLockForTheWholeRun)
{
    kvr::test::LoopbackHttpServer server;
    // HeldRequests is attached before Start, so every request that reaches the server is held.
    kvr::test::HeldRequests page(server);
    server.Start();
    const auto webUpdate = MakeWebUpdate("Held", server.Url("/held"), WEBUPDATE_ACTION::WEBSITEUPDATE);
    m_database.AddWebUpdate(&webUpdate);
    const CKVREventWebUpdate* held = m_database.GetWebUpdateFromName("Held");

    // The scheduler and a "Re-execute" ask at the same time: the second request is dropped.
    Request(kvr::AddNoticeWebUpdateMessageName, held);
    // Both requests are posted before either is delivered, so the second finds the first already
    // running.
    Request(kvr::AddNoticeWebUpdateMessageName, held);
    Deliver();
    // Returns once the first fetch has reached the server, so the run is in progress for the
    // checks below.
    page.WaitForArrivals(1);
    // The run is asked about as "held" for the event "Held", and the check expects true, so the
    // running set ignores the case of names.
    EXPECT_TRUE(m_handlers->GetRunningWebUpdates().IsRunning("held"));
    EXPECT_TRUE(m_database.IsWebUpdateLocked("Held"));

    page.Release();
    // Once released, the first run finishes, and this waits until its result has come back.
    WaitForWorkers();
    // A new request after the result starts a new run, which holds the name lock again.
    Request(kvr::AddNoticeWebUpdateMessageName, held);
    Deliver();
    WaitForWorkers();

    // The first run finds the page changed (the lock already released when it is shown); the
    // second finds no modification and shows nothing.
    EXPECT_EQ(page.GetArrivalCount(), 2);
    const std::vector<RecordingNotices::WebUpdateNotice> expected = {
        {"Held", KVR_WURESULT_CONTENTCHANGED, "", false}};
    EXPECT_EQ(m_notices.webUpdates, expected);
    EXPECT_FALSE(m_database.IsWebUpdateLocked("Held"));
}

TEST_F(EventHandlersTest, RunsBeyondThePoolLimitsWaitLockedAndStartAsSlotsFree)
{
    kvr::test::LoopbackHttpServer firstSite;
    kvr::test::LoopbackHttpServer secondSite;
    kvr::test::HeldRequests firstPage(firstSite);
    kvr::test::HeldRequests secondPage(secondSite);
    firstSite.Start();
    secondSite.Start();
    const std::string localPage = (m_root.path() / "page.html").string();
    kvr::test::WriteFile(localPage, "<p>local</p>");
    const CKVREventWebUpdate webUpdates[] = {
        MakeWebUpdate("First 1", firstSite.Url("/held"), WEBUPDATE_ACTION::WEBSITEUPDATE),
        MakeWebUpdate("First 2", firstSite.Url("/held"), WEBUPDATE_ACTION::WEBSITEUPDATE),
        MakeWebUpdate("Second", secondSite.Url("/held"), WEBUPDATE_ACTION::WEBSITEUPDATE),
        MakeWebUpdate("Local", localPage, WEBUPDATE_ACTION::WEBSITEUPDATE),
    };
    for (const CKVREventWebUpdate& webUpdate : webUpdates)
        m_database.AddWebUpdate(&webUpdate);
    // Two runs at once, one per site.
    m_handlers.reset();
    m_handlers = std::make_unique<CKVREventHandlers>(&m_window, m_database, m_manager, m_notices, nullptr,
                                                     kvr::ConnectionLimits{.total = 2, .perHost = 1});

    // "First 2" is asked for twice, and the second request finds its name already held.
    for (const char* name : {"First 1", "First 2", "Second", "Local", "First 2"})
        Request(kvr::AddNoticeWebUpdateMessageName, m_database.GetWebUpdateFromName(name));
    Deliver();
    // One fetch has reached each site, so both slots are taken.
    firstPage.WaitForArrivals(1);
    secondPage.WaitForArrivals(1);

    // "First 2" waits for its site, "Local" for a slot; the second request for "First 2" was
    // dropped. Waiting runs hold their names like running ones.
    const CKVRWebUpdatePool& pool = m_handlers->GetWebUpdatePool();
    // First 1 and Second are running. First 2 waits because First 1 holds its site, and Local
    // waits for one of the two slots. The running count includes the two that are waiting.
    EXPECT_EQ(pool.GetRunningCount(), 2);
    EXPECT_EQ(pool.GetQueuedCount(), 2);
    EXPECT_EQ(m_handlers->GetRunningWebUpdates().GetCount(), 4);
    for (const char* name : {"First 1", "First 2", "Second", "Local"})
        EXPECT_TRUE(m_database.IsWebUpdateLocked(name)) << name;

    firstPage.Release();
    secondPage.Release();
    WaitForWorkers();

    // Once its site was free, First 2 was fetched too, which makes two arrivals at the first site.
    EXPECT_EQ(firstPage.GetArrivalCount(), 2);
    // Every run, including the two that waited, reported its result, and no name is still locked
    // once all have finished.
    ASSERT_EQ(m_notices.webUpdates.size(), 4u);
    for (const RecordingNotices::WebUpdateNotice& notice : m_notices.webUpdates) {
        EXPECT_EQ(notice.state, KVR_WURESULT_CONTENTCHANGED) << notice.name;
        EXPECT_FALSE(m_database.IsWebUpdateLocked(notice.name)) << notice.name;
    }
}

TEST(WebUpdatePoolTest, HostKeyIsTheHostAndPortOfAnHttpDocument)
{
    // The host is lower-cased, and the port is taken from the URL or defaults to 80 or 443 by
    // scheme. A local path and an ftp URL get an empty key.
    const std::pair<const char*, const char*> cases[] = {
        {"http://Example.ORG/news", "example.org:80"},
        {"HTTPS://example.org/news", "example.org:443"},
        {"http://example.org:8080/a?b", "example.org:8080"},
        {"http://127.0.0.1:5000/", "127.0.0.1:5000"},
        {"/home/ann/page.html", ""},
        {"ftp://example.org/", ""},
    };
    for (const auto& [url, key] : cases)
        EXPECT_EQ(CKVRWebUpdatePool::HostKey(url), key) << url;
}

TEST_F(EventHandlersTest, OnlyResultsOtherThanNoModificationAreShown)
{
    const std::string page = (m_root.path() / "page.html").string();
    kvr::test::WriteFile(page, "<p>the agenda for tuesday</p>");
    // One keyword that the page contains, one that it lacks, and a file that does not exist.
    const auto found = MakeWebUpdate("Found", page, WEBUPDATE_ACTION::KEYWORDS, "agenda");
    const auto notFound = MakeWebUpdate("Not found", page, WEBUPDATE_ACTION::KEYWORDS, "minutes");
    const auto missing =
        MakeWebUpdate("Missing", (m_root.path() / "gone.html").string(), WEBUPDATE_ACTION::WEBSITEUPDATE);
    for (const CKVREventWebUpdate* webUpdate : {&found, &notFound, &missing})
        m_database.AddWebUpdate(webUpdate);
    // An editor holds "Not found": the run goes ahead but leaves the editor's lock alone.
    m_database.LockWebUpdate("Not found");

    for (const char* name : {"Found", "Not found", "Missing"})
        Request(kvr::AddNoticeWebUpdateMessageName, m_database.GetWebUpdateFromName(name));
    Deliver();
    WaitForWorkers();

    // "Not found" returns no modification, so only two results are shown.
    ASSERT_EQ(m_notices.webUpdates.size(), 2u);
    // Workers finish in any order, so the notices are sorted by name before they are compared.
    std::sort(m_notices.webUpdates.begin(), m_notices.webUpdates.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    const std::vector<RecordingNotices::WebUpdateNotice> expected = {
        {"Found", KVR_WURESULT_KEYWORDSFOUND, "Keywords found: agenda", false},
        {"Missing", KVR_WURESULT_CANNOTCONNECT, "", false}};
    EXPECT_EQ(m_notices.webUpdates, expected);
    // The run for "Not found" left the editor's lock in place.
    EXPECT_TRUE(m_database.IsWebUpdateLocked("Not found"));
}

// Workers are not waited for at shutdown: one still fetching when the handlers and the window go
// finishes later without reaching either; runs still waiting for a slot never start.
TEST_F(EventHandlersTest, AWorkerOutlivingTheHandlersReachesNothing)
{
    kvr::test::LoopbackHttpServer server;
    kvr::test::HeldRequests page(server);
    server.Start();
    const auto webUpdate = MakeWebUpdate("Held", server.Url("/held"), WEBUPDATE_ACTION::WEBSITEUPDATE);
    const auto waiting = MakeWebUpdate("Waiting", server.Url("/held"), WEBUPDATE_ACTION::WEBSITEUPDATE);
    m_database.AddWebUpdate(&webUpdate);
    m_database.AddWebUpdate(&waiting);
    auto window = std::make_unique<QObject>();
    // With one slot in all, "Waiting" has to queue behind "Held".
    auto handlers =
        std::make_unique<CKVREventHandlers>(window.get(), m_database, m_manager, m_notices, nullptr,
                                            kvr::ConnectionLimits{.total = 1, .perHost = 1});

    for (const char* name : {"Held", "Waiting"})
        kvr::PostEventRequest(window.get(), kvr::AddNoticeWebUpdateMessageName,
                              m_database.GetWebUpdateFromName(name), name);
    // Delivers the two requests to this window, not to the fixture's m_window.
    QCoreApplication::sendPostedEvents(window.get());
    page.WaitForArrivals(1);
    // The handlers and the window are destroyed while "Held" is still held at the server. Only
    // then is the fetch released.
    handlers.reset();
    window.reset();
    page.Release();
    // True means every worker ended within the limit.
    ASSERT_TRUE(WaitForWebUpdateWorkers(workerLimit));

    // The result was dropped, and with it the run's name lock, which nobody could release now.
    // The waiting run was dropped with its lock released.
    EXPECT_TRUE(m_notices.webUpdates.empty());
    EXPECT_TRUE(m_database.IsWebUpdateLocked("Held"));
    EXPECT_FALSE(m_database.IsWebUpdateLocked("Waiting"));
    // One arrival shows that the waiting run never fetched.
    EXPECT_EQ(page.GetArrivalCount(), 1);
}

} // namespace

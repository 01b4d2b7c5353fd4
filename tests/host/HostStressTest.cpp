// The scheduler thread, many web update workers against a loopback server and the user-interface
// thread editing, renaming, deleting, adding and reloading events, all at once for a fixed amount
// of work (a few seconds).
// Run under ThreadSanitizer (the tsan preset) it shows that they share nothing unguarded; in every
// build it shows that nothing is lost: every batch asks for every event that stayed, every request
// for an event that still exists is carried out, every run that began ends with its result
// handled, no name lock is left, every edit reaches the file, and every snapshot is a whole page.

#include "HostTestSupport.h"
#include "RecordedMessages.h"
#include "database/DatabaseFormat.h"
#include "database/KVRDatabase.h"
#include "handlers/EventHandlers.h"
#include "handlers/NoticeSink.h"
#include "handlers/WebUpdateJob.h"
#include "operations/SoundPlayer.h"
#include "scheduler/Scheduler.h"
#include "settings/DirectoryCatalog.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"
#include "webupdate/WebUpdateManager.h"

#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The user-interface thread edits at every tick of its timer and the clock moves on a minute at
// every tick of the other, until both have done their share: a fixed amount of work, which a
// loaded machine or a sanitizer only makes slower. Reaching the limit means something hangs.
constexpr int editTurns = 240; // 30 of each kind of edit
constexpr int minutesToRun = 20;
constexpr auto editInterval = 5ms;
constexpr auto minuteInterval = 100ms;
constexpr auto runLimit = 120s;
// Long enough for any worker to end; the waits return as soon as they have.
constexpr auto workerLimit = 60s;
constexpr int stableCount = 8;
constexpr int editableCount = 24;
// The server answers after a moment, so that workers are still in their transfers while the
// user-interface thread edits and the scheduler posts.
constexpr auto serverDelay = 10ms;

/// A page that changes at every request, so that every run of a web update saves a snapshot; with
/// its comment or without it, as the filter leaves it.
std::string PageVersion(int page, int version, bool withComment = true)
{
    return "<html>" + (withComment ? "<!-- " + std::to_string(version) + " -->" : std::string()) +
           "<p>page " + std::to_string(page) + " version " + std::to_string(version) + "</p>" +
           std::string(static_cast<std::size_t>(4000 + version % 97), '.') + "</html>";
}

CKVRTime EveryMinute()
{
    return kvr::ConvertKVRTimeFromString("EVERYDAY,EVERY1MINUTE,,00:00");
}

CKVREventReminder Reminder(const std::string& name, const std::string& description)
{
    CKVREventReminder reminder;
    reminder.SetName(name);
    reminder.SetDescription(description);
    reminder.SetRunTime(EveryMinute());
    return reminder;
}

/// Counts the notices by name.
class CountingNotices : public CKVRNoticeSink
{
public:
    void AddReminderNotice(CKVREventReminder* reminder) override { ++reminders[reminder->GetName()]; }
    void AddWebUpdateNotice(CKVREventWebUpdate* webUpdate, KVR_WEBUPDATEMGR_RESULT_STATE,
                            const std::string&) override
    {
        ++webUpdates[webUpdate->GetName()];
    }

    std::map<std::string, int> reminders;
    std::map<std::string, int> webUpdates;
};

/// Counts the requests the window receives, by event name, just before the handlers see them, and
/// among the reminder requests those whose reminder still exists then (the same record, with the
/// name the request carries): the ones a notice must come of.
class RequestCounter : public QObject
{
public:
    explicit RequestCounter(CKVRDatabase& database) : m_database(database) {}

    std::map<std::string, int> requests;
    std::map<std::string, int> reminderRequestsForExistingReminders;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const auto* request = dynamic_cast<const kvr::EventRequestMessage*>(event);
        if (request == nullptr)
            return false;
        ++requests[request->name()];
        // A web update may share a reminder's name, and a freed one's address may be reused.
        if (request->type() != m_reminderRequest)
            return false;
        const CKVREventReminder* reminder = m_database.GetReminderFromName(request->name());
        if (reminder != nullptr && reminder->Name() == request->name() &&
            reinterpret_cast<kvr::MessageWParam>(static_cast<const CKVREvent*>(reminder)) ==
                request->wParam())
            ++reminderRequestsForExistingReminders[request->name()];
        return false;
    }

private:
    CKVRDatabase& m_database;
    const QEvent::Type m_reminderRequest = kvr::RegisterMessage(kvr::AddNoticeReminderMessageName);
};

/// What the user does on the user-interface thread, one step per turn, and what the database
/// must hold afterwards: the web updates' addresses and the reminders' descriptions by name.
class UserEdits
{
public:
    UserEdits(CKVRDatabase& database, QObject& window, const kvr::test::LoopbackHttpServer& server)
        : m_database(database), m_window(window), m_server(server)
    {}

    CKVREventWebUpdate WebUpdate(const std::string& name, int page) const
    {
        CKVREventWebUpdate webUpdate;
        webUpdate.SetName(name);
        webUpdate.SetURL(PageUrl(page));
        webUpdate.SetAction(page % 2 == 0 ? WEBUPDATE_ACTION::WEBSITEUPDATE : WEBUPDATE_ACTION::KEYWORDS);
        webUpdate.SetExpression("version 1;page");
        webUpdate.SetRunTime(EveryMinute());
        return webUpdate;
    }

    /// Adds a web update and a reminder; stable ones are never edited.
    void Add(const CKVREventWebUpdate& webUpdate, const CKVREventReminder& reminder, bool isStable)
    {
        EXPECT_TRUE(m_database.AddWebUpdate(&webUpdate));
        EXPECT_TRUE(m_database.AddReminder(&reminder));
        urls[webUpdate.GetName()] = webUpdate.GetURL();
        descriptions[reminder.GetName()] = reminder.GetDescription();
        if (isStable) {
            stable.insert(webUpdate.GetName());
            stable.insert(reminder.GetName());
        }
    }

    void Turn(int turn)
    {
        const std::string webUpdateName = PickEditable(urls);
        const std::string reminderName = PickEditable(descriptions);
        const std::string newName = "Added " + std::to_string(turn);
        switch (turn % 8) {
        case 0: { // rename a web update and a reminder, as the editors do
            const auto editing = m_database.LockForWriting();
            m_database.GetWebUpdateFromName(webUpdateName)->SetName(newName);
            m_database.GetReminderFromName(reminderName)->SetName(newName);
            urls[newName] = urls[webUpdateName];
            descriptions[newName] = descriptions[reminderName];
            urls.erase(webUpdateName);
            descriptions.erase(reminderName);
            break;
        }
        case 1: { // change their fields
            const auto editing = m_database.LockForWriting();
            CKVREventWebUpdate* webUpdate = m_database.GetWebUpdateFromName(webUpdateName);
            webUpdate->SetURL(urls[webUpdateName] = PageUrl(turn));
            webUpdate->SetRunTime(kvr::ConvertKVRTimeFromString("EVERYWORKDAY,EVERY5MINUTES,,00:00"));
            m_database.GetReminderFromName(reminderName)
                ->SetDescription(descriptions[reminderName] = "edited at turn " + std::to_string(turn));
            break;
        }
        case 2: // delete them
            EXPECT_TRUE(m_database.DeleteWebUpdate(m_database.GetWebUpdateFromName(webUpdateName)));
            EXPECT_TRUE(m_database.DeleteReminder(m_database.GetReminderFromName(reminderName)));
            urls.erase(webUpdateName);
            descriptions.erase(reminderName);
            break;
        case 3:
            Add(WebUpdate(newName, turn), Reminder(newName, "added"), false);
            break;
        case 4: // save and reload every kind
            EXPECT_TRUE(m_database.UpdateToFileProgram() && m_database.UpdateToFileReminder() &&
                        m_database.UpdateToFileWebUpdate());
            EXPECT_TRUE(m_database.LoadProgramFromFile("default.kvrprogram") &&
                        m_database.LoadReminderFromFile("default.kvrreminder") &&
                        m_database.LoadWebUpdateFromFile("default.kvrwebupdate"));
            break;
        case 5: // an editor holds a web update for a while
            ReleaseEditorLock();
            m_editorLock = m_database.LockWebUpdate(webUpdateName) ? webUpdateName : "";
            break;
        default: // "Re-execute" from the notices
            kvr::PostEventRequest(&m_window, kvr::AddNoticeWebUpdateMessageName,
                                  m_database.GetWebUpdateFromName(webUpdateName), webUpdateName);
            break;
        }
    }

    void ReleaseEditorLock()
    {
        if (!m_editorLock.empty()) {
            EXPECT_TRUE(m_database.UnlockWebUpdate(m_editorLock));
        }
        m_editorLock.clear();
    }

    std::set<std::string> stable;
    std::map<std::string, std::string> urls;
    std::map<std::string, std::string> descriptions;

private:
    std::string PageUrl(int page) const { return m_server.Url("/page/" + std::to_string(page)); }

    std::string PickEditable(const std::map<std::string, std::string>& events)
    {
        std::vector<std::string> names;
        for (const auto& [name, value] : events) {
            if (stable.count(name) == 0)
                names.push_back(name);
        }
        return names[std::uniform_int_distribution<std::size_t>(0, names.size() - 1)(m_random)];
    }

    CKVRDatabase& m_database;
    QObject& m_window;
    const kvr::test::LoopbackHttpServer& m_server;
    std::mt19937 m_random{20}; // the same edits at every run; their timing is not
    std::string m_editorLock;
};

class HostStressTest : public testing::Test
{
protected:
    HostStressTest()
    {
        kvr::test::EnsureApplication();
        kvr::SetSoundPlayerForTesting([](const std::string&) {});
        m_server.server().Get(
            R"(/page/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
                std::this_thread::sleep_for(serverDelay);
                response.set_content(PageVersion(std::stoi(request.matches[1]), ++m_served), "text/html");
            });
        m_server.Start();
    }
    ~HostStressTest() override { kvr::SetSoundPlayerForTesting({}); }

    kvr::test::ScopedTimeZone m_zone{"Europe/Paris"};
    kvr::test::ScopedDataRoot m_root;
    kvr::test::ScopedEmptySettings m_settings;
    kvr::test::RecordedMessages m_messages;
    kvr::test::LoopbackHttpServer m_server;
    std::atomic<int> m_served{0};
};

TEST_F(HostStressTest, SchedulerWorkersAndEditsTogetherLoseNothing)
{
    CKVRDatabase database;
    ASSERT_TRUE(database.LoadProgramFromFile("default.kvrprogram"));
    ASSERT_TRUE(database.LoadReminderFromFile("default.kvrreminder"));
    ASSERT_TRUE(database.LoadWebUpdateFromFile("default.kvrwebupdate"));
    QObject window;
    UserEdits user(database, window, m_server);
    for (int index = 0; index < stableCount + editableCount; ++index) {
        const std::string kind = index < stableCount ? "Stable " : "Editable ";
        user.Add(user.WebUpdate(kind + "page " + std::to_string(index), index),
                 Reminder(kind + "reminder " + std::to_string(index), "first"), index < stableCount);
    }
    CKVREventProgram program;
    program.SetName("Stable program");
    program.SetProgramPath((m_root.path() / "no such program").string());
    program.SetRunTime(EveryMinute());
    ASSERT_TRUE(database.AddProgram(&program));

    CWebUpdateManager manager;
    CountingNotices notices;
    auto handlers = std::make_unique<CKVREventHandlers>(&window, database, manager, notices, nullptr);
    // Installed last, so it sees each request first.
    RequestCounter counter(database);
    window.installEventFilter(&counter);
    // The first batch examines the present minute; then each batch the minutes gone by since the
    // last, as the clock moves on.
    std::time_t minute = kvr::StartOfMinute(kvr::CurrentTime());
    KVR_SetRegLastRunningTime(minute);
    CKVRScheduler scheduler(database, &window);
    ASSERT_TRUE(scheduler.StartScheduler());

    QEventLoop editing;
    int turn = 0;
    int minutesRun = 0;
    // Requests posted just before a reload name records that are gone, and are ignored: a stable
    // web update needs two runs that meet no reload to find its page changed, so the run goes on
    // until each has.
    const auto everyStablePageNoticed = [&] {
        for (int index = 0; index < stableCount; ++index) {
            if (notices.webUpdates.count("Stable page " + std::to_string(index)) == 0)
                return false;
        }
        return true;
    };
    const auto quitWhenDone = [&] {
        if (turn >= editTurns && minutesRun >= minutesToRun && everyStablePageNoticed())
            editing.quit();
    };
    QTimer edits;
    QObject::connect(&edits, &QTimer::timeout, [&] {
        user.Turn(turn++);
        quitWhenDone();
    });
    edits.start(editInterval);
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&] {
        scheduler.SetSchedulerMinute(minute += 60);
        ++minutesRun;
        quitWhenDone();
    });
    clock.start(minuteInterval);
    QTimer::singleShot(runLimit, &editing, &QEventLoop::quit);
    editing.exec();
    edits.stop();
    clock.stop();
    user.ReleaseEditorLock();

    // Stopping ends the scheduler thread, and the requests still queued start their runs; then no
    // new request comes, every run ends and its result comes back, which takes its name off the
    // running list.
    ASSERT_TRUE(scheduler.StopScheduler());
    QCoreApplication::sendPostedEvents();
    const auto workersDeadline = std::chrono::steady_clock::now() + workerLimit;
    while (handlers->GetRunningWebUpdates().GetCount() > 0 &&
           std::chrono::steady_clock::now() < workersDeadline)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_EQ(handlers->GetRunningWebUpdates().GetCount(), 0) << "a run whose result never came back";
    handlers.reset();
    EXPECT_TRUE(WaitForWebUpdateWorkers(workerLimit)) << "a worker that never ended";
    EXPECT_EQ(database.GetWebUpdateLockedCount(), 0) << "a name lock left behind";

    // Every batch asked for every event never touched, each once; every request for a reminder
    // that still existed brought its notice; every stable web update found its page changed or its
    // keyword.
    const int batches = counter.requests["Stable program"];
    EXPECT_GE(batches, 2);
    for (const std::string& name : user.stable)
        EXPECT_EQ(counter.requests[name], batches) << name;
    EXPECT_EQ(notices.reminders, counter.reminderRequestsForExistingReminders);
    EXPECT_TRUE(everyStablePageNoticed()) << "a stable web update never found its page changed";
    EXPECT_GE(turn, editTurns) << "the edits did not finish in time";
    EXPECT_GE(minutesRun, minutesToRun) << "the clock did not finish in time";

    // Every edit reached the database and its files.
    CKVRDatabase reloaded;
    ASSERT_TRUE(database.UpdateToFileReminder() && database.UpdateToFileWebUpdate());
    ASSERT_TRUE(reloaded.LoadReminderFromFile("default.kvrreminder") &&
                reloaded.LoadWebUpdateFromFile("default.kvrwebupdate"));
    for (CKVRDatabase* events : {&database, &reloaded}) {
        std::map<std::string, std::string> urls;
        for (int index = 0; index < events->GetWebUpdateCount(); ++index)
            urls[events->GetWebUpdate(index)->GetName()] = events->GetWebUpdate(index)->GetURL();
        std::map<std::string, std::string> descriptions;
        for (int index = 0; index < events->GetReminderCount(); ++index)
            descriptions[events->GetReminder(index)->GetName()] =
                events->GetReminder(index)->GetDescription();
        EXPECT_EQ(urls, user.urls);
        EXPECT_EQ(descriptions, user.descriptions);
    }

    // Every snapshot is one whole page as the server sent it, without its comment.
    const std::regex pageAndVersion(R"(<html><p>page (\d+) version (\d+)</p>)");
    int snapshots = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KVRDC_GetDirWebUpdateDownload())) {
        const std::string snapshot = kvr::test::ReadFile(entry.path() / "Data.dat");
        std::smatch match;
        ASSERT_TRUE(std::regex_search(snapshot, match, pageAndVersion)) << entry.path();
        EXPECT_EQ(snapshot, PageVersion(std::stoi(match[1]), std::stoi(match[2]), false)) << entry.path();
        ++snapshots;
    }
    EXPECT_GE(snapshots, stableCount / 2);
}

} // namespace

/*
 * Tests drive a CKVRScheduler against a CKVRDatabase and a RequestRecorder standing in for the
 * window, with the time zone, clock and settings pinned by scoped fixtures. Most tests store a
 * last running time, add events built by MakeEvent, call InitialiseMinutes and then RunBatch, and
 * compare the delivered requests with expected ones built from the database's own event pointers.
 * The last two start the scheduler thread instead. The fixture puts the present half a minute
 * after 10:00, so the scheduler's current minute is 10:00. The cases cover the start-up catch-up
 * window, posting order, clock changes, the repeated autumn hour, stopping, and edits made while
 * the thread scans.
 */
#include "scheduler/Scheduler.h"

#include "HostTestSupport.h"
#include "database/KVRDatabase.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using Request = kvr::test::RequestRecorder::Request;

// Durations in seconds, used to step time_t values by whole minutes, hours and days.
constexpr std::time_t minute = 60;
constexpr std::time_t hour = 3600;
constexpr std::time_t day = 86400;

// Reads the fields as local time with seconds at zero; they mean Paris time only because the
// fixture's ScopedTimeZone has set that zone first.
std::time_t Paris(int year, int month, int dayOfMonth, int hourOfDay, int minuteOfHour)
{
    return kvr::MakeLocalTime(year, month, dayOfMonth, hourOfDay, minuteOfHour, 0);
}

// Every event runs on every day, so only the time kind and anchor decide when it is due; FIXED
// anchors dated 1 January are still expected on 12 December and 25 October, so only their time of
// day matters.
CKVRTime RunTime(KVR_TIMEKIND timeKind, std::time_t anchor)
{
    CKVRTime runTime;
    runTime.SetDateKind(KVR_DATEKIND::EVERYDAY);
    runTime.SetTimeKind(timeKind);
    runTime.SetTime(anchor);
    return runTime;
}

// Event is one of the CKVREvent types; anchor 0 is passed for the interval kinds, and only the
// inactive case overrides active.
template <typename Event>
Event MakeEvent(const std::string& name, KVR_TIMEKIND timeKind, std::time_t anchor = 0, bool active = true)
{
    Event event;
    event.SetName(name);
    event.SetActive(active);
    event.SetRunTime(RunTime(timeKind, anchor));
    return event;
}

// The expected request carries the database's pointer for that name as its WParam, so call this
// only after the event has been added, or the lookup cannot match what the scheduler posted.
Request Program(CKVRDatabase& database, const std::string& name)
{
    return {"Kelvora_AddNoticeProgram", name,
            reinterpret_cast<kvr::MessageWParam>(database.GetProgramFromName(name))};
}

Request Reminder(CKVRDatabase& database, const std::string& name)
{
    return {"Kelvora_AddNoticeReminder", name,
            reinterpret_cast<kvr::MessageWParam>(database.GetReminderFromName(name))};
}

Request WebUpdate(CKVRDatabase& database, const std::string& name)
{
    return {"Kelvora_AddNoticeWebUpdate", name,
            reinterpret_cast<kvr::MessageWParam>(database.GetWebUpdateFromName(name))};
}

// The clock stands at 2026-12-12 10:00:30 in Paris; the scheduler's current minute is 10:00.
class SchedulerTest : public testing::Test
{
protected:
    // Makes sure an application object exists, which the Qt event loop in the last test needs.
    SchedulerTest() { kvr::test::EnsureApplication(); }

    // Members initialise in declaration order: the zone is set before m_current is computed
    // through Paris, and the clock, settings, database and recorder all exist before the scheduler
    // that reads them is built.
    kvr::test::ScopedTimeZone m_zone{"Europe/Paris"};
    const std::time_t m_current = Paris(2026, 12, 12, 10, 0);
    // Thirty seconds past the minute, so the tests also check that the scheduler truncates the
    // present to 10:00.
    kvr::test::ScopedFixedTime m_now{m_current + 30};
    // Starts with no stored last running time unless a test stores one.
    kvr::test::ScopedEmptySettings m_settings;
    CKVRDatabase m_database;
    kvr::test::RequestRecorder m_window;
    CKVRScheduler m_scheduler{m_database, &m_window};
};

TEST_F(SchedulerTest, StartExaminesFromTheStoredMinuteWithinAMonth)
{
    struct Case
    {
        const char* what;
        bool stored;
        std::time_t lastRunningTime;
        std::time_t expectedNext;
    };
    // Worked cases: nothing stored reaches back 31 days; a stored time in the future is clamped
    // down to 10:00; a stored time older than 31 days is clamped up to exactly 31 days before
    // 10:00.
    const Case cases[] = {
        {"nothing stored", false, 0, m_current - 31 * day},
        {"two hours ago", true, m_current - 2 * hour, m_current - 2 * hour},
        {"this minute", true, m_current, m_current},
        {"in the future", true, m_current + hour, m_current},
        {"30 days ago", true, m_current - 30 * day, m_current - 30 * day},
        // Not moved back to 31 days: those minutes were examined at the previous start.
        {"just over 30 days ago", true, m_current - 30 * day - minute, m_current - 30 * day - minute},
        {"31 days ago", true, m_current - 31 * day, m_current - 31 * day},
        {"just over 31 days ago", true, m_current - 31 * day - minute, m_current - 31 * day},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh settings for each case, so the value stored by the previous case cannot leak in;
        // the scheduler is built after the store because InitialiseMinutes reads it.
        const kvr::test::ScopedEmptySettings settings;
        if (c.stored)
            KVR_SetRegLastRunningTime(c.lastRunningTime);
        CKVRScheduler scheduler(m_database, &m_window);
        scheduler.InitialiseMinutes();
        EXPECT_EQ(scheduler.GetCurrentMinute(), m_current);
        EXPECT_EQ(scheduler.GetNextMinute(), c.expectedNext);
    }
}

TEST_F(SchedulerTest, BatchPostsEachDueActiveEventOnceProgramsFirst)
{
    // The batch then covers 08:00 through 10:00.
    KVR_SetRegLastRunningTime(m_current - 2 * hour);
    const auto webUpdate = MakeEvent<CKVREventWebUpdate>("hourly page", KVR_TIMEKIND::EVERYHOUR);
    const auto reminder =
        MakeEvent<CKVREventReminder>("at 09:30", KVR_TIMEKIND::FIXED, Paris(2026, 1, 1, 9, 30));
    // Due every minute but inactive, so it must never be posted.
    const auto inactive = MakeEvent<CKVREventReminder>("inactive", KVR_TIMEKIND::EVERY1MINUTE, 0, false);
    // One minute before the window opens at 08:00, so it must not be posted.
    const auto early =
        MakeEvent<CKVREventReminder>("at 07:59", KVR_TIMEKIND::FIXED, Paris(2026, 1, 1, 7, 59));
    const auto program = MakeEvent<CKVREventProgram>("every 5 minutes", KVR_TIMEKIND::EVERY5MINUTES);
    m_database.AddWebUpdate(&webUpdate);
    m_database.AddReminder(&reminder);
    m_database.AddReminder(&inactive);
    m_database.AddReminder(&early);
    m_database.AddProgram(&program);

    m_scheduler.InitialiseMinutes();
    ASSERT_TRUE(m_scheduler.RunBatch());

    // From 08:00 to 10:00: the program is due 25 times, the web update 3 times.
    const std::vector<Request> expected = {Program(m_database, "every 5 minutes"),
                                           Reminder(m_database, "at 09:30"),
                                           WebUpdate(m_database, "hourly page")};
    // Although the program and the web update are due several times, each is posted once, and the
    // program comes first even though it was added last.
    EXPECT_EQ(m_window.Deliver(), expected);
    // After the batch the stored minute is the current one and the next minute to examine is
    // 10:01.
    EXPECT_EQ(KVR_GetRegLastRunningTime(), m_current);
    EXPECT_EQ(m_scheduler.GetNextMinute(), m_current + minute);
}

TEST_F(SchedulerTest, RestartWithinTheSameMinuteExaminesItAgain)
{
    const auto reminder = MakeEvent<CKVREventReminder>("every minute", KVR_TIMEKIND::EVERY1MINUTE);
    m_database.AddReminder(&reminder);
    // Nothing is stored, so the first start examines 31 days and stores 10:00; the second start
    // reads 10:00 and examines that minute again.
    for (int start = 0; start < 2; ++start) {
        CKVRScheduler scheduler(m_database, &m_window);
        scheduler.InitialiseMinutes();
        scheduler.RunBatch();
    }
    // The first start examines 31 days, the second the stored minute again.
    const std::vector<Request> expected(2, Reminder(m_database, "every minute"));
    EXPECT_EQ(m_window.Deliver(), expected);
}

TEST_F(SchedulerTest, ClockSetBackWaitsAndClockSetForwardExaminesEverySkippedMinute)
{
    KVR_SetRegLastRunningTime(m_current);
    const auto every = MakeEvent<CKVREventReminder>("every minute", KVR_TIMEKIND::EVERY1MINUTE);
    const auto at1130 =
        MakeEvent<CKVREventReminder>("at 11:30", KVR_TIMEKIND::FIXED, Paris(2026, 1, 1, 11, 30));
    m_database.AddReminder(&every);
    m_database.AddReminder(&at1130);
    m_scheduler.InitialiseMinutes();
    m_scheduler.RunBatch();
    // The first Deliver drains the start batch; the second only measures the total, which later
    // checks compare against.
    m_window.Deliver();
    const std::size_t afterStart = m_window.Deliver().size();

    // Back to 09:00, then up to 10:00 again: those minutes were examined, nothing runs twice.
    for (const int hourOfDay : {9, 10}) {
        // Moving the minute back behind the stored 10:00 runs a batch that posts nothing and
        // leaves the stored time alone until the clock passes it.
        m_scheduler.SetSchedulerMinute(Paris(2026, 12, 12, hourOfDay, 0));
        EXPECT_TRUE(m_scheduler.RunBatch());
        EXPECT_EQ(m_window.Deliver().size(), afterStart);
        EXPECT_EQ(KVR_GetRegLastRunningTime(), m_current);
    }

    // Forward to 12:00: every minute from 10:01 is examined in one batch.
    m_scheduler.SetSchedulerMinute(Paris(2026, 12, 12, 12, 0));
    EXPECT_TRUE(m_scheduler.RunBatch());
    const std::vector<Request> forward = {Reminder(m_database, "every minute"),
                                          Reminder(m_database, "at 11:30")};
    // Only the requests after afterStart are compared, dropping those posted by the start batch.
    EXPECT_EQ(std::vector<Request>(m_window.Deliver().begin() + static_cast<std::ptrdiff_t>(afterStart),
                                   m_window.Deliver().end()),
              forward);
    EXPECT_EQ(KVR_GetRegLastRunningTime(), Paris(2026, 12, 12, 12, 0));
}

// On 25 October 2026 Paris turns its clocks back from 03:00 to 02:00, so every local minute from
// 02:00 to 02:59 occurs twice; one hour after the first 02:00 comes the second.
constexpr std::time_t firstTwoOClock = 1792886400; // 2026-10-25 00:00 UTC, 02:00 summer time

TEST_F(SchedulerTest, StartTakesThePresentMinuteInTheRepeatedHour)
{
    // Both values read 02:30 on the local clock but are an hour apart; the scheduler must keep the
    // real instant, not rebuild it from the local fields.
    for (const std::time_t present : {firstTwoOClock + 30 * minute, firstTwoOClock + hour + 30 * minute}) {
        const kvr::test::ScopedFixedTime now(present + 30);
        CKVRScheduler scheduler(m_database, &m_window);
        scheduler.InitialiseMinutes();
        EXPECT_EQ(scheduler.GetCurrentMinute(), present) << present;
    }
}

TEST_F(SchedulerTest, RepeatedHourIsExaminedMinuteAfterMinute)
{
    const auto quarters = MakeEvent<CKVREventReminder>("quarters", KVR_TIMEKIND::EVERY15MINUTES);
    const auto at0300 =
        MakeEvent<CKVREventReminder>("at 03:00", KVR_TIMEKIND::FIXED, Paris(2026, 1, 1, 3, 0));
    const auto at0230 =
        MakeEvent<CKVREventReminder>("at 02:30", KVR_TIMEKIND::FIXED, Paris(2026, 1, 1, 2, 30));
    m_database.AddReminder(&quarters);
    m_database.AddReminder(&at0300);
    m_database.AddReminder(&at0230);
    // The stored minute is 01:59 summer time, so the start batch examines only that minute;
    // delivered counts what it posts so the loop skips it.
    KVR_SetRegLastRunningTime(firstTwoOClock - minute);
    const kvr::test::ScopedFixedTime start(firstTwoOClock - minute + 30);
    m_scheduler.InitialiseMinutes();
    ASSERT_TRUE(m_scheduler.RunBatch());
    std::size_t delivered = m_window.Deliver().size();

    // The timer hands on every minute up to 03:00 winter time; each batch examines that one minute.
    std::vector<std::pair<std::time_t, std::string>> posted;
    // 121 minutes, from the first 02:00 to 03:00 winter time two hours later, each handed to the
    // scheduler in turn.
    for (std::time_t present = firstTwoOClock; present <= firstTwoOClock + 2 * hour; present += minute) {
        m_scheduler.SetSchedulerMinute(present);
        ASSERT_TRUE(m_scheduler.RunBatch());
        // Each batch moves the next minute on by exactly one, even while local minutes repeat.
        ASSERT_EQ(m_scheduler.GetNextMinute(), present + minute) << present;
        const std::vector<Request>& requests = m_window.Deliver();
        // Records each new post with its offset in seconds from the first 02:00.
        for (; delivered < requests.size(); ++delivered)
            posted.emplace_back(present - firstTwoOClock, requests[delivered].name);
    }

    // Neither early nor late: every quarter of both hours, 02:30 in the first hour only, and 03:00
    // only after the second hour.
    const std::vector<std::pair<std::time_t, std::string>> expected = {
        {0, "quarters"},
        {15 * minute, "quarters"},
        {30 * minute, "quarters"},
        {30 * minute, "at 02:30"},
        {45 * minute, "quarters"},
        {hour, "quarters"},
        {hour + 15 * minute, "quarters"},
        {hour + 30 * minute, "quarters"},
        {hour + 45 * minute, "quarters"},
        {2 * hour, "quarters"},
        {2 * hour, "at 03:00"},
    };
    EXPECT_EQ(posted, expected);
}

TEST_F(SchedulerTest, StoppedSchedulerPostsAndStoresNothing)
{
    KVR_SetRegLastRunningTime(m_current - hour);
    const auto reminder = MakeEvent<CKVREventReminder>("every minute", KVR_TIMEKIND::EVERY1MINUTE);
    m_database.AddReminder(&reminder);
    m_scheduler.InitialiseMinutes();
    // Stopping before any batch makes RunBatch refuse to run.
    m_scheduler.StopScheduler();

    EXPECT_FALSE(m_scheduler.RunBatch());
    EXPECT_TRUE(m_window.Deliver().empty());
    EXPECT_EQ(KVR_GetRegLastRunningTime(), m_current - hour);
    // The next minute stays at the stored 09:00 because no minute was examined.
    EXPECT_EQ(m_scheduler.GetNextMinute(), m_current - hour);
}

// The scheduler thread stopped while it waits to scan the database in a month-long catch-up.
TEST_F(SchedulerTest, ShutdownDuringACatchUpDropsTheBatch)
{
    KVR_SetRegLastRunningTime(m_current - 20 * day);
    const auto reminder = MakeEvent<CKVREventReminder>("every minute", KVR_TIMEKIND::EVERY1MINUTE);
    m_database.AddReminder(&reminder);
    {
        // Holding the write lock keeps the thread from scanning, so the stop request arrives
        // before the 20-day catch-up can post anything.
        const auto editing = m_database.LockForWriting();
        ASSERT_TRUE(m_scheduler.StartScheduler());
        m_scheduler.RequestStop();
    }
    // The lock is released before stopping, so the thread can see the request and finish.
    EXPECT_TRUE(m_scheduler.StopScheduler());
    EXPECT_TRUE(m_window.Deliver().empty());
    // The dropped batch leaves the stored time at 20 days ago, so the next start will examine
    // those minutes again.
    EXPECT_EQ(KVR_GetRegLastRunningTime(), m_current - 20 * day);
}

// The scheduler thread scans a month while the user-interface thread adds, renames and deletes
// events; run under ThreadSanitizer this shows the scan and the edits never race.
TEST_F(SchedulerTest, SchedulerThreadRunsWhileTheDatabaseChanges)
{
    const auto steady = MakeEvent<CKVREventReminder>("steady", KVR_TIMEKIND::EVERY15MINUTES);
    m_database.AddReminder(&steady);
    ASSERT_TRUE(m_scheduler.StartScheduler());
    // Each round adds, renames, retimes and deletes a program while the thread may be scanning the
    // month.
    for (int round = 0; round < 200; ++round) {
        const auto passing = MakeEvent<CKVREventProgram>("passing", KVR_TIMEKIND::EVERY1MINUTE);
        m_database.AddProgram(&passing);
        CKVREventProgram* added = m_database.GetProgramFromName("passing");
        {
            // The name and run time are changed under the write lock because the scheduler thread
            // reads both.
            const auto editing = m_database.LockForWriting();
            added->SetName("renamed");
            added->SetRunTime(RunTime(KVR_TIMEKIND::EVERYHOUR, 0));
        }
        m_database.DeleteProgram(added);
    }
    // Runs Qt's event loop until the thread's first posted request has been recorded.
    while (m_window.Deliver().empty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    m_scheduler.StopScheduler();
    // Only the last request is checked, because which passing programs the scan saw depends on
    // timing.
    EXPECT_EQ(m_window.Deliver().back(), Reminder(m_database, "steady"));
}

} // namespace

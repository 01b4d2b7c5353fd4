/*
 * Runs the scheduler thread. Each pass between 500 ms pauses turns the span from the next minute
 * to the current minute into a CKVRMinuteRange. It collects the due programs, reminders and web
 * updates into one Batch while holding the database's read lock. Once no minutes remain, it stores
 * the current minute as LastRunningTime and posts each list to the receiver. The running flag is
 * tested while events are collected, so a stop ends a batch without posting it.
 */
#include "scheduler/Scheduler.h"

#include "EventRequest.h"
#include "database/KVRDatabase.h"
#include "platform/LocalTime.h"
#include "scheduler/DueEventCollector.h"
#include "settings/Settings.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <vector>

namespace {

constexpr std::time_t secondsPerDay = 86400;
/// How far back a start examines at most.
constexpr std::time_t catchUpLimit = 31 * secondsPerDay;
constexpr auto pauseBetweenBatches = std::chrono::milliseconds(500);

/// Adds the events of one kind due in range to its batch list; false when the scheduler was stopped.
template <typename Event>
bool CollectDueOfKind(const CKVRMinuteRange& range, int count, Event* (CKVRDatabase::*get)(int),
                      CKVRDatabase& database, CKVRPendingList<Event>& list, const std::atomic<bool>& running)
{
    // Built under the caller's read lock, so the positions the collector returns still index the
    // same entries when they are fetched again below.
    std::vector<const CKVREvent*> events;
    events.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index)
        events.push_back((database.*get)(index));
    const auto due = CollectDueEvents(range, events, running);
    if (!due)
        return false;
    for (const std::size_t position : *due) {
        Event* event = (database.*get)(static_cast<int>(position));
        // A name already in the list from an earlier pass of the same batch is dropped, so the
        // event keeps its earliest due minute.
        list.AddPendingByName(event, event->GetName());
    }
    return true;
}

template <typename Event>
void PostList(QObject* receiver, const char* messageName, const CKVRPendingList<Event>& list)
{
    for (const auto& entry : list.GetEntries())
        kvr::PostEventRequest(receiver, messageName, entry.event, entry.name);
}

} // namespace

CKVRScheduler::CKVRScheduler(CKVRDatabase& database, QObject* receiver)
    : m_database(database), m_receiver(receiver)
{}

CKVRScheduler::~CKVRScheduler()
{
    StopScheduler();
}

bool CKVRScheduler::StartScheduler()
{
    InitialiseMinutes();
    try {
        m_thread = std::thread(&CKVRScheduler::SchedulerThreadProc, this);
    } catch (const std::system_error&) {
        // Clears the flag that InitialiseMinutes set, since no thread exists to clear it.
        m_running = false;
        return false;
    }
    return true;
}

bool CKVRScheduler::StopScheduler()
{
    RequestStop();
    // A second call, or one after a failed start, finds no thread to join and only clears the
    // flag.
    if (m_thread.joinable())
        m_thread.join();
    return true;
}

void CKVRScheduler::RequestStop()
{
    {
        // Setting the flag under the pause mutex keeps the thread from testing the predicate,
        // missing the change and then sleeping through the notification.
        const std::lock_guard lock(m_pauseMutex);
        m_running = false;
    }
    m_pauseEnded.notify_all();
}

void CKVRScheduler::SetSchedulerMinute(std::time_t minute)
{
    m_currentMinute = minute;
}

void CKVRScheduler::InitialiseMinutes()
{
    const std::time_t current = kvr::StartOfMinute(kvr::CurrentTime());
    m_currentMinute = current;
    // One bound: with a second, nearer one (30 days) a start between the two would go back to
    // the farther one and examine, and run, minutes examined before.
    m_nextMinute = std::clamp(KVR_GetRegLastRunningTime(), current - catchUpLimit, current);
    m_running = true;
}

bool CKVRScheduler::RunBatch()
{
    Batch batch;
    bool examined = false;
    for (;;) {
        const std::time_t current = m_currentMinute.load();
        if (!m_running)
            return false;
        if (m_nextMinute > current)
            break;
        // The minutes next, next + 60 s, ... up to the current minute, as one range.
        const std::time_t last = m_nextMinute + (current - m_nextMinute) / 60 * 60;
        if (!CollectDue(m_nextMinute, last, batch))
            return false;
        m_nextMinute = last + 60;
        examined = true;
    }
    if (examined) {
        KVR_SetRegLastRunningTime(m_currentMinute.load());
        PostBatch(batch);
    }
    return true;
}

void CKVRScheduler::SchedulerThreadProc()
{
    while (m_running) {
        RunBatch();
        std::unique_lock lock(m_pauseMutex);
        // The predicate makes the wait return at once on a stop, and a spurious wake-up goes back
        // to waiting.
        m_pauseEnded.wait_for(lock, pauseBetweenBatches, [this] { return !m_running; });
    }
}

bool CKVRScheduler::CollectDue(std::time_t first, std::time_t last, Batch& batch) const
{
    const CKVRMinuteRange range(first, last);
    const auto lock = m_database.LockForReading();
    // The && stops at the first kind whose collection was interrupted, so the remaining kinds are
    // not read.
    return CollectDueOfKind(range, m_database.GetProgramCount(), &CKVRDatabase::GetProgram, m_database,
                            batch.programs, m_running) &&
           CollectDueOfKind(range, m_database.GetReminderCount(), &CKVRDatabase::GetReminder, m_database,
                            batch.reminders, m_running) &&
           CollectDueOfKind(range, m_database.GetWebUpdateCount(), &CKVRDatabase::GetWebUpdate, m_database,
                            batch.webUpdates, m_running);
}

void CKVRScheduler::PostBatch(const Batch& batch) const
{
    // Runs after CollectDue has returned and released the read lock; the lists keep the order
    // programs, reminders, web updates.
    PostList(m_receiver, kvr::AddNoticeProgramMessageName, batch.programs);
    PostList(m_receiver, kvr::AddNoticeReminderMessageName, batch.reminders);
    PostList(m_receiver, kvr::AddNoticeWebUpdateMessageName, batch.webUpdates);
}

#pragma once

#include "events/KVREventProgram.h"
#include "events/KVREventReminder.h"
#include "events/KVREventWebUpdate.h"
#include "scheduler/PendingList.h"

#include <atomic>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <thread>

class CKVRDatabase;
class QObject;

/// The event scheduler: minute by minute it finds the active programs, reminders and web updates
/// due in each local minute and posts them to the host window ("Kelvora_AddNoticeProgram",
/// "Kelvora_AddNoticeReminder", "Kelvora_AddNoticeWebUpdate"); it never carries out an event.
///
/// The user-interface thread owns the object: it starts it once (after the database files are
/// loaded), moves the current minute on from its timer, and stops it at shutdown. The scheduler
/// thread examines every minute from the first one not yet examined (the next minute) up to the
/// current minute, and posts what it found as one batch, each event at most once, in the order the
/// events were first found due: minute by minute, and within a minute in database order, all
/// programs first, then reminders, then web updates. After a batch it stores the current minute as
/// the LastRunningTime setting, so that the next start examines the minutes missed in between.
///
/// The scheduler thread reads the database only while it holds its read lock, and carries each
/// due event's name with its request (see kvr::EventRequestMessage). The receiver must outlive the
/// scheduler; destroying the scheduler stops it.
class CKVRScheduler
{
public:
    CKVRScheduler(CKVRDatabase& database, QObject* receiver);
    ~CKVRScheduler();
    CKVRScheduler(const CKVRScheduler&) = delete;
    CKVRScheduler& operator=(const CKVRScheduler&) = delete;

    /// Sets the minutes (see InitialiseMinutes) and starts the scheduler thread; returns whether the
    /// thread was created. Called once.
    bool StartScheduler();
    /// Stops the scheduler and waits for its thread to end. A batch in progress is dropped: nothing
    /// of it is posted and LastRunningTime keeps its value, so its minutes are examined again at
    /// the next start. Returns true.
    bool StopScheduler();
    /// Clears the running flag and ends the pause between batches, without waiting: the first half
    /// of StopScheduler, for a caller that must not block yet.
    void RequestStop();
    /// Moves the current minute to the minute starting at a time value (seconds 0); the timer calls
    /// it when the minute changes. A time value, not local fields: in the hour repeated when
    /// daylight saving ends each local minute occurs twice.
    void SetSchedulerMinute(std::time_t minute);

    /// The start's choice of minutes, without a thread: the current minute is the present minute;
    /// the next minute is LastRunningTime, but not later than the current minute nor earlier than
    /// 31 days before it (a first start, or one after a longer pause, examines the last 31 days).
    /// Sets the running flag.
    void InitialiseMinutes();
    /// One batch, as the scheduler thread runs it between two pauses: examines every minute from
    /// the next minute up to the current minute (read again after each pass, so a batch grows
    /// while the clock moves on), then, when it examined any, stores the current minute and posts
    /// the batch. Returns false, having posted and stored nothing, when the running flag was or
    /// became clear.
    bool RunBatch();

    std::time_t GetCurrentMinute() const { return m_currentMinute.load(); }
    /// The first minute not yet examined. Read it only while the scheduler thread is not running.
    std::time_t GetNextMinute() const { return m_nextMinute; }

private:
    struct Batch
    {
        CKVRPendingList<CKVREventProgram> programs;
        CKVRPendingList<CKVREventReminder> reminders;
        CKVRPendingList<CKVREventWebUpdate> webUpdates;
    };

    void SchedulerThreadProc();
    /// Adds the events due from first to last to the batch; false when the scheduler was stopped.
    bool CollectDue(std::time_t first, std::time_t last, Batch& batch) const;
    void PostBatch(const Batch& batch) const;

    CKVRDatabase& m_database;
    QObject* m_receiver;
    std::atomic<std::time_t> m_currentMinute{0};
    std::time_t m_nextMinute = 0;
    std::atomic<bool> m_running{false};
    std::thread m_thread;
    // The pause between batches: a wait that StopScheduler ends at once.
    std::mutex m_pauseMutex;
    std::condition_variable m_pauseEnded;
};

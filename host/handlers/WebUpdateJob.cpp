/*
 * Runs a web update on a worker and reports the result back. The worker executes the job, then the
 * host releases the job's name lock and posts a final message, which holds the job, to the
 * receiver. The host's mutex guards its receiver and database pointers, which Close clears, so a
 * worker that finishes afterwards touches neither. A process-wide count of worker threads, raised
 * before each thread starts and lowered when it ends, lets the shutdown wait for them.
 */
#include "handlers/WebUpdateJob.h"

#include "database/KVRDatabase.h"

#include <QCoreApplication>
#include <condition_variable>
#include <system_error>
#include <thread>
#include <utility>

namespace {

/// The worker threads that have not ended. Deliberately never destroyed: a worker may still end
/// while the process's static objects are being destroyed.
struct WorkerCount
{
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
};

WorkerCount& Workers()
{
    // Allocated and never deleted, so no destructor for it is registered to run at exit.
    static auto* workers = new WorkerCount;
    return *workers;
}

} // namespace

WebUpdateFinalMessage::WebUpdateFinalMessage(std::shared_ptr<WEBUPDATE_JOB> job)
    : RegisteredMessageEvent(kvr::RegisterMessage(kvr::AddNoticeWebUpdateFinalMessageName),
                             reinterpret_cast<kvr::MessageWParam>(job.get()), 0),
      m_job(std::move(job))
{}

CKVRWebUpdateWorkerHost::CKVRWebUpdateWorkerHost(QObject* receiver, CKVRDatabase& database)
    : m_receiver(receiver), m_database(&database)
{}

void CKVRWebUpdateWorkerHost::LockWebUpdate(WEBUPDATE_JOB& job)
{
    const std::lock_guard lock(m_mutex);
    // Held under the mutex so that Close cannot clear the database between the null check and the
    // lock call.
    job.nameLocked = m_database != nullptr && m_database->LockWebUpdate(job.event.GetName());
}

void CKVRWebUpdateWorkerHost::Release(WEBUPDATE_JOB& job)
{
    const std::lock_guard lock(m_mutex);
    if (m_database != nullptr && job.nameLocked)
        m_database->UnlockWebUpdate(job.event.GetName());
    // Cleared even when nothing was released, so a second Release on the same job does nothing.
    job.nameLocked = false;
}

void CKVRWebUpdateWorkerHost::Finish(std::shared_ptr<WEBUPDATE_JOB> job)
{
    Release(*job);
    const std::lock_guard lock(m_mutex);
    if (m_receiver != nullptr)
        QCoreApplication::postEvent(m_receiver, new WebUpdateFinalMessage(std::move(job)));
}

void CKVRWebUpdateWorkerHost::Close()
{
    const std::lock_guard lock(m_mutex);
    m_receiver = nullptr;
    m_database = nullptr;
}

void RunWebUpdateJob(std::shared_ptr<WEBUPDATE_JOB> job, CKVRWebUpdateWorkerHost& host)
{
    const KVR_WEBUPDATEMGR_RESULT result = job->manager.ExecuteWebUpdate(&job->event, true);
    job->resultState = result.state;
    job->resultText = result.message;
    host.Finish(std::move(job));
}

bool StartWebUpdateWorkerThread(std::function<void()> work)
{
    WorkerCount& workers = Workers();
    {
        const std::lock_guard lock(workers.mutex);
        // Counted before the thread exists, so a waiter can never see zero while a new thread is
        // about to start.
        ++workers.running;
    }
    try {
        std::thread([work = std::move(work), &workers]() mutable {
            // Moved out and destroyed before the thread counts itself out, so nothing the work
            // held is left by then.
            std::exchange(work, nullptr)();
            const std::lock_guard lock(workers.mutex);
            --workers.running;
            workers.ended.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        const std::lock_guard lock(workers.mutex);
        --workers.running;
        return false;
    }
    return true;
}

bool WaitForWebUpdateWorkers(std::chrono::milliseconds limit)
{
    WorkerCount& workers = Workers();
    std::unique_lock lock(workers.mutex);
    return workers.ended.wait_for(lock, limit, [&workers] { return workers.running == 0; });
}

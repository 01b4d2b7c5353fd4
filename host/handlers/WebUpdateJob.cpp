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
    static auto* workers = new WorkerCount;
    return *workers;
}

void WebUpdateThreadProc(std::shared_ptr<WEBUPDATE_JOB> job, std::shared_ptr<CKVRWebUpdateWorkerHost> host)
{
    // The lock marks the web update as executing. A name locked by someone else (an editor) does
    // not stop the run, but then this worker must not release that lock.
    const bool locked = host->LockWebUpdate(job->event.GetName());
    const KVR_WEBUPDATEMGR_RESULT result = job->manager.ExecuteWebUpdate(&job->event, true);
    job->resultState = result.state;
    job->resultText = result.message;
    host->Finish(job, locked);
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

bool CKVRWebUpdateWorkerHost::LockWebUpdate(const std::string& name)
{
    const std::lock_guard lock(m_mutex);
    return m_database != nullptr && m_database->LockWebUpdate(name);
}

void CKVRWebUpdateWorkerHost::Finish(std::shared_ptr<WEBUPDATE_JOB> job, bool locked)
{
    const std::lock_guard lock(m_mutex);
    if (m_database == nullptr)
        return;
    if (locked)
        m_database->UnlockWebUpdate(job->event.GetName());
    QCoreApplication::postEvent(m_receiver, new WebUpdateFinalMessage(std::move(job)));
}

void CKVRWebUpdateWorkerHost::Close()
{
    const std::lock_guard lock(m_mutex);
    m_receiver = nullptr;
    m_database = nullptr;
}

bool StartWebUpdateWorker(std::shared_ptr<WEBUPDATE_JOB> job, std::shared_ptr<CKVRWebUpdateWorkerHost> host)
{
    WorkerCount& workers = Workers();
    {
        const std::lock_guard lock(workers.mutex);
        ++workers.running;
    }
    try {
        std::thread([job = std::move(job), host = std::move(host), &workers]() mutable {
            // The job and the host are let go inside the call, so nothing of the worker is left
            // once it counts itself out.
            WebUpdateThreadProc(std::move(job), std::move(host));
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

#include "handlers/WebUpdateJob.h"

#include "database/KVRDatabase.h"

#include <QCoreApplication>
#include <system_error>
#include <thread>
#include <utility>

namespace {

void WebUpdateThreadProc(const std::shared_ptr<WEBUPDATE_JOB>& job,
                         const std::shared_ptr<CKVRWebUpdateWorkerHost>& host)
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
    try {
        std::thread(WebUpdateThreadProc, std::move(job), std::move(host)).detach();
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

#include "handlers/EventHandlers.h"

#include "EventRequest.h"
#include "database/KVRDatabase.h"
#include "handlers/NoticeSink.h"
#include "handlers/WebUpdateJob.h"
#include "handlers/WebUpdatePool.h"
#include "operations/ExecuteProgram.h"

namespace {

/// The event a request names, when the address is still an event of its kind and still has the
/// name it had when the request was made; null otherwise. Called on the user-interface thread, the
/// only one that changes events, so no lock is needed.
template <typename Event>
Event* FindRequested(const kvr::EventRequestMessage& request, int count, Event* (CKVRDatabase::*get)(int),
                     CKVRDatabase& database)
{
    for (int index = 0; index < count; ++index) {
        Event* event = (database.*get)(index);
        if (reinterpret_cast<kvr::MessageWParam>(static_cast<const CKVREvent*>(event)) == request.wParam())
            return event->GetName() == request.name() ? event : nullptr;
    }
    return nullptr;
}

} // namespace

CKVREventHandlers::CKVREventHandlers(QObject* window, CKVRDatabase& database,
                                     const CWebUpdateManager& manager, CKVRNoticeSink& notices,
                                     QWidget* programParent, const kvr::ConnectionLimits& limits)
    : m_window(window), m_database(database), m_manager(manager), m_notices(notices),
      m_programParent(programParent),
      m_workerHost(std::make_shared<CKVRWebUpdateWorkerHost>(window, database)),
      m_pool(std::make_unique<CKVRWebUpdatePool>(m_workerHost, limits)),
      m_addNoticeProgram(kvr::RegisterMessage(kvr::AddNoticeProgramMessageName)),
      m_addNoticeReminder(kvr::RegisterMessage(kvr::AddNoticeReminderMessageName)),
      m_addNoticeWebUpdate(kvr::RegisterMessage(kvr::AddNoticeWebUpdateMessageName)),
      m_addNoticeWebUpdateFinal(kvr::RegisterMessage(kvr::AddNoticeWebUpdateFinalMessageName))
{
    m_window->installEventFilter(this);
}

CKVREventHandlers::~CKVREventHandlers()
{
    for (const std::shared_ptr<WEBUPDATE_JOB>& job : m_pool->Close())
        m_workerHost->Release(*job);
    m_workerHost->Close();
}

bool CKVREventHandlers::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    const QEvent::Type type = event->type();
    if (type == m_addNoticeWebUpdateFinal) {
        if (const auto* message = dynamic_cast<const WebUpdateFinalMessage*>(event))
            OnAddNoticeWebUpdateFinal(*message);
        return true;
    }
    if (type != m_addNoticeProgram && type != m_addNoticeReminder && type != m_addNoticeWebUpdate)
        return false;
    // A request without the event's name cannot be checked against the database: dropped.
    const auto* request = dynamic_cast<const kvr::EventRequestMessage*>(event);
    if (request == nullptr)
        return true;
    if (type == m_addNoticeProgram)
        OnAddNoticeProgram(*request);
    else if (type == m_addNoticeReminder)
        OnAddNoticeReminder(*request);
    else
        OnAddNoticeWebUpdate(*request);
    return true;
}

void CKVREventHandlers::OnAddNoticeProgram(const kvr::EventRequestMessage& request)
{
    if (CKVREventProgram* program =
            FindRequested(request, m_database.GetProgramCount(), &CKVRDatabase::GetProgram, m_database))
        KVR_ExecuteProgram(program, m_programParent);
}

void CKVREventHandlers::OnAddNoticeReminder(const kvr::EventRequestMessage& request)
{
    if (CKVREventReminder* reminder =
            FindRequested(request, m_database.GetReminderCount(), &CKVRDatabase::GetReminder, m_database))
        m_notices.AddReminderNotice(reminder);
}

void CKVREventHandlers::OnAddNoticeWebUpdate(const kvr::EventRequestMessage& request)
{
    const CKVREventWebUpdate* webUpdate =
        FindRequested(request, m_database.GetWebUpdateCount(), &CKVRDatabase::GetWebUpdate, m_database);
    if (webUpdate == nullptr || !m_running.Add(webUpdate->GetName()))
        return;
    auto job = std::make_shared<WEBUPDATE_JOB>(WEBUPDATE_JOB{*webUpdate, m_manager, {}, {}, false});
    // Locked while queued too: the run's copy of the web update stays what the database holds.
    m_workerHost->LockWebUpdate(*job);
    if (!m_pool->Submit(job)) {
        m_workerHost->Release(*job);
        m_running.Remove(webUpdate->GetName());
    }
}

void CKVREventHandlers::OnAddNoticeWebUpdateFinal(const WebUpdateFinalMessage& message)
{
    const WEBUPDATE_JOB& job = message.job();
    const std::string& name = job.event.GetName();
    // The notice shows the web update as it is now; one deleted while it ran has nothing to show.
    if (job.resultState != KVR_WURESULT_NOMODIFICATION) {
        if (CKVREventWebUpdate* webUpdate = m_database.GetWebUpdateFromName(name))
            m_notices.AddWebUpdateNotice(webUpdate, job.resultState, job.resultText);
    }
    m_running.Remove(name);
}

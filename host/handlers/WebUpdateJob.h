#pragma once

#include "MessageNames.h"
#include "RegisteredMessages.h"
#include "events/KVREventWebUpdate.h"
#include "webupdate/WebUpdateManager.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class CKVRDatabase;
class QObject;

/// One web update run. The user-interface thread makes it when it accepts the request; the worker
/// fills in the result; it is freed when the last of the worker and its final message lets go.
struct WEBUPDATE_JOB
{
    /// A copy of the web update taken when the worker started, so that the worker never reads a
    /// record the user-interface thread may change meanwhile.
    CKVREventWebUpdate event;
    /// The engine the worker runs. It keeps no state between calls, so each worker has its own.
    CWebUpdateManager manager;
    KVR_WEBUPDATEMGR_RESULT_STATE resultState = KVR_WURESULT_NOMODIFICATION;
    std::string resultText;
    /// The run took the database's name lock of the web update when it was accepted, and releases
    /// it when it ends. False when someone else (an editor) held it: the run goes ahead but must
    /// not release that lock.
    bool nameLocked = false;
};

/// "Kelvora_AddNoticeWebUpdateFinal", posted by a worker when its web update has been executed:
/// wParam is the job's address, lParam 0. The message holds the job, so a message that is never
/// handled (its receiver gone) still frees it.
class WebUpdateFinalMessage : public kvr::RegisteredMessageEvent
{
public:
    explicit WebUpdateFinalMessage(std::shared_ptr<WEBUPDATE_JOB> job);

    const WEBUPDATE_JOB& job() const { return *m_job; }

private:
    std::shared_ptr<WEBUPDATE_JOB> m_job;
};

/// What the workers report to: the host window and the database whose name locks they take. The
/// host closes it at shutdown; from then on no worker touches the database or the window, so the
/// workers still running (they are not waited for) can never reach either after they are gone.
class CKVRWebUpdateWorkerHost
{
public:
    CKVRWebUpdateWorkerHost(QObject* receiver, CKVRDatabase& database);

    /// Takes the database's name lock of the job's web update and notes in the job whether it got
    /// it; it does not when the host is closed or the name is locked already (by an editor, say).
    void LockWebUpdate(WEBUPDATE_JOB& job);
    /// Releases the name lock the job took, if any.
    void Release(WEBUPDATE_JOB& job);
    /// Releases the job's name lock, then posts the final message: in this order, so that by the
    /// time the name leaves the running list, and a new run of the web update may begin, its name
    /// lock is free for that run. Nothing when the host is closed.
    void Finish(std::shared_ptr<WEBUPDATE_JOB> job);
    void Close();

private:
    std::mutex m_mutex;
    QObject* m_receiver;
    CKVRDatabase* m_database;
};

/// Executes the job's web update, comparing with and updating its saved state, and reports the
/// result through host.
void RunWebUpdateJob(std::shared_ptr<WEBUPDATE_JOB> job, CKVRWebUpdateWorkerHost& host);

/// Starts a detached web update worker thread that runs work, which must let go of everything it
/// holds before it returns. False when no thread could be created.
bool StartWebUpdateWorkerThread(std::function<void()> work);

/// Waits until no web update worker thread of the process is left, or until limit has passed;
/// returns whether none is left. A worker may be inside a transfer that takes long to fail, so the
/// shutdown waits only briefly: when a worker is left, the process must end without destroying its
/// static objects (std::quick_exit), since a worker still reads process-wide settings.
bool WaitForWebUpdateWorkers(std::chrono::milliseconds limit);

#pragma once

#include "handlers/RunningWebUpdates.h"
#include "webupdate/TransferLimits.h"

#include <QEvent>
#include <QObject>
#include <memory>

class CKVRDatabase;
class CKVRNoticeSink;
class CKVRWebUpdatePool;
class CKVRWebUpdateWorkerHost;
class CWebUpdateManager;
class QWidget;

namespace kvr {
class EventRequestMessage;
} // namespace kvr
class WebUpdateFinalMessage;

/// The host's handlers of the requests to carry out an event and of the web update workers'
/// results, the one place where events are carried out:
/// - "Kelvora_AddNoticeProgram" starts the program (KVR_ExecuteProgram);
/// - "Kelvora_AddNoticeReminder" hands the reminder to the notices;
/// - "Kelvora_AddNoticeWebUpdate" queues a run of the web update on the bounded pool of web update
///   workers, which starts it as soon as its slots are free, unless a run of that name is queued or
///   running already, in which case the request is dropped silently. The run holds the web
///   update's name lock from then until its result is posted back;
/// - "Kelvora_AddNoticeWebUpdateFinal" hands a result other than state 0 to the notices and takes
///   the name off the running list.
/// A request whose event was deleted, renamed or reloaded away since it was posted does nothing.
///
/// It watches the host window's events (an event filter on window), on the user-interface thread.
/// Web update workers are not waited for: destroying the handlers drops the runs still queued
/// (releasing their name locks) and closes the workers' way back, so a worker still running
/// finishes on its own without touching the window or the database, and its result and its name
/// lock are dropped. See WaitForWebUpdateWorkers for ending the process.
class CKVREventHandlers : public QObject
{
public:
    /// window receives the messages; programParent owns the messages of failed program starts;
    /// limits bound the web update runs at once. The database, the engine and the notices must
    /// outlive the handlers.
    CKVREventHandlers(QObject* window, CKVRDatabase& database, const CWebUpdateManager& manager,
                      CKVRNoticeSink& notices, QWidget* programParent,
                      const kvr::ConnectionLimits& limits = {});
    ~CKVREventHandlers() override;
    CKVREventHandlers(const CKVREventHandlers&) = delete;
    CKVREventHandlers& operator=(const CKVREventHandlers&) = delete;

    /// The web updates whose run is queued or executing.
    const CKVRRunningWebUpdates& GetRunningWebUpdates() const { return m_running; }
    /// The pool the web updates run on.
    const CKVRWebUpdatePool& GetWebUpdatePool() const { return *m_pool; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnAddNoticeProgram(const kvr::EventRequestMessage& request);
    void OnAddNoticeReminder(const kvr::EventRequestMessage& request);
    void OnAddNoticeWebUpdate(const kvr::EventRequestMessage& request);
    void OnAddNoticeWebUpdateFinal(const WebUpdateFinalMessage& message);

    QObject* m_window;
    CKVRDatabase& m_database;
    const CWebUpdateManager& m_manager;
    CKVRNoticeSink& m_notices;
    QWidget* m_programParent;
    CKVRRunningWebUpdates m_running;
    std::shared_ptr<CKVRWebUpdateWorkerHost> m_workerHost;
    std::unique_ptr<CKVRWebUpdatePool> m_pool;
    QEvent::Type m_addNoticeProgram;
    QEvent::Type m_addNoticeReminder;
    QEvent::Type m_addNoticeWebUpdate;
    QEvent::Type m_addNoticeWebUpdateFinal;
};

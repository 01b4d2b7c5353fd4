#include "BackgroundTransfer.h"

#include "webupdate/InternetSession.h"

#include <QMetaObject>
#include <QObject>
#include <atomic>

// What one Start shares between the window's thread and the work's.
struct CKVRBackgroundTransfer::State
{
    explicit State(const kvr::TransferLimits& limits) : session(limits) {}

    TWLEXT_INTERNET_SESSION session;
    std::function<void(bool)> finished;
    // Set on the window's thread only: Cancel was called, or the owner has gone.
    bool cancelled = false;
    bool detached = false;
};

CKVRBackgroundTransfer::CKVRBackgroundTransfer(QObject* receiver) : m_receiver(receiver) {}

CKVRBackgroundTransfer::~CKVRBackgroundTransfer()
{
    if (m_state != nullptr) {
        m_state->detached = true;
        m_state->session.session.Cancel();
    }
    Join();
}

bool CKVRBackgroundTransfer::Start(const kvr::TransferLimits& limits,
                                   std::function<void(TWLEXT_INTERNET_SESSION&)> work,
                                   std::function<void(bool cancelled)> finished)
{
    if (IsRunning())
        return false;
    Join();
    m_state = std::make_shared<State>(limits);
    m_state->finished = std::move(finished);
    m_thread = std::thread([state = m_state, receiver = m_receiver, work = std::move(work)] {
        work(state->session);
        // The call is dropped with the receiver when the window goes before it is delivered.
        QMetaObject::invokeMethod(
            receiver,
            [state] {
                if (state->detached)
                    return;
                // Copied out first: finished may start the next work, which replaces the state.
                const std::function<void(bool)> report = std::move(state->finished);
                const bool cancelled = state->cancelled;
                state->detached = true;
                report(cancelled);
            },
            Qt::QueuedConnection);
    });
    return true;
}

void CKVRBackgroundTransfer::Cancel()
{
    if (!IsRunning())
        return;
    m_state->cancelled = true;
    m_state->session.session.Cancel();
}

bool CKVRBackgroundTransfer::IsRunning() const
{
    return m_state != nullptr && !m_state->detached;
}

bool CKVRBackgroundTransfer::IsCancelling() const
{
    return IsRunning() && m_state->cancelled;
}

void CKVRBackgroundTransfer::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

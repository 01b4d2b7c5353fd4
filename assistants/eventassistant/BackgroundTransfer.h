#pragma once

#include "webupdate/TransferLimits.h"

#include <functional>
#include <memory>
#include <thread>

class QObject;
struct TWLEXT_INTERNET_SESSION;

/// Work that waits on the network, run on a thread of its own so that the window that asked for
/// it stays responsive. The work is handed an internet session that Cancel stops from the
/// window's thread (a transfer under way ends within about a second). When the work has returned,
/// finished runs on the receiver's thread, told whether the work was cancelled.
///
/// The object belongs to the window (the receiver) and goes with it: its destruction cancels the
/// work and joins the thread, and finished is then never called. So nothing of an assistant runs
/// once its window has gone and its library may be freed.
class CKVRBackgroundTransfer
{
public:
    explicit CKVRBackgroundTransfer(QObject* receiver);
    ~CKVRBackgroundTransfer();
    CKVRBackgroundTransfer(const CKVRBackgroundTransfer&) = delete;
    CKVRBackgroundTransfer& operator=(const CKVRBackgroundTransfer&) = delete;

    /// Starts work on a session with limits; false, starting nothing, while earlier work runs.
    bool Start(const kvr::TransferLimits& limits, std::function<void(TWLEXT_INTERNET_SESSION&)> work,
               std::function<void(bool cancelled)> finished);
    /// Stops the work's transfers; finished follows once the work has returned.
    void Cancel();
    /// From Start until finished has run.
    bool IsRunning() const;
    /// Cancel was called for the work that runs.
    bool IsCancelling() const;

private:
    struct State;

    void Join();

    QObject* m_receiver;
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

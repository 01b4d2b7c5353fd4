#pragma once

#include "webupdate/TransferLimits.h"

#include <atomic>
#include <curl/curl.h>
#include <memory>

namespace kvr {
/// Initialises libcurl once for the process; false when that failed. Call it before making any
/// libcurl handle.
bool EnsureCurlInitialised();
} // namespace kvr

/// Runs HTTP transfers on one thread of its own through a libcurl multi handle, within connection
/// limits: at most limits.total transfers at once and at most limits.perHost to one host; the
/// others wait and start, in the order they came, as connections free up. Connections, DNS answers
/// and TLS sessions are kept in one libcurl share object for the transfers that follow, so a series
/// of transfers to one site pays the connection set-up once.
///
/// Every transfer that uses the share runs on the pool's thread: libcurl does not support a
/// connection cache shared by transfers on several threads, and with one thread the share needs
/// no locking.
class CKVRTransferPool
{
public:
    explicit CKVRTransferPool(const kvr::ConnectionLimits& limits = {});
    /// Ends the transfers still running (their Perform returns CURLE_ABORTED_BY_CALLBACK), then the
    /// thread, and closes the kept connections.
    ~CKVRTransferPool();
    CKVRTransferPool(const CKVRTransferPool&) = delete;
    CKVRTransferPool& operator=(const CKVRTransferPool&) = delete;

    /// Performs the transfer set up on curl, an easy handle of the caller's that no other thread
    /// uses meanwhile, and returns its result once it has ended; the caller waits. The handle's
    /// callbacks run on the pool's thread. Without a pool thread (it could not be started) the
    /// transfer runs on the caller's thread, alone.
    ///
    /// Once cancelled is set (from any thread) the transfer is given up within about a second,
    /// whether it runs or still waits for a connection, and Perform returns
    /// CURLE_ABORTED_BY_CALLBACK.
    CURLcode Perform(CURL* curl, const std::atomic<bool>& cancelled);

    const kvr::ConnectionLimits& GetLimits() const { return m_limits; }

    /// The pool of the process, made on first use and never destroyed (a transfer may still be
    /// waited for while the process ends): every web update transfer goes through it.
    static CKVRTransferPool& Shared();

private:
    struct State;

    kvr::ConnectionLimits m_limits;
    std::unique_ptr<State> m_state;
};

#pragma once

#include "webupdate/TransferLimits.h"

#include <memory>
#include <string>
#include <vector>

class CKVRWebUpdateWorkerHost;
struct WEBUPDATE_JOB;

/// Runs web update jobs on a bounded number of worker threads: at most limits.total runs at once,
/// and at most limits.perHost of them on documents of one web host. The other jobs wait, in the
/// order they came, and start as runs end: a worker that ends a run takes the next job that may
/// start, so a cycle of many web updates neither floods a server nor waits for the user-interface
/// thread between runs. Workers end when no job is left for them. Safe from any thread.
class CKVRWebUpdatePool
{
public:
    CKVRWebUpdatePool(std::shared_ptr<CKVRWebUpdateWorkerHost> host, const kvr::ConnectionLimits& limits);
    CKVRWebUpdatePool(const CKVRWebUpdatePool&) = delete;
    CKVRWebUpdatePool& operator=(const CKVRWebUpdatePool&) = delete;

    /// Queues the job, which starts at once when its slots are free. False, the job not queued,
    /// when no worker runs and none can be started.
    bool Submit(std::shared_ptr<WEBUPDATE_JOB> job);
    /// Takes the jobs that have not started out of the queue and returns them; runs under way go
    /// on. Nothing more is accepted.
    std::vector<std::shared_ptr<WEBUPDATE_JOB>> Close();

    /// Jobs running now.
    int GetRunningCount() const;
    /// Jobs waiting for a slot.
    int GetQueuedCount() const;

    /// The key whose runs the per-host limit counts: the host and port of an HTTP document (in
    /// lower case), empty for the documents no host serves (local files), which only the overall
    /// limit counts.
    static std::string HostKey(const std::string& url);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

#pragma once

#include "FileDownload.h"
#include "webupdate/TransferLimits.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CKVRInternetSession;

namespace kvr::filegrabber {

/// How the downloads run.
struct DownloadPoolSettings
{
    /// Transfers that run at once; the other downloads wait their turn in order.
    int slotCount = 6;
    /// The shortest time between two progress reports of one download.
    std::chrono::milliseconds progressInterval = std::chrono::milliseconds(500);
    /// The engine's limits on connecting and on a silent server; a download as a whole may take
    /// as long as its size needs.
    kvr::TransferLimits limits{std::chrono::seconds(60), std::chrono::seconds(60), std::chrono::hours(24)};
};

/// The downloads of the file grabber: a fixed number of worker threads (started as work comes)
/// that take the waiting downloads in the order they were started. Every report of a download
/// (its progress, its end) goes to the reporter, on the worker's thread; the window posts it to
/// itself. Destroying the pool stops every transfer, drops the waiting downloads and joins the
/// workers, so nothing of it runs afterwards.
class CDownloadPool
{
public:
    using Reporter = std::function<void(const FileDownloadReport&)>;

    CDownloadPool(const DownloadPoolSettings& settings, Reporter reporter);
    ~CDownloadPool();
    CDownloadPool(const CDownloadPool&) = delete;
    CDownloadPool& operator=(const CDownloadPool&) = delete;

    /// Queues a download; it starts as soon as a slot is free. Ignored once the pool stops.
    void Start(DownloadJob job);
    /// Cancels the downloads of url: a waiting one is dropped, a running one stopped (its file is
    /// removed); each is reported "Cancelled".
    void Cancel(const std::string& url);
    /// Whether a download waits or runs.
    bool IsBusy() const;
    /// Stops the transfers under way (their files are removed), drops the waiting downloads and
    /// joins the workers. Any thread but a worker's.
    void Stop();

private:
    void Work();

    /// A transfer under way, and its session, so that it can be cancelled.
    struct Transfer
    {
        const std::string* url;
        CKVRInternetSession* session;
    };

    const DownloadPoolSettings m_settings;
    const Reporter m_reporter;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<DownloadJob> m_waiting;
    std::vector<Transfer> m_transfers;
    int m_idle = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

} // namespace kvr::filegrabber

/*
 * Runs queued downloads on worker threads started as needed, which share one mutex-guarded queue,
 * list of running transfers and idle count. Cancel and Stop reach running transfers through that
 * list, and every report is made with the mutex released.
 */
#include "DownloadPool.h"

#include "webupdate/InternetSession.h"

#include <algorithm>
#include <utility>

namespace kvr::filegrabber {

CDownloadPool::CDownloadPool(const DownloadPoolSettings& settings, Reporter reporter)
    : m_settings(settings), m_reporter(std::move(reporter))
{}

CDownloadPool::~CDownloadPool()
{
    Stop();
}

void CDownloadPool::Start(DownloadJob job)
{
    const std::lock_guard lock(m_mutex);
    if (m_stopping)
        return;
    // With 2 workers idle and 3 jobs waiting after the push, another worker starts unless
    // slotCount workers already exist; otherwise one sleeping worker is woken.
    m_waiting.push_back(std::move(job));
    // A new worker when the idle ones cannot take every waiting download.
    if (std::ssize(m_waiting) > m_idle && std::ssize(m_workers) < m_settings.slotCount)
        m_workers.emplace_back([this] { Work(); });
    else
        m_wake.notify_one();
}

void CDownloadPool::Cancel(const std::string& url)
{
    std::size_t dropped = 0;
    {
        const std::lock_guard lock(m_mutex);
        // Each waiting copy of url is dropped and counted, so each gets its own Cancelled report,
        // sent once the lock is released.
        dropped = std::erase_if(m_waiting, [&](const DownloadJob& job) { return job.url == url; });
        for (const Transfer& transfer : m_transfers) {
            if (*transfer.url == url)
                transfer.session->Cancel();
        }
    }
    // A stopped transfer is reported by its worker.
    for (std::size_t report = 0; report < dropped; ++report)
        m_reporter({url, DownloadStatus::Cancelled, {}});
}

bool CDownloadPool::IsBusy() const
{
    const std::lock_guard lock(m_mutex);
    return !m_waiting.empty() || !m_transfers.empty();
}

void CDownloadPool::Stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_waiting.clear();
        for (const Transfer& transfer : m_transfers)
            transfer.session->Cancel();
    }
    m_wake.notify_all();
    // Joined outside the lock, which the workers need in order to return.
    for (std::thread& worker : m_workers)
        worker.join();
    m_workers.clear();
}

void CDownloadPool::Work()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        ++m_idle;
        // m_idle counts the workers waiting here; Start compares it with the queue to decide
        // whether a new thread is needed.
        m_wake.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
        --m_idle;
        if (m_stopping)
            return;
        const DownloadJob job = std::move(m_waiting.front());
        m_waiting.pop_front();
        CKVRInternetSession session(m_settings.limits);
        session.SetFtpAllowed(true);
        // These point into this pass's job and session; the entry is erased under the lock before
        // both are destroyed, so Cancel and Stop only reach live objects.
        m_transfers.push_back({&job.url, &session});
        lock.unlock();

        const auto report = [&](DownloadStatus status, const DownloadProgress& progress) {
            m_reporter({job.url, status, progress});
        };
        const DownloadStatus outcome = RunDownload(job, session, m_settings.progressInterval, report);

        lock.lock();
        std::erase_if(m_transfers, [&](const Transfer& transfer) { return transfer.session == &session; });
        // A download stopped with the pool is not reported: nobody waits for it any more.
        if (m_stopping)
            return;
        // A download that finished as it was cancelled keeps its file, and says so.
        const bool cancelled = session.IsCancelled() && outcome != DownloadStatus::Completed;
        // Unlocked so the reporter runs without the pool's mutex, as the progress reports made
        // during RunDownload do.
        lock.unlock();
        report(cancelled ? DownloadStatus::Cancelled : outcome, {});
        lock.lock();
    }
}

} // namespace kvr::filegrabber

/*
 * Bounds concurrent web update runs through a shared State that holds the queue and the counts of
 * runs, overall and per host, all changed under its mutex. Submit queues a job and, when its slots
 * are free, starts a worker thread for it. After each run, a worker counts the run out and takes
 * the next job that TakeStartable allows, ending when there is none. Workers hold the State by
 * shared pointer, so it stays alive while they run.
 */
#include "handlers/WebUpdatePool.h"

#include "handlers/WebUpdateJob.h"
#include "webupdate/WebUpdateManager.h"

#include <QUrl>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace {

struct QueuedJob
{
    std::shared_ptr<WEBUPDATE_JOB> job;
    std::string hostKey;
};

} // namespace

struct CKVRWebUpdatePool::State
{
    std::shared_ptr<CKVRWebUpdateWorkerHost> host;
    kvr::ConnectionLimits limits;

    mutable std::mutex mutex;
    std::deque<QueuedJob> queue;
    // Only keys with a run under way are kept; Ended erases a key when its count drops to zero.
    std::map<std::string, int> runningPerHost;
    int running = 0;
    bool closed = false;

    /// Takes the first queued job whose slots are free and counts it as running. Under mutex.
    std::optional<QueuedJob> TakeStartable()
    {
        if (running >= limits.total)
            return std::nullopt;
        // The scan starts at the front, so the oldest job allowed to start goes first. A job whose
        // host is full is skipped rather than blocking the rest: with perHost 2 and two runs on
        // one host, a later job for another host still starts.
        for (auto queued = queue.begin(); queue.end() != queued; ++queued) {
            if (!queued->hostKey.empty() && runningPerHost[queued->hostKey] >= limits.perHost)
                continue;
            QueuedJob startable = std::move(*queued);
            queue.erase(queued);
            ++running;
            if (!startable.hostKey.empty())
                ++runningPerHost[startable.hostKey];
            return startable;
        }
        return std::nullopt;
    }

    /// Counts a run out. Under mutex.
    void Ended(const std::string& hostKey)
    {
        --running;
        if (!hostKey.empty() && --runningPerHost[hostKey] == 0)
            runningPerHost.erase(hostKey);
    }

    /// A worker: runs jobs until none may start.
    static void Work(const std::shared_ptr<State>& state, QueuedJob current)
    {
        for (;;) {
            // The run happens without the mutex; only counting it out and picking the next job are
            // done under it. Only the job was moved out, so current.hostKey is still valid for
            // Ended.
            RunWebUpdateJob(std::move(current.job), *state->host);
            const std::lock_guard lock(state->mutex);
            state->Ended(current.hostKey);
            std::optional<QueuedJob> next = state->TakeStartable();
            if (!next)
                return;
            current = std::move(*next);
        }
    }
};

CKVRWebUpdatePool::CKVRWebUpdatePool(std::shared_ptr<CKVRWebUpdateWorkerHost> host,
                                     const kvr::ConnectionLimits& limits)
    : m_state(std::make_shared<State>())
{
    m_state->host = std::move(host);
    m_state->limits = limits;
}

bool CKVRWebUpdatePool::Submit(std::shared_ptr<WEBUPDATE_JOB> job)
{
    std::unique_lock lock(m_state->mutex);
    if (m_state->closed)
        return false;
    std::string hostKey = HostKey(job->event.GetURLToOpen());
    m_state->queue.push_back({job, hostKey});
    // The jobs queued before were waiting for slots that are still taken, so this is the only job
    // that may start now, if any.
    std::optional<QueuedJob> startable = m_state->TakeStartable();
    if (!startable)
        return true;
    lock.unlock();
    // Started with the lock released, since the new worker takes the same mutex after its first
    // run.
    if (StartWebUpdateWorkerThread([state = m_state, first = std::move(*startable)]() mutable {
            State::Work(state, std::move(first));
            state.reset();
        }))
        return true;

    // No thread: the job waits for a running worker, if there is one.
    lock.lock();
    // TakeStartable had already counted the job as running, so it is counted out here. While
    // another worker is still running, the job goes back at the front, where that worker's next
    // TakeStartable finds it first.
    m_state->Ended(hostKey);
    if (m_state->running == 0)
        return false;
    m_state->queue.push_front({std::move(job), std::move(hostKey)});
    return true;
}

std::vector<std::shared_ptr<WEBUPDATE_JOB>> CKVRWebUpdatePool::Close()
{
    const std::lock_guard lock(m_state->mutex);
    m_state->closed = true;
    std::vector<std::shared_ptr<WEBUPDATE_JOB>> dropped;
    for (QueuedJob& queued : m_state->queue)
        dropped.push_back(std::move(queued.job));
    m_state->queue.clear();
    return dropped;
}

int CKVRWebUpdatePool::GetRunningCount() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->running;
}

int CKVRWebUpdatePool::GetQueuedCount() const
{
    const std::lock_guard lock(m_state->mutex);
    return static_cast<int>(m_state->queue.size());
}

std::string CKVRWebUpdatePool::HostKey(const std::string& url)
{
    if (CWebUpdateManager::GetLocationType(url) != KVR_URLLOCATION_HTTP)
        return {};
    const QUrl parsed(QString::fromStdString(url));
    const int defaultPort =
        parsed.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
    return parsed.host().toLower().toStdString() + ':' + std::to_string(parsed.port(defaultPort));
}

#include "webupdate/TransferPool.h"

#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

/// One transfer handed to the pool: the caller waits until done is set.
struct Request
{
    CURL* curl;
    const std::atomic<bool>* cancelled;
    CURLcode result = CURLE_OK;
    bool done = false;
};

// While transfers run, libcurl's own timers shorten the wait; an idle pool only waits for work.
constexpr int busyWaitMilliseconds = 1000;
constexpr int idleWaitMilliseconds = 60000;

} // namespace

struct CKVRTransferPool::State
{
    std::mutex mutex;
    std::condition_variable finished;
    /// Callers inside Perform. The state outlives them: a caller woken by its result still uses the
    /// mutex and the condition variable until it returns.
    int callers = 0;
    std::deque<Request*> incoming;
    bool stopping = false;

    CURLM* multi = nullptr;
    CURLSH* share = nullptr;
    /// One lock per kind of shared data, as libcurl asks.
    std::array<std::mutex, CURL_LOCK_DATA_LAST> shareLocks;
    std::thread thread;

    void Run();
    /// Hands a transfer's result to its waiting caller, its handle released from the share.
    void Complete(Request* request, CURLcode result);
};

namespace {

void LockShare(CURL*, curl_lock_data data, curl_lock_access, void* state)
{
    static_cast<std::array<std::mutex, CURL_LOCK_DATA_LAST>*>(state)->at(data).lock();
}

void UnlockShare(CURL*, curl_lock_data data, void* state)
{
    static_cast<std::array<std::mutex, CURL_LOCK_DATA_LAST>*>(state)->at(data).unlock();
}

} // namespace

bool kvr::EnsureCurlInitialised()
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return initialised;
}

void CKVRTransferPool::State::Complete(Request* request, CURLcode result)
{
    curl_easy_setopt(request->curl, CURLOPT_SHARE, nullptr);
    const std::lock_guard lock(mutex);
    request->result = result;
    request->done = true;
    finished.notify_all();
}

void CKVRTransferPool::State::Run()
{
    std::vector<Request*> running;
    for (;;) {
        std::deque<Request*> arrived;
        bool stop = false;
        {
            const std::lock_guard lock(mutex);
            arrived.swap(incoming);
            stop = stopping;
        }
        if (stop) {
            running.insert(running.end(), arrived.begin(), arrived.end());
            break;
        }
        for (Request* request : arrived) {
            curl_easy_setopt(request->curl, CURLOPT_SHARE, share);
            curl_easy_setopt(request->curl, CURLOPT_PRIVATE, request);
            if (curl_multi_add_handle(multi, request->curl) == CURLM_OK)
                running.push_back(request);
            else
                Complete(request, CURLE_FAILED_INIT);
        }
        // A transfer still waiting for a connection never reaches its progress callback.
        std::erase_if(running, [this](Request* request) {
            if (!request->cancelled->load())
                return false;
            curl_multi_remove_handle(multi, request->curl);
            Complete(request, CURLE_ABORTED_BY_CALLBACK);
            return true;
        });
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            CURL* curl = message->easy_handle;
            const CURLcode result = message->data.result;
            Request* request = nullptr;
            curl_easy_getinfo(curl, CURLINFO_PRIVATE, &request);
            curl_multi_remove_handle(multi, curl);
            std::erase(running, request);
            Complete(request, result);
        }
        curl_multi_poll(multi, nullptr, 0, running.empty() ? idleWaitMilliseconds : busyWaitMilliseconds,
                        nullptr);
    }
    // Removing a handle that was never added does nothing.
    for (Request* request : running) {
        curl_multi_remove_handle(multi, request->curl);
        Complete(request, CURLE_ABORTED_BY_CALLBACK);
    }
}

CKVRTransferPool::CKVRTransferPool(const kvr::ConnectionLimits& limits)
    : m_limits(limits), m_state(std::make_unique<State>())
{
    if (!kvr::EnsureCurlInitialised())
        return;
    State& state = *m_state;
    state.multi = curl_multi_init();
    state.share = curl_share_init();
    if (state.multi == nullptr || state.share == nullptr)
        return;
    curl_multi_setopt(state.multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, static_cast<long>(limits.total));
    curl_multi_setopt(state.multi, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(limits.perHost));
    // Idle connections kept for reuse: as many as may run at once.
    curl_multi_setopt(state.multi, CURLMOPT_MAXCONNECTS, static_cast<long>(limits.total));
    curl_share_setopt(state.share, CURLSHOPT_LOCKFUNC, LockShare);
    curl_share_setopt(state.share, CURLSHOPT_UNLOCKFUNC, UnlockShare);
    curl_share_setopt(state.share, CURLSHOPT_USERDATA, &state.shareLocks);
    for (const curl_lock_data data : {CURL_LOCK_DATA_CONNECT, CURL_LOCK_DATA_DNS, CURL_LOCK_DATA_SSL_SESSION})
        curl_share_setopt(state.share, CURLSHOPT_SHARE, data);
    try {
        state.thread = std::thread([&state] { state.Run(); });
    } catch (const std::system_error&) {
        // Perform runs transfers on their callers' threads.
    }
}

CKVRTransferPool::~CKVRTransferPool()
{
    State& state = *m_state;
    if (state.thread.joinable()) {
        {
            const std::lock_guard lock(state.mutex);
            state.stopping = true;
        }
        curl_multi_wakeup(state.multi);
        state.thread.join();
        std::unique_lock lock(state.mutex);
        state.finished.wait(lock, [&state] { return state.callers == 0; });
    }
    curl_multi_cleanup(state.multi);
    curl_share_cleanup(state.share);
}

CURLcode CKVRTransferPool::Perform(CURL* curl, const std::atomic<bool>& cancelled)
{
    State& state = *m_state;
    if (!state.thread.joinable())
        return curl_easy_perform(curl);
    Request request{curl, &cancelled};
    std::unique_lock lock(state.mutex);
    if (state.stopping)
        return CURLE_ABORTED_BY_CALLBACK;
    ++state.callers;
    state.incoming.push_back(&request);
    curl_multi_wakeup(state.multi);
    state.finished.wait(lock, [&request] { return request.done; });
    if (--state.callers == 0)
        state.finished.notify_all();
    return request.result;
}

CKVRTransferPool& CKVRTransferPool::Shared()
{
    static auto* pool = new CKVRTransferPool;
    return *pool;
}

#pragma once

#include "support/LoopbackHttpServer.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>

namespace kvr::test {

/// Holds every request of the "/held" routes it serves until the test releases them, and counts
/// them: the requests that arrived, and the most answered at once, overall and per server.
class HeldRequests
{
public:
    HeldRequests() = default;
    /// Serves "/held" on server.
    explicit HeldRequests(LoopbackHttpServer& server) { Serve(server); }
    HeldRequests(const HeldRequests&) = delete;
    HeldRequests& operator=(const HeldRequests&) = delete;

    /// Serves "/held" on server, its requests counted under key as well.
    void Serve(LoopbackHttpServer& server, int key = 0)
    {
        server.server().Get("/held", [this, key](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(m_mutex);
            ++m_arrived;
            m_maxTotal = std::max(m_maxTotal, ++m_total);
            m_maxPerServer[key] = std::max(m_maxPerServer[key], ++m_perServer[key]);
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_released; });
            --m_total;
            --m_perServer[key];
            response.set_content("held page", "text/html");
        });
    }

    void WaitForArrivals(int count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this, count] { return m_arrived >= count; });
    }
    /// Answers the requests held and every later one at once.
    void Release()
    {
        const std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    int GetArrivalCount()
    {
        const std::lock_guard lock(m_mutex);
        return m_arrived;
    }
    int MaxTotal()
    {
        const std::lock_guard lock(m_mutex);
        return m_maxTotal;
    }
    int MaxOf(int key)
    {
        const std::lock_guard lock(m_mutex);
        return m_maxPerServer[key];
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_arrived = 0;
    int m_total = 0;
    int m_maxTotal = 0;
    std::map<int, int> m_perServer;
    std::map<int, int> m_maxPerServer;
    bool m_released = false;
};

} // namespace kvr::test

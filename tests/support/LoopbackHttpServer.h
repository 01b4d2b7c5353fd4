#pragma once

#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <httplib.h>
#include <mutex>
#include <netinet/in.h>
#include <set>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace kvr::test {

/// An HTTP server on 127.0.0.1 with a port chosen by the system, serving on a thread of its own.
/// Register the routes on server(), then Start().
class LoopbackHttpServer
{
public:
    LoopbackHttpServer() : m_port(Bind(m_server)) {}

    ~LoopbackHttpServer()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_release.notify_all();
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    httplib::Server& server() { return m_server; }

    /// A route that accepts the request and then sends nothing until the server is destroyed.
    void Stall(const std::string& path)
    {
        m_server.Get(path, [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(m_mutex);
            ++m_stalled;
            m_stalledChanged.notify_all();
            m_release.wait(lock, [this] { return m_released; });
            response.set_content("late", "text/plain");
        });
    }

    /// Waits until a request of a stalling route has arrived (at most limit); false if none came.
    bool WaitForStalledRequest(std::chrono::seconds limit)
    {
        std::unique_lock lock(m_mutex);
        return m_stalledChanged.wait_for(lock, limit, [this] { return m_stalled > 0; });
    }

    /// A route that sends the headers of an answer with body at once (Content-Length included,
    /// and Last-Modified when given), then one byte of the body per interval until the body is
    /// sent or the server is destroyed. A long interval makes a body that stalls after the headers.
    void Trickle(const std::string& path, const std::string& body, std::chrono::milliseconds interval,
                 const std::string& lastModified = "")
    {
        m_server.Get(
            path, [this, body, interval, lastModified](const httplib::Request&, httplib::Response& response) {
                if (!lastModified.empty())
                    response.set_header("Last-Modified", lastModified);
                response.set_content_provider(
                    body.size(), "text/html",
                    [this, body, interval](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                        std::unique_lock lock(m_mutex);
                        if (m_release.wait_for(lock, interval, [this] { return m_released; }))
                            return false;
                        lock.unlock();
                        return sink.write(body.data() + offset, 1);
                    });
            });
    }

    /// A route that answers with Last-Modified, announces a body of 100 bytes, sends ten of them
    /// and closes the connection.
    void BreakOff(const std::string& path, const std::string& lastModified)
    {
        m_server.Get(path, [lastModified](const httplib::Request&, httplib::Response& response) {
            response.set_header("Last-Modified", lastModified);
            response.set_content_provider(100, "text/html",
                                          [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              return offset == 0 && sink.write("0123456789", 10);
                                          });
        });
    }

    /// A route that answers with a small page and tells the connections its requests came on
    /// apart by the client's port (GetConnectionCount). Connections are kept between requests only
    /// where the test sets a keep-alive time on server().
    void CountConnections(const std::string& path)
    {
        m_server.Get(path, [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(m_mutex);
            m_clientPorts.insert(request.remote_port);
            response.set_content("<p>page</p>", "text/html");
        });
    }

    /// The connections the requests of CountConnections routes came on.
    std::size_t GetConnectionCount()
    {
        const std::lock_guard lock(m_mutex);
        return m_clientPorts.size();
    }

    /// Serves the routes, and returns once the server thread serves. Stopping a server whose
    /// thread has not begun to serve would not end that thread, so the destructor could hang.
    void Start()
    {
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::yield();
    }

    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    int Port() const { return m_port; }

private:
    static int Bind(httplib::Server& server)
    {
        // The process's transfer pool keeps connections for reuse. A server thread waits on an idle
        // connection for the keep-alive time before it sees that the server stops, so a connection
        // idle for more than a moment is closed here, and stopping never waits for one.
        server.set_keep_alive_timeout(0);
        // As real servers do, and before the socket is made, so that every connection inherits it:
        // an answer written in two parts is not held back until the client acknowledges the first.
        server.set_tcp_nodelay(true);
        return server.bind_to_any_port("127.0.0.1");
    }

    httplib::Server m_server;
    int m_port;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_release;
    bool m_released = false;
    std::condition_variable m_stalledChanged;
    int m_stalled = 0;
    std::set<int> m_clientPorts;
};

/// An address on 127.0.0.1 whose port nobody listens on: connections to it are refused.
inline std::string RefusedUrl(const std::string& path)
{
    // A socket bound to a port chosen by the system, closed without listening, frees that port.
    const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length);
    close(descriptor);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + path;
}

} // namespace kvr::test

#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// A document opened on an internet session: the response headers the engine queries and the
/// body, whatever the status code, received in blocks of at most 4,096 bytes and kept up to the
/// download limit.
class CKVRHttpFile
{
public:
    /// The Last-Modified header as seconds since 1970, when the response has a valid one.
    std::optional<std::time_t> lastModified;
    /// The Content-Length header, when the response has one.
    std::optional<std::int64_t> contentLength;
    /// The body as received; never longer than the download limit.
    std::vector<char> body;
    /// The body is longer than the download limit: the transfer stopped at the first block that
    /// would have exceeded it.
    bool tooLarge = false;
    /// Memory for the body could not be obtained: the transfer stopped.
    bool outOfMemory = false;
};

/// An HTTP session over libcurl, created per execution. Requests go out without a user agent,
/// with caching bypassed and the bytes untranslated; the proxy comes from the system
/// configuration (the http_proxy, https_proxy and no_proxy variables). Only http and https are
/// spoken, redirects included, and certificates are verified.
class CKVRInternetSession
{
public:
    /// Time allowed to establish a connection.
    static constexpr std::chrono::seconds DefaultConnectTimeout{60};
    /// A transfer that receives less than one byte per second for this long is abandoned, so a
    /// server that accepts the connection and then stays silent cannot hold the caller forever.
    static constexpr std::chrono::seconds DefaultStallTime{60};

    CKVRInternetSession();
    ~CKVRInternetSession();
    CKVRInternetSession(const CKVRInternetSession&) = delete;
    CKVRInternetSession& operator=(const CKVRInternetSession&) = delete;

    /// Replaces the default transfer limits (tests use short ones).
    void SetTransferLimits(std::chrono::seconds connectTimeout, std::chrono::seconds stallTime);

    /// Sends a GET request for url and receives the response. Null when the document cannot be
    /// opened: the session cannot be created, the URL is malformed or not http(s), the host
    /// cannot be reached, TLS fails, or the transfer breaks off or stalls.
    std::unique_ptr<CKVRHttpFile> OpenURL(const std::string& url);
    /// Ends the session's connections.
    void Close();

    /// Stops the session from any thread: a transfer under way is abandoned within about a second
    /// (OpenURL then returns null), and every later OpenURL fails at once. An assistant cancels its
    /// transfers this way before it joins their threads and lets its library go.
    void Cancel() { m_cancelled = true; }
    bool IsCancelled() const { return m_cancelled; }

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    std::chrono::seconds m_connectTimeout = DefaultConnectTimeout;
    std::chrono::seconds m_stallTime = DefaultStallTime;
    std::atomic<bool> m_cancelled = false;
};

/// The connection state of one execution: the session and the document opened on it.
struct TWLEXT_INTERNET_SESSION
{
    CKVRInternetSession session;
    /// The document opened by OpenSession; null when nothing is open.
    std::unique_ptr<CKVRHttpFile> file;
};

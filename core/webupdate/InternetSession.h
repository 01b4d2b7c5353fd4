#pragma once

#include "webupdate/TransferLimits.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CKVRTransferPool;

/// A document opened on an internet session: the status and response headers of the final answer
/// (the one after every redirect) and the body, whatever the status code, received in blocks of at
/// most 4,096 bytes and kept up to the download limit.
class CKVRHttpFile
{
public:
    /// The status code of the final answer.
    long statusCode = 0;
    /// The Last-Modified header as seconds since 1970, when the final answer has a valid one.
    std::optional<std::time_t> lastModified;
    /// The Content-Length header, when the final answer has one.
    std::optional<std::int64_t> contentLength;
    /// The body as received; never longer than the download limit.
    std::vector<char> body;
    /// The body is longer than the download limit: the transfer stopped at the first block that
    /// would have exceeded it.
    bool tooLarge = false;
    /// Memory for the body could not be obtained: the transfer stopped.
    bool outOfMemory = false;
    /// The transfer broke off, stalled or ran out of time after the headers were complete: the
    /// headers hold, the body is incomplete.
    bool bodyBroken = false;

    /// Whether the server answered with an error (status 400 and up) rather than the document.
    bool IsErrorAnswer() const { return statusCode >= 400; }
};

/// Takes the body of a transfer block by block as it arrives, so that a body of any size passes
/// through a buffer of bounded size (see CKVRInternetSession::OpenURL).
class CKVRBodyReceiver
{
public:
    virtual ~CKVRBodyReceiver() = default;

    /// The body of the final answer begins: answer holds its status and headers (not the body).
    /// Called once, before the first block; never for an empty body. False refuses the body and
    /// ends the transfer.
    virtual bool BeginBody(const CKVRHttpFile& answer) = 0;
    /// Takes the next block of the body; false ends the transfer.
    virtual bool ReceiveBody(const char* bytes, std::size_t count) = 0;
};

/// An HTTP session over libcurl, created per execution. Requests go out without a user agent,
/// with caching bypassed and the bytes untranslated; the proxy comes from the system
/// configuration (the http_proxy, https_proxy and no_proxy variables). http and https are
/// spoken, redirects included, and certificates are verified; ftp too when allowed. Transfers run
/// on the caller's thread, or on a transfer pool (SetTransferPool).
class CKVRInternetSession
{
public:
    /// A session with the limits of a web update execution.
    CKVRInternetSession();
    explicit CKVRInternetSession(const kvr::TransferLimits& limits);
    ~CKVRInternetSession();
    CKVRInternetSession(const CKVRInternetSession&) = delete;
    CKVRInternetSession& operator=(const CKVRInternetSession&) = delete;

    /// Replaces the time limits of the transfers to come.
    void SetTransferLimits(const kvr::TransferLimits& limits) { m_limits = limits; }
    const kvr::TransferLimits& GetTransferLimits() const { return m_limits; }
    /// Runs the transfers to come on pool, within its connection limits and reusing its
    /// connections, or with null (the default) on the caller's thread. The pool must outlive the
    /// session's transfers.
    void SetTransferPool(CKVRTransferPool* pool) { m_pool = pool; }
    /// Lets the transfers to come fetch ftp URLs as well (never through a redirect). The answer to
    /// an ftp request is its transfer: its status is the server's last reply code and its length
    /// the size the server announced, if any.
    void SetFtpAllowed(bool allowed) { m_ftpAllowed = allowed; }

    /// Sends a GET request for url and receives the response. Null when no final answer was
    /// received: the session cannot be created, the URL is malformed or not http(s), the host
    /// cannot be reached, TLS fails, or the transfer breaks off, stalls or runs out of time before
    /// the answer's headers are complete. A failure after that gives a file whose body is broken.
    std::unique_ptr<CKVRHttpFile> OpenURL(const std::string& url);
    /// As OpenURL, except that the body is handed to receiver as it arrives and the file keeps
    /// none of it: no download limit applies. A transfer the receiver ended is not broken; the
    /// receiver knows why it ended it.
    std::unique_ptr<CKVRHttpFile> OpenURL(const std::string& url, CKVRBodyReceiver& receiver);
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
    kvr::TransferLimits m_limits;
    CKVRTransferPool* m_pool = nullptr;
    bool m_ftpAllowed = false;
    std::atomic<bool> m_cancelled = false;
};

/// The connection state of one execution: the session and the document opened on it.
struct TWLEXT_INTERNET_SESSION
{
    TWLEXT_INTERNET_SESSION() = default;
    explicit TWLEXT_INTERNET_SESSION(const kvr::TransferLimits& limits) : session(limits) {}

    CKVRInternetSession session;
    /// The document opened by OpenSession; null when nothing is open.
    std::unique_ptr<CKVRHttpFile> file;
};

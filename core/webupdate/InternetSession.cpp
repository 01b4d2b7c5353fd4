#include "webupdate/InternetSession.h"

#include "webupdate/WebUpdateManager.h"

#include <curl/curl.h>
#include <new>

namespace {

constexpr long BlockSize = 4096;
constexpr long MaximumRedirects = 10;

// curl_global_init must run once before any handle is made, and not on several threads at once.
bool EnsureCurlInitialised()
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return initialised;
}

std::size_t ReceiveBlock(char* bytes, std::size_t, std::size_t count, void* userData)
{
    auto* file = static_cast<CKVRHttpFile*>(userData);
    constexpr auto limit = static_cast<std::size_t>(CWebUpdateManager::DownloadLimit);
    if (file->body.size() + count > limit) {
        file->tooLarge = true;
        return 0; // stops the transfer
    }
    try {
        if (file->body.capacity() == 0)
            file->body.reserve(limit);
        file->body.insert(file->body.end(), bytes, bytes + count);
    } catch (const std::bad_alloc&) {
        file->outOfMemory = true;
        return 0;
    }
    return count;
}

// libcurl asks about once a second, and at every block, whether to go on.
int ContinueUnlessCancelled(void* cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::atomic<bool>*>(cancelled)->load() ? 1 : 0;
}

} // namespace

struct CKVRInternetSession::Handle
{
    CURL* curl = nullptr;
    curl_slist* headers = nullptr;

    ~Handle()
    {
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
    }
};

CKVRInternetSession::CKVRInternetSession() = default;
CKVRInternetSession::~CKVRInternetSession() = default;

void CKVRInternetSession::SetTransferLimits(std::chrono::seconds connectTimeout,
                                            std::chrono::seconds stallTime)
{
    m_connectTimeout = connectTimeout;
    m_stallTime = stallTime;
}

std::unique_ptr<CKVRHttpFile> CKVRInternetSession::OpenURL(const std::string& url)
{
    if (m_cancelled || !EnsureCurlInitialised())
        return nullptr;
    m_handle = std::make_unique<Handle>();
    CURL* curl = m_handle->curl = curl_easy_init();
    if (curl == nullptr)
        return nullptr;
    // Always fetched from the server, never from a cache on the way.
    m_handle->headers = curl_slist_append(m_handle->headers, "Cache-Control: no-cache");
    m_handle->headers = curl_slist_append(m_handle->headers, "Pragma: no-cache");

    auto file = std::make_unique<CKVRHttpFile>();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, m_handle->headers);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, MaximumRedirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Worker threads call this: no signals for time-outs.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(m_stallTime.count()));
    curl_easy_setopt(curl, CURLOPT_FILETIME, 1L);
    curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, BlockSize);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, ReceiveBlock);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, file.get());
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, ContinueUnlessCancelled);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &m_cancelled);

    const CURLcode code = curl_easy_perform(curl);
    // A body cut short on purpose still leaves an opened document whose headers are known.
    const bool stoppedByReceiver = code == CURLE_WRITE_ERROR && (file->tooLarge || file->outOfMemory);
    if (code != CURLE_OK && !stoppedByReceiver)
        return nullptr;

    curl_off_t lastModified = -1;
    if (curl_easy_getinfo(curl, CURLINFO_FILETIME_T, &lastModified) == CURLE_OK && lastModified >= 0)
        file->lastModified = static_cast<std::time_t>(lastModified);
    curl_off_t contentLength = -1;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &contentLength) == CURLE_OK &&
        contentLength >= 0)
        file->contentLength = static_cast<std::int64_t>(contentLength);
    return file;
}

void CKVRInternetSession::Close()
{
    m_handle.reset();
}

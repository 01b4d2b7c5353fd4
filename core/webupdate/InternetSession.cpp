#include "webupdate/InternetSession.h"

#include "platform/TextNoCase.h"
#include "webupdate/CurlTransferLimits.h"
#include "webupdate/TransferPool.h"
#include "webupdate/WebUpdateManager.h"

#include <charconv>
#include <curl/curl.h>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr long BlockSize = 4096;
constexpr long MaximumRedirects = 10;

/// The status and the headers the engine queries, of the answer whose headers are being received.
/// libcurl hands over the header lines of every answer (redirects and interim answers included),
/// each answer beginning with its status line, so the headers of an earlier answer never stay.
struct AnswerHeaders
{
    long statusCode = 0;
    bool hasLocation = false;
    std::optional<std::time_t> lastModified;
    std::optional<std::int64_t> contentLength;
    /// The empty line that ends the headers was received.
    bool complete = false;

    /// Whether this is the answer to the request, not an interim answer or a redirect that is
    /// followed (libcurl follows every 3xx answer that names a location).
    bool IsFinal() const
    {
        const bool interim = statusCode >= 100 && statusCode < 200;
        const bool followed = statusCode >= 300 && statusCode < 400 && hasLocation;
        return complete && statusCode != 0 && !interim && !followed;
    }
};

std::string_view TrimmedValue(std::string_view value)
{
    const std::size_t first = value.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = value.find_last_not_of(" \t\r\n");
    return value.substr(first, last - first + 1);
}

std::size_t ReceiveHeaderLine(char* bytes, std::size_t, std::size_t count, void* userData)
{
    auto* answer = static_cast<AnswerHeaders*>(userData);
    const std::string_view line(bytes, count);
    if (line.starts_with("HTTP/")) {
        *answer = AnswerHeaders{};
        const std::size_t space = line.find(' ');
        if (space != std::string_view::npos) {
            const std::string_view code = line.substr(space + 1);
            std::from_chars(code.data(), code.data() + code.size(), answer->statusCode);
        }
        return count;
    }
    // Lines after the end of the headers are trailers of a chunked body; only headers count.
    if (answer->complete)
        return count;
    if (line == "\r\n" || line == "\n") {
        answer->complete = true;
        return count;
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return count;
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = TrimmedValue(line.substr(colon + 1));
    if (kvr::EqualsNoCase(name, "Location")) {
        answer->hasLocation = !value.empty();
    } else if (kvr::EqualsNoCase(name, "Last-Modified")) {
        const std::time_t time = curl_getdate(std::string(value).c_str(), nullptr);
        answer->lastModified = time >= 0 ? std::optional<std::time_t>(time) : std::nullopt;
    } else if (kvr::EqualsNoCase(name, "Content-Length")) {
        std::int64_t length = -1;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
        const bool whole = error == std::errc() && end == value.data() + value.size() && length >= 0;
        answer->contentLength = whole ? std::optional<std::int64_t>(length) : std::nullopt;
    }
    return count;
}

// libcurl asks about once a second, and at every block, whether to go on.
int ContinueUnlessCancelled(void* cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::atomic<bool>*>(cancelled)->load() ? 1 : 0;
}

// Whether the transfer was an ftp one: its answer is the transfer itself, not a status line.
bool IsFtpTransfer(CURL* curl)
{
    const char* scheme = nullptr;
    curl_easy_getinfo(curl, CURLINFO_SCHEME, &scheme);
    return scheme != nullptr && kvr::EqualsNoCase(scheme, "ftp");
}

// The status and headers of the final answer, as far as they are known.
void FillAnswer(CURL* curl, const AnswerHeaders& headers, CKVRHttpFile& file)
{
    if (IsFtpTransfer(curl)) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &file.statusCode);
        curl_off_t length = -1;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        file.contentLength = length >= 0 ? std::optional<std::int64_t>(length) : std::nullopt;
        return;
    }
    file.statusCode = headers.statusCode;
    file.lastModified = headers.lastModified;
    file.contentLength = headers.contentLength;
}

// Hands the body of the final answer on to a receiver.
struct BodyStream
{
    CURL* curl;
    const AnswerHeaders* headers;
    CKVRHttpFile* file;
    CKVRBodyReceiver* receiver;
    bool begun = false;
    bool stoppedByReceiver = false;
};

std::size_t StreamBlock(char* bytes, std::size_t, std::size_t count, void* userData)
{
    auto* stream = static_cast<BodyStream*>(userData);
    if (!stream->begun) {
        stream->begun = true;
        FillAnswer(stream->curl, *stream->headers, *stream->file);
        if (!stream->receiver->BeginBody(*stream->file)) {
            stream->stoppedByReceiver = true;
            return 0;
        }
    }
    if (!stream->receiver->ReceiveBody(bytes, count)) {
        stream->stoppedByReceiver = true;
        return 0; // stops the transfer
    }
    return count;
}

// Keeps the body in the file, up to the download limit.
class BodyKeeper : public CKVRBodyReceiver
{
public:
    bool BeginBody(const CKVRHttpFile&) override { return true; }
    bool ReceiveBody(const char* bytes, std::size_t count) override
    {
        constexpr auto limit = static_cast<std::size_t>(CWebUpdateManager::DownloadLimit);
        if (body.size() + count > limit) {
            tooLarge = true;
            return false;
        }
        try {
            if (body.capacity() == 0)
                body.reserve(limit);
            body.insert(body.end(), bytes, bytes + count);
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
            return false;
        }
        return true;
    }

    std::vector<char> body;
    bool tooLarge = false;
    bool outOfMemory = false;
};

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
CKVRInternetSession::CKVRInternetSession(const kvr::TransferLimits& limits) : m_limits(limits) {}
CKVRInternetSession::~CKVRInternetSession() = default;

std::unique_ptr<CKVRHttpFile> CKVRInternetSession::OpenURL(const std::string& url)
{
    BodyKeeper keeper;
    std::unique_ptr<CKVRHttpFile> file = OpenURL(url, keeper);
    if (file != nullptr) {
        file->body = std::move(keeper.body);
        file->tooLarge = keeper.tooLarge;
        file->outOfMemory = keeper.outOfMemory;
    }
    return file;
}

std::unique_ptr<CKVRHttpFile> CKVRInternetSession::OpenURL(const std::string& url, CKVRBodyReceiver& receiver)
{
    if (m_cancelled || !kvr::EnsureCurlInitialised())
        return nullptr;
    m_handle = std::make_unique<Handle>();
    CURL* curl = m_handle->curl = curl_easy_init();
    if (curl == nullptr)
        return nullptr;
    // Always fetched from the server, never from a cache on the way.
    m_handle->headers = curl_slist_append(m_handle->headers, "Cache-Control: no-cache");
    m_handle->headers = curl_slist_append(m_handle->headers, "Pragma: no-cache");

    auto file = std::make_unique<CKVRHttpFile>();
    AnswerHeaders answer;
    BodyStream stream{curl, &answer, file.get(), &receiver};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, m_handle->headers);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, m_ftpAllowed ? "http,https,ftp" : "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, MaximumRedirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Worker threads call this: no signals for time-outs.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    kvr::ApplyTransferLimits(curl, m_limits);
    // A proxy's answer to the tunnel request is no answer of the server's.
    curl_easy_setopt(curl, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, ReceiveHeaderLine);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &answer);
    curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, BlockSize);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, StreamBlock);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &stream);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, ContinueUnlessCancelled);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &m_cancelled);

    const CURLcode code = m_pool != nullptr ? m_pool->Perform(curl, m_cancelled) : curl_easy_perform(curl);
    if (m_cancelled)
        return nullptr;
    // An ftp transfer has an answer once its data began to flow (or it ended well, empty).
    const bool answered = IsFtpTransfer(curl) ? stream.begun || code == CURLE_OK : answer.IsFinal();
    if (!answered)
        return nullptr;
    FillAnswer(curl, answer, *file);
    // A body cut short on purpose is not a broken one: the receiver says why it stopped.
    const bool stoppedByReceiver = code == CURLE_WRITE_ERROR && stream.stoppedByReceiver;
    file->bodyBroken = code != CURLE_OK && !stoppedByReceiver;
    return file;
}

void CKVRInternetSession::Close()
{
    m_handle.reset();
}

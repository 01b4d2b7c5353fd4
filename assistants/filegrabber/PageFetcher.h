#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class CKVRInternetSession;

namespace kvr::filegrabber {

/// How reading a page ended.
enum class PageFetchResult
{
    Read,
    /// The URL could not be opened: a malformed address, no connection, an error answer.
    CannotOpen,
    /// The page is larger than the web update engine's download limit (1 MiB): pages are held
    /// whole while their links are found.
    TooLarge,
    /// The transfer broke off before the page was whole.
    Unreadable,
    /// Cancel stopped the transfer.
    Cancelled,
};

/// What a page read gave: the addresses of its links (see ExtractPageUrls) when it was read.
struct PageFetchOutcome
{
    PageFetchResult result = PageFetchResult::CannotOpen;
    std::vector<std::string> urls;
};

/// Reads one web page on a thread of its own and lists its links there; the outcome goes to the
/// handler, on that thread (the window posts it to itself), also after Cancel. Destroying the
/// fetcher stops the transfer and joins the thread.
class CPageFetcher
{
public:
    using Handler = std::function<void(std::unique_ptr<PageFetchOutcome>)>;

    /// Starts reading the page at pageAddress (an absolute URL).
    CPageFetcher(std::string pageAddress, Handler handler);
    ~CPageFetcher();
    CPageFetcher(const CPageFetcher&) = delete;
    CPageFetcher& operator=(const CPageFetcher&) = delete;

    /// Stops the transfer without waiting; the outcome then says Cancelled. Any thread.
    void Cancel();

private:
    std::unique_ptr<CKVRInternetSession> m_session;
    std::thread m_thread;
};

} // namespace kvr::filegrabber

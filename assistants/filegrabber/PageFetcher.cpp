/*
 * Runs one page read on a worker thread started in the constructor. ReadPage opens the URL through
 * the session and sorts the answer into a result. Only for a page read whole does it extract the
 * links. It then hands the outcome to the handler on that same thread. The session is shared by
 * both threads: Cancel reaches it from any thread while the worker uses it.
 */
#include "PageFetcher.h"

#include "PageLinks.h"
#include "UrlResolution.h"
#include "webupdate/InternetSession.h"

#include <utility>

namespace kvr::filegrabber {
namespace {

// Opens and reads the page; the links are found here too, off the user-interface thread.
std::unique_ptr<PageFetchOutcome> ReadPage(CKVRInternetSession& session, const std::string& pageAddress)
{
    auto outcome = std::make_unique<PageFetchOutcome>();
    const std::unique_ptr<CKVRHttpFile> page = session.OpenURL(EncodeForTransfer(pageAddress));
    session.Close();
    // Cancellation is checked first, so a cancelled read reports Cancelled even when a partial
    // page or an error answer came back.
    if (session.IsCancelled())
        outcome->result = PageFetchResult::Cancelled;
    else if (page == nullptr || page->IsErrorAnswer())
        outcome->result = PageFetchResult::CannotOpen;
    else if (page->tooLarge)
        outcome->result = PageFetchResult::TooLarge;
    else if (page->bodyBroken || page->outOfMemory)
        outcome->result = PageFetchResult::Unreadable;
    else
        outcome->result = PageFetchResult::Read;
    // Links are extracted only from a page read whole; every other result leaves urls empty.
    if (outcome->result == PageFetchResult::Read)
        outcome->urls = ExtractPageUrls(std::string_view(page->body.data(), page->body.size()), pageAddress);
    return outcome;
}

} // namespace

CPageFetcher::CPageFetcher(std::string pageAddress, Handler handler)
    : m_session(std::make_unique<CKVRInternetSession>()),
      m_thread([session = m_session.get(), address = std::move(pageAddress), handler = std::move(handler)] {
          handler(ReadPage(*session, address));
      })
{}

CPageFetcher::~CPageFetcher()
{
    // Cancel comes first so that a transfer still running stops, rather than join waiting for it
    // to end.
    Cancel();
    m_thread.join();
}

void CPageFetcher::Cancel()
{
    m_session->Cancel();
}

} // namespace kvr::filegrabber

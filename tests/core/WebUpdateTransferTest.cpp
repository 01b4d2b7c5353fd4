/*
 * Tests how CWebUpdateManager classifies a location and gets a document: the local file read, and
 * the HTTP transfer through OpenSession, GetHttpFile and CloseSession. A subclass opens these
 * protected steps so a test can open a session, look at the answer's status, headers and buffered
 * body, and then hand it over or close it. The HTTP tests use a loopback server whose routes serve
 * pages, errors, redirects, chunked and oversized bodies, and answers that stall or break off;
 * these check the time limits, cancel, request headers and connection reuse.
 */
#include "FileContentSupport.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"
#include "webupdate/InternetSession.h"
#include "webupdate/WebUpdateManager.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using kvr::test::Bytes;
using kvr::test::LoopbackHttpServer;

// Opens the session operations to the tests.
class Transfer : public CWebUpdateManager
{
public:
    using CWebUpdateManager::CloseSession;
    using CWebUpdateManager::GetHttpFile;
    using CWebUpdateManager::OpenSession;
};

// Only the http and https schemes in any case, and absolute paths, have a location type; other
// schemes, UNC paths, relative names, a single slash after the scheme and the empty string are
// unknown. Drive-letter paths are local only on Windows.
TEST(LocationTypeTest, ClassifiesByPrefix)
{
    const std::pair<const char*, KVR_URLLOCATIONTYPE> cases[] = {
        {"http://example.org/", KVR_URLLOCATION_HTTP},
        {"HTTP://EXAMPLE.ORG/", KVR_URLLOCATION_HTTP},
        {"https://example.org/", KVR_URLLOCATION_HTTP},
        {"HttpS://example.org/", KVR_URLLOCATION_HTTP},
        {"/home/ann/page.htm", KVR_URLLOCATION_LOCAL},
        {"ftp://example.org/", KVR_URLLOCATION_UNKNOWN},
        {"file:///home/ann/page.htm", KVR_URLLOCATION_UNKNOWN},
        {"\\\\server\\share\\a.htm", KVR_URLLOCATION_UNKNOWN},
        {"page.htm", KVR_URLLOCATION_UNKNOWN},
        {"http:/example.org", KVR_URLLOCATION_UNKNOWN},
        {"", KVR_URLLOCATION_UNKNOWN},
#ifdef _WIN32
        {"d:\\pages\\a.htm", KVR_URLLOCATION_LOCAL},
        {"D:\\pages\\a.htm", KVR_URLLOCATION_LOCAL},
#else
        {"d:\\pages\\a.htm", KVR_URLLOCATION_UNKNOWN},
#endif
    };
    for (const auto& [url, type] : cases)
        EXPECT_EQ(CWebUpdateManager::GetLocationType(url), type) << url;
}

constexpr const char* PageLastModified = "Mon, 01 Mar 2004 17:05:09 GMT";
// The same instant as PageLastModified, as the time_t the session reports.
constexpr std::time_t PageLastModifiedTime = 1078160709; // 2004-03-01 17:05:09 UTC

class HttpTransferTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Keeps the last request so a test can look at the headers the transfer sent.
        m_server.server().Get("/page", [this](const httplib::Request& request, httplib::Response& response) {
            m_lastRequest = request;
            response.set_header("Last-Modified", PageLastModified);
            response.set_content("<p>hello</p>", "text/html");
        });
        m_server.server().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such page", "text/html");
        });
        m_server.server().Get("/error", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_header("Last-Modified", PageLastModified);
            response.set_content("<h1>Internal error</h1>", "text/html");
        });
        m_server.server().Get("/chunked", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
                sink.write("abc", 3);
                sink.done();
                return true;
            });
        });
        m_server.server().Get("/limit", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(CWebUpdateManager::DownloadLimit, 'x'),
                                 "application/octet-stream");
        });
        m_server.server().Get("/over-limit", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(CWebUpdateManager::DownloadLimit + 1, 'x'),
                                 "application/octet-stream");
        });
        // Redirects to /page, so the body and headers of the final answer are those of /page.
        m_server.server().Get("/moved", [this](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(m_server.Url("/page"));
        });
        // Redirects that carry headers of their own, which say nothing about the final document.
        m_server.server().Get(R"(/moved-dated(/\w+))",
                              [this](const httplib::Request& request, httplib::Response& response) {
                                  response.set_header("Last-Modified", "Sat, 01 Jan 2000 00:00:00 GMT");
                                  response.set_redirect(m_server.Url(request.matches[1].str()));
                              });
        m_server.BreakOff("/broken-off", PageLastModified);
        m_server.Stall("/stall");
        // After the headers the body is sent one piece an hour apart, so only the silence limit
        // can end the transfer.
        m_server.Trickle("/stalled-body", std::string(100, 'x'), std::chrono::hours(1), PageLastModified);
        m_server.Trickle("/trickle", "<title>Slow</title>", std::chrono::milliseconds(50));
        m_server.Start();
    }

    LoopbackHttpServer m_server;
    httplib::Request m_lastRequest;
    Transfer m_transfer;
};

// Chunked bodies, followed redirects and a body of exactly DownloadLimit bytes all come back whole
// as the document.
TEST_F(HttpTransferTest, BodyIsTheDocument)
{
    const std::pair<const char*, std::string> cases[] = {
        {"/page", "<p>hello</p>"},
        {"/chunked", "abc"},
        {"/moved", "<p>hello</p>"},
        {"/limit", std::string(CWebUpdateManager::DownloadLimit, 'x')},
    };
    for (const auto& [path, body] : cases) {
        CKVRFileContent content;
        ASSERT_TRUE(m_transfer.GetURLContent(m_server.Url(path), content)) << path;
        EXPECT_EQ(Bytes(content), body) << path;
    }
}

// An error page is the server's excuse, not a version of the document.
TEST_F(HttpTransferTest, ErrorAnswersAreNotOpened)
{
    // Covers 404, 500, and a redirect to a 404, so the status of the final answer is the one that
    // counts.
    for (const char* path : {"/missing", "/error", "/moved-dated/missing"}) {
        TWLEXT_INTERNET_SESSION session;
        EXPECT_FALSE(m_transfer.OpenSession(m_server.Url(path), session)) << path;
        // A failed open leaves no file in the session.
        EXPECT_EQ(session.file, nullptr) << path;
        CKVRFileContent content;
        EXPECT_FALSE(m_transfer.GetURLContent(m_server.Url(path), content)) << path;
    }
}

// The request asks caches for a fresh copy and sends no User-Agent or Accept-Encoding header.
TEST_F(HttpTransferTest, RequestBypassesCachesAndCarriesNoUserAgent)
{
    CKVRFileContent content;
    ASSERT_TRUE(m_transfer.GetURLContent(m_server.Url("/page"), content));
    EXPECT_EQ(m_lastRequest.get_header_value("Cache-Control"), "no-cache");
    EXPECT_EQ(m_lastRequest.get_header_value("Pragma"), "no-cache");
    EXPECT_FALSE(m_lastRequest.has_header("User-Agent"));
    EXPECT_FALSE(m_lastRequest.has_header("Accept-Encoding"));
}

TEST_F(HttpTransferTest, HeadersComeFromTheFinalAnswer)
{
    struct HeaderCase
    {
        const char* path;
        std::optional<std::time_t> lastModified;
        std::optional<std::int64_t> contentLength;
    };
    // "<p>hello</p>" is 12 bytes; the chunked answer has neither header, and headers set on a
    // redirect are never taken for those of the document.
    const HeaderCase cases[] = {
        {"/page", PageLastModifiedTime, 12},
        {"/chunked", std::nullopt, std::nullopt},
        {"/moved", PageLastModifiedTime, 12},
        {"/moved-dated/page", PageLastModifiedTime, 12},
        {"/moved-dated/chunked", std::nullopt, std::nullopt},
    };
    for (const HeaderCase& c : cases) {
        TWLEXT_INTERNET_SESSION session;
        ASSERT_TRUE(m_transfer.OpenSession(m_server.Url(c.path), session)) << c.path;
        EXPECT_EQ(session.file->statusCode, 200) << c.path;
        EXPECT_EQ(session.file->lastModified, c.lastModified) << c.path;
        EXPECT_EQ(session.file->contentLength, c.contentLength) << c.path;
        // CloseSession releases the answer and resets the session's file to null.
        m_transfer.CloseSession(session);
        EXPECT_EQ(session.file, nullptr);
    }
}

// Content-Length reports the true size while the buffered body holds at most DownloadLimit bytes;
// GetHttpFile then refuses with TOOLARGE and leaves the content empty.
TEST_F(HttpTransferTest, DocumentOverTheLimitIsOpenedButNotHandedOver)
{
    TWLEXT_INTERNET_SESSION session;
    ASSERT_TRUE(m_transfer.OpenSession(m_server.Url("/over-limit"), session));
    EXPECT_EQ(session.file->contentLength, CWebUpdateManager::DownloadLimit + 1);
    EXPECT_LE(session.file->body.size(), static_cast<std::size_t>(CWebUpdateManager::DownloadLimit));

    CKVRFileContent content;
    KVR_WEBUPDATEMGR_RESULT result;
    EXPECT_FALSE(m_transfer.GetHttpFile(session, content, result));
    EXPECT_EQ(result.state, KVR_WURESULT_TOOLARGE);
    EXPECT_EQ(content.GetSize(), 0);
    EXPECT_FALSE(m_transfer.GetURLContent(m_server.Url("/over-limit"), content));
}

TEST_F(HttpTransferTest, DocumentsThatCannotBeOpened)
{
    // A refused connection, TLS spoken to a plain HTTP server, and a URL with a space after the
    // port.
    const std::string urls[] = {
        kvr::test::RefusedUrl("/page"),
        "https://127.0.0.1:" + std::to_string(m_server.Port()) + "/page", // no TLS on the other side
        "http://127.0.0.1:" + std::to_string(m_server.Port()) + " /page", // malformed
    };
    for (const std::string& url : urls) {
        TWLEXT_INTERNET_SESSION session;
        EXPECT_FALSE(m_transfer.OpenSession(url, session)) << url;
        EXPECT_EQ(session.file, nullptr);
    }
}

// However the server holds back, the transfer ends within its limits. Once the headers are
// complete the document is open with what they say, and only its body is lost.
TEST_F(HttpTransferTest, EveryTimeLimitEndsTheTransfer)
{
    using namespace std::chrono_literals;
    // The route, the transfer limits for the session, and whether the headers are expected to
    // arrive.
    struct LimitCase
    {
        const char* path;
        kvr::TransferLimits limits;
        bool opened;
    };
    // The stall gets no headers and is not opened; the others have headers and end with a broken
    // body.
    const LimitCase cases[] = {
        {"/stall", {5s, 1s, 1min}, false},       // silent before the headers
        {"/stalled-body", {5s, 1s, 1min}, true}, // silent after the headers
        {"/trickle", {5s, 60s, 300ms}, true},    // a byte now and then, never silent for long
        {"/broken-off", {5s, 60s, 1min}, true},  // closed in the middle of the body
    };
    for (const LimitCase& c : cases) {
        // The session takes its limits when built, so each case gets its own.
        TWLEXT_INTERNET_SESSION session(c.limits);
        ASSERT_EQ(m_transfer.OpenSession(m_server.Url(c.path), session), c.opened) << c.path;
        if (!c.opened)
            continue;
        // bodyBroken marks a body that ended early, from any of these causes.
        EXPECT_TRUE(session.file->bodyBroken) << c.path;
        CKVRFileContent content;
        KVR_WEBUPDATEMGR_RESULT result;
        // A broken body is never handed over as the document.
        EXPECT_FALSE(m_transfer.GetHttpFile(session, content, result)) << c.path;
        EXPECT_EQ(result.state, KVR_WURESULT_CANNOTCONNECT) << c.path;
    }
}

TEST_F(HttpTransferTest, CancelStopsATransferUnderWayAndEveryLaterOne)
{
    // Without the cancel, the silent server would hold the transfer for the stall time (a minute),
    // longer than the test waits.
    CKVRInternetSession session;
    // OpenURL runs on another thread because it blocks until the server answers or the session is
    // cancelled.
    std::future<bool> opened =
        std::async(std::launch::async, [&] { return session.OpenURL(m_server.Url("/stall")) != nullptr; });
    ASSERT_TRUE(m_server.WaitForStalledRequest(std::chrono::seconds(30)));

    session.Cancel();

    ASSERT_EQ(opened.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_FALSE(opened.get());
    // After Cancel the session opens nothing more, not even a page that would answer at once.
    EXPECT_EQ(session.OpenURL(m_server.Url("/page")), nullptr);
}

// The engine's transfers run on the shared pool: a series of checks of one site pays the connection
// set-up once.
TEST(SharedTransferPoolTest, ChecksOfOneSiteShareOneConnection)
{
    LoopbackHttpServer server;
    // The pool outlives the server, which waits up to its keep-alive time for the kept connection.
    server.server().set_keep_alive_max_count(100).set_keep_alive_timeout(1);
    server.CountConnections("/page");
    server.Start();
    // The fetches go through the manager's own transfers, with no session passed in by the caller.
    const CWebUpdateManager manager;

    CKVRFileContent content;
    for (int check = 0; check < 5; ++check)
        ASSERT_TRUE(manager.GetURLContent(server.Url("/page"), content));
    // Five fetches over one connection means the first one's connection was kept and reused by the
    // other four.
    EXPECT_EQ(server.GetConnectionCount(), 1u);
}

TEST(LocalFileTest, ReadsTheWholeFileAsBytes)
{
    const kvr::test::TemporaryDirectory directory;
    // NUL, CR LF and a 0xff byte must survive unchanged, so the file is read as raw bytes with no
    // text conversion.
    const std::string bytes("a\0b\r\n\xff", 6);
    kvr::test::WriteFile(directory.file("page.htm"), bytes);
    kvr::test::WriteFile(directory.file("empty.htm"), "");
    const CWebUpdateManager manager;

    CKVRFileContent content;
    ASSERT_TRUE(manager.GetFileContent(directory.file("page.htm"), content));
    EXPECT_EQ(Bytes(content), bytes);
    ASSERT_TRUE(manager.GetURLContent(directory.file("page.htm"), content));
    EXPECT_EQ(Bytes(content), bytes);
    // An empty file reads as success with zero bytes.
    ASSERT_TRUE(manager.GetFileContent(directory.file("empty.htm"), content));
    EXPECT_EQ(content.GetSize(), 0);

    EXPECT_FALSE(manager.GetFileContent(directory.file("missing.htm"), content));
    // A directory is not a readable file.
    EXPECT_FALSE(manager.GetFileContent(directory.path().string(), content));
    EXPECT_FALSE(manager.GetURLContent("page.htm", content)); // unknown location
}

} // namespace

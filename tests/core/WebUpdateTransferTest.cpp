#include "FileContentSupport.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"
#include "webupdate/InternetSession.h"
#include "webupdate/WebUpdateManager.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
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

class HttpTransferTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_server.server().Get("/page", [this](const httplib::Request& request, httplib::Response& response) {
            m_lastRequest = request;
            response.set_header("Last-Modified", "Mon, 01 Mar 2004 17:05:09 GMT");
            response.set_content("<p>hello</p>", "text/html");
        });
        m_server.server().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such page", "text/html");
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
        m_server.server().Get("/moved", [this](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(m_server.Url("/page"));
        });
        m_server.Stall("/stall");
        m_server.Start();
    }

    LoopbackHttpServer m_server;
    httplib::Request m_lastRequest;
    Transfer m_transfer;
};

TEST_F(HttpTransferTest, BodyIsTheDocumentWhateverTheStatus)
{
    const std::pair<const char*, std::string> cases[] = {
        {"/page", "<p>hello</p>"},
        {"/missing", "no such page"},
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

TEST_F(HttpTransferTest, RequestBypassesCachesAndCarriesNoUserAgent)
{
    CKVRFileContent content;
    ASSERT_TRUE(m_transfer.GetURLContent(m_server.Url("/page"), content));
    EXPECT_EQ(m_lastRequest.get_header_value("Cache-Control"), "no-cache");
    EXPECT_EQ(m_lastRequest.get_header_value("Pragma"), "no-cache");
    EXPECT_FALSE(m_lastRequest.has_header("User-Agent"));
    EXPECT_FALSE(m_lastRequest.has_header("Accept-Encoding"));
}

TEST_F(HttpTransferTest, HeadersAreQueriedWhenTheResponseHasThem)
{
    TWLEXT_INTERNET_SESSION session;
    ASSERT_TRUE(m_transfer.OpenSession(m_server.Url("/page"), session));
    EXPECT_EQ(session.file->lastModified, std::time_t{1078160709}); // 2004-03-01 17:05:09 UTC
    EXPECT_EQ(session.file->contentLength, 12);
    m_transfer.CloseSession(session);
    EXPECT_EQ(session.file, nullptr);

    ASSERT_TRUE(m_transfer.OpenSession(m_server.Url("/chunked"), session));
    EXPECT_FALSE(session.file->lastModified.has_value());
    EXPECT_FALSE(session.file->contentLength.has_value());
}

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

TEST_F(HttpTransferTest, SilentServerEndsTheTransferAtTheStallLimit)
{
    TWLEXT_INTERNET_SESSION session;
    session.session.SetTransferLimits(std::chrono::seconds(5), std::chrono::seconds(1));
    EXPECT_FALSE(m_transfer.OpenSession(m_server.Url("/stall"), session));
}

TEST_F(HttpTransferTest, CancelStopsATransferUnderWayAndEveryLaterOne)
{
    CKVRInternetSession session;
    // Without the cancel the transfer would wait for the silent server longer than the test does.
    session.SetTransferLimits(std::chrono::seconds(60), std::chrono::seconds(120));
    std::future<bool> opened =
        std::async(std::launch::async, [&] { return session.OpenURL(m_server.Url("/stall")) != nullptr; });
    ASSERT_TRUE(m_server.WaitForStalledRequest(std::chrono::seconds(30)));

    session.Cancel();

    ASSERT_EQ(opened.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_FALSE(opened.get());
    EXPECT_EQ(session.OpenURL(m_server.Url("/page")), nullptr);
}

TEST(LocalFileTest, ReadsTheWholeFileAsBytes)
{
    const kvr::test::TemporaryDirectory directory;
    const std::string bytes("a\0b\r\n\xff", 6);
    kvr::test::WriteFile(directory.file("page.htm"), bytes);
    kvr::test::WriteFile(directory.file("empty.htm"), "");
    const CWebUpdateManager manager;

    CKVRFileContent content;
    ASSERT_TRUE(manager.GetFileContent(directory.file("page.htm"), content));
    EXPECT_EQ(Bytes(content), bytes);
    ASSERT_TRUE(manager.GetURLContent(directory.file("page.htm"), content));
    EXPECT_EQ(Bytes(content), bytes);
    ASSERT_TRUE(manager.GetFileContent(directory.file("empty.htm"), content));
    EXPECT_EQ(content.GetSize(), 0);

    EXPECT_FALSE(manager.GetFileContent(directory.file("missing.htm"), content));
    EXPECT_FALSE(manager.GetFileContent(directory.path().string(), content));
    EXPECT_FALSE(manager.GetURLContent("page.htm", content)); // unknown location
}

} // namespace

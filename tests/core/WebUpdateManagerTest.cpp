/*
 * Tests CWebUpdateManager's checks of a document against its saved snapshot by the content,
 * modified time and size methods, and its keyword and automatic actions. A loopback HTTP server
 * serves pages the fixture can change, error answers, chunked bodies and bodies that stall,
 * trickle or break off. The tests run ExecuteWebUpdate on events built by the fixture, then read
 * the snapshot files under the web update download directory. Every test but the first starts from
 * an empty scoped data root, so no snapshot is there before its first run.
 */
#include "webupdate/WebUpdateManager.h"

#include "database/GlobalData.h"
#include "events/KVREventWebUpdate.h"
#include "settings/DirectoryCatalog.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"
#include "webupdate/InternetSession.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kvr::test::LoopbackHttpServer;

// Walks every defined result state, plus one value on each side of the range, through the three
// static helpers. Each case gives the text, whether the state is an error and whether it is a
// change.
TEST(ResultStateTest, TextsAndClassifications)
{
    // One expected row: the raw state number, its error and change classification, and its text.
    struct StateCase
    {
        int state;
        bool error;
        bool change;
        const char* text;
    };
    // States 1 to 3 are the only changes and 6 to 13 the only errors; 14 and -1 fall outside the
    // range, get the fallback text and count as neither.
    const StateCase cases[] = {
        {0, false, false, "No modification has been found."},
        {1, false, true,
         "The content of the document has changed since the last time this web update was executed."},
        {2, false, true,
         "The last modified time of the document has changed since the last time this web update was "
         "executed."},
        {3, false, true,
         "The size of the document has changed since the last time this web update was executed."},
        {4, false, false, "One or more keywords have been found in the document specified by the URL."},
        {5, false, false,
         "The Web Update Notices dialog is automatically open.  It is up to you to click the URL to open the "
         "website."},
        {6, true, false,
         "ERROR: URL specified could not be opened. The server might be down at this moment, the URL does "
         "not "
         "exist or the connexion could not be established with Internet."},
        {7, true, false, "ERROR: Cannot connect to the specified URL."},
        {8, true, false,
         "ERROR: The last modified time could not be obtained.  The method is probably not supported.  It is "
         "suggested that you change the Update Method to Document Content."},
        {9, true, false,
         "ERROR: The size could not be obtained.  The method is probably not supported. It is suggested that "
         "you "
         "change the Update Method to Document Content."},
        {10, true, false,
         "ERROR: The size of the file is to large to be donwloaded.  See the help for more details."},
        {11, true, false, "ERROR: The content saved to the local drive could not be read."},
        {12, true, false, "ERROR: The content could not be saved to the local drive."},
        {13, true, false, "ERROR: Not enought memory to complete the operation."},
        {14, false, false, "ERROR: Value not handled."},
        {-1, false, false, "ERROR: Value not handled."},
    };
    for (const StateCase& c : cases) {
        // Plain integers are cast so that values outside the enum's named states can be checked
        // too.
        const auto state = static_cast<KVR_WEBUPDATEMGR_RESULT_STATE>(c.state);
        // The streamed state number tells which row failed.
        EXPECT_EQ(CWebUpdateManager::GetResultString(state), c.text) << c.state;
        EXPECT_EQ(CWebUpdateManager::IsWUResultError(state), c.error) << c.state;
        EXPECT_EQ(CWebUpdateManager::IsWUResultChange(state), c.change) << c.state;
    }
}

// A web server with a page whose body the test can change, and a data root for the snapshots.
class WebUpdateManagerTest : public testing::Test
{
protected:
    static constexpr const char* PageLastModified = "Mon, 01 Mar 2004 17:05:09 GMT";

    // Each route is registered before Start, so every path is in place before any request arrives.
    void SetUp() override
    {
        // The page handler reads m_page under the mutex because the server thread serves it while
        // SetPage may change it from the test thread.
        m_server.server().Get("/page", [this](const httplib::Request&, httplib::Response& response) {
            const std::lock_guard lock(m_pageMutex);
            response.set_header("Last-Modified", PageLastModified);
            response.set_content(m_page, "text/html");
        });
        // The error answer carries a Last-Modified header and a body of its own, so the tests can
        // check that neither ends up in a snapshot.
        m_server.server().Get("/error", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_header("Last-Modified", "Sat, 01 Jan 2000 00:00:00 GMT");
            response.set_content("<h1>Internal error</h1>", "text/html");
        });
        // A chunked answer has no Content-Length, and this handler sets no Last-Modified, which
        // leaves the size and time methods nothing to read.
        m_server.server().Get("/chunked", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/html", [](std::size_t, httplib::DataSink& sink) {
                sink.write("<p>news</p>", 11);
                sink.done();
                return true;
            });
        });
        // The body is exactly DownloadLimit bytes, which is still accepted; /over-limit is one
        // byte more.
        m_server.server().Get("/limit", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(CWebUpdateManager::DownloadLimit, 'n'), "text/plain");
        });
        m_server.server().Get("/over-limit", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(CWebUpdateManager::DownloadLimit + 1, 'n'), "text/plain");
        });
        // While m_flakyStatus is 200 this serves m_page like /page; any other status serves an
        // error body with a different Last-Modified date.
        m_server.server().Get("/flaky", [this](const httplib::Request&, httplib::Response& response) {
            const std::lock_guard lock(m_pageMutex);
            const bool good = m_flakyStatus == 200;
            response.status = m_flakyStatus;
            response.set_header("Last-Modified", good ? PageLastModified : "Sat, 01 Jan 2000 00:00:00 GMT");
            response.set_content(good ? m_page : "<h1>Service unavailable, try again later</h1>",
                                 "text/html");
        });
        // These helpers make answers whose headers arrive but whose bodies are cut off, never
        // sent, or sent slowly: 100 bytes at 50 ms intervals.
        m_server.BreakOff("/broken-off", PageLastModified);
        m_server.Stall("/stalled");
        m_server.Trickle("/trickle", std::string(100, 'x'), std::chrono::milliseconds(50), PageLastModified);
        m_server.Start();
    }

    // Takes the mutex the page handlers take, so a request never sees the body half replaced.
    void SetPage(const std::string& page)
    {
        const std::lock_guard lock(m_pageMutex);
        m_page = page;
    }

    // Builds an event with the fields every test sets; the defaults check a web site by its
    // content.
    static CKVREventWebUpdate Event(const std::string& name, const std::string& url,
                                    WEBUPDATE_ACTION action = WEBUPDATE_ACTION::WEBSITEUPDATE,
                                    WEBUPDATE_UPDATEMETHOD method = WEBUPDATE_UPDATEMETHOD::CONTENT)
    {
        CKVREventWebUpdate event;
        event.SetName(name);
        event.SetURL(url);
        event.SetAction(action);
        event.SetUpdateMethod(method);
        return event;
    }

    // The directory name comes from GetDirNameFromWUName, so the test finds the same folder the
    // manager writes, even for names with characters a path cannot hold.
    static fs::path SnapshotDirectory(const std::string& name)
    {
        return fs::path(KVRDC_GetDirWebUpdateDownload()) / CWebUpdateManager::GetDirNameFromWUName(name);
    }
    // Each snapshot is the file Data.dat inside that event's directory.
    static fs::path Snapshot(const std::string& name) { return SnapshotDirectory(name) / "Data.dat"; }

    // Declared first so the data root exists before the manager is built and lasts until after it
    // is gone.
    const kvr::test::ScopedDataRoot m_root;
    const kvr::test::TemporaryDirectory m_files;
    LoopbackHttpServer m_server;
    std::mutex m_pageMutex;
    // Atomic because the server thread reads it while the test thread sets it between runs.
    std::atomic<int> m_flakyStatus = 200;
    // The link's query string and the HTML comment are both parts the content filter removes; the
    // saved snapshot is "<html><a href=\"\">news</a></html>", 32 bytes.
    std::string m_page = "<html><a href=\"/x?visit=1\">news</a><!-- counter 1 --></html>";
    // A single manager serves every run in a test, so snapshots written by one run are what the
    // next one compares with.
    const CWebUpdateManager m_manager;
};

// Reaches each state ExecuteWebUpdate can return, and checks that a snapshot directory exists only
// after a change or where the test put something in the way.
TEST_F(WebUpdateManagerTest, EveryReachableResultState)
{
    using enum WEBUPDATE_ACTION;
    using enum WEBUPDATE_UPDATEMETHOD;
    // A file-system object that is put where the manager expects to read or write its snapshot.
    enum class Obstacle
    {
        None,
        SnapshotIsADirectory,
        WebUpdateDirectoryIsAFile,
    };
    // A single run: the event's fields, whether to compare and save, and the expected state and
    // message; the optional members default to empty or no obstacle.
    struct ExecutionCase
    {
        std::string name;
        std::string url;
        WEBUPDATE_ACTION action;
        WEBUPDATE_UPDATEMETHOD method;
        bool compareAndSave;
        KVR_WEBUPDATEMGR_RESULT_STATE expected;
        std::string message = "";
        std::string expression = "";
        std::string secondaryUrl = "";
        Obstacle obstacle = Obstacle::None;
    };

    // RefusedUrl gives a loopback address on which nothing accepts the connection.
    const std::string refusedUrl = kvr::test::RefusedUrl("/page");
    const std::string localPage = m_files.file("page.htm");
    kvr::test::WriteFile(localPage, "<p>local news</p>");
    // Named but never written, so it stays missing.
    const std::string missingFile = m_files.file("missing.htm");

    // Each case has its own name and thus its own snapshot directory, so no case's snapshot feeds
    // another. Test runs (false) report no modification; keyword matching ignores case and reports
    // keywords as written ("NEWS" in "news"); only parts kept by the filter are searched ("visit",
    // "counter"); a non-empty secondary URL is checked in place of the primary one, whichever of
    // the two is usable; a missing local file gives CANNOTCONNECT for content but NOMODTIME or
    // NOSIZE for the header methods; and over the limit, keywords give CANNOTCONNECT while content
    // gives TOOLARGE.
    const ExecutionCase cases[] = {
        {"test run", m_server.Url("/page"), WEBSITEUPDATE, CONTENT, false, KVR_WURESULT_NOMODIFICATION},
        {"test run time", m_server.Url("/page"), WEBSITEUPDATE, MODIFIEDTIME, false,
         KVR_WURESULT_NOMODIFICATION},
        {"test run size", localPage, WEBSITEUPDATE, SIZE, false, KVR_WURESULT_NOMODIFICATION},
        {"content", m_server.Url("/page"), WEBSITEUPDATE, CONTENT, true, KVR_WURESULT_CONTENTCHANGED},
        {"error page", m_server.Url("/error"), WEBSITEUPDATE, CONTENT, true, KVR_WURESULT_CANNOTCONNECT},
        {"error page time", m_server.Url("/error"), WEBSITEUPDATE, MODIFIEDTIME, true,
         KVR_WURESULT_CANNOTCONNECT},
        {"error page size", m_server.Url("/error"), WEBSITEUPDATE, SIZE, true, KVR_WURESULT_CANNOTCONNECT},
        {"error page keywords", m_server.Url("/error"), KEYWORDS, CONTENT, true, KVR_WURESULT_CANNOTCONNECT,
         "", "error"},
        {"at the limit", m_server.Url("/limit"), WEBSITEUPDATE, CONTENT, true, KVR_WURESULT_CONTENTCHANGED},
        {"local content", localPage, WEBSITEUPDATE, CONTENT, true, KVR_WURESULT_CONTENTCHANGED},
        {"time", m_server.Url("/page"), WEBSITEUPDATE, MODIFIEDTIME, true, KVR_WURESULT_MODTIMECHANGED},
        {"local time", localPage, WEBSITEUPDATE, MODIFIEDTIME, true, KVR_WURESULT_MODTIMECHANGED},
        {"size", m_server.Url("/page"), WEBSITEUPDATE, SIZE, true, KVR_WURESULT_SIZECHANGED},
        {"local size", localPage, WEBSITEUPDATE, SIZE, true, KVR_WURESULT_SIZECHANGED},
        {"keywords", m_server.Url("/page"), KEYWORDS, CONTENT, true, KVR_WURESULT_KEYWORDSFOUND,
         "Keywords found: NEWS", "weather;NEWS"},
        {"keywords test run", localPage, KEYWORDS, CONTENT, false, KVR_WURESULT_KEYWORDSFOUND,
         "Keywords found: local", "local"},
        {"no keyword", m_server.Url("/page"), KEYWORDS, CONTENT, true, KVR_WURESULT_NOMODIFICATION, "",
         "weather"},
        {"filtered keyword", m_server.Url("/page"), KEYWORDS, CONTENT, true, KVR_WURESULT_NOMODIFICATION, "",
         "visit;counter"},
        {"automatic", "ftp://example.org/", AUTOMATIC, CONTENT, true, KVR_WURESULT_AUTOMATIC},
        {"ftp", "ftp://example.org/", WEBSITEUPDATE, CONTENT, true, KVR_WURESULT_UNKNOWNLOCATION},
        {"unc", "\\\\server\\share\\a.htm", KEYWORDS, CONTENT, true, KVR_WURESULT_UNKNOWNLOCATION, "", "a"},
        {"secondary wins", "ftp://example.org/", WEBSITEUPDATE, CONTENT, true, KVR_WURESULT_CONTENTCHANGED,
         "", "", m_server.Url("/page")},
        {"secondary only", m_server.Url("/page"), WEBSITEUPDATE, CONTENT, true, KVR_WURESULT_UNKNOWNLOCATION,
         "", "", "page.htm"},
        {"refused", refusedUrl, WEBSITEUPDATE, CONTENT, true, KVR_WURESULT_CANNOTCONNECT},
        {"no tls", "https://127.0.0.1:" + std::to_string(m_server.Port()) + "/page", WEBSITEUPDATE, CONTENT,
         true, KVR_WURESULT_CANNOTCONNECT},
        {"refused time", refusedUrl, WEBSITEUPDATE, MODIFIEDTIME, true, KVR_WURESULT_CANNOTCONNECT},
        {"local missing", missingFile, WEBSITEUPDATE, CONTENT, true, KVR_WURESULT_CANNOTCONNECT},
        {"local missing keywords", missingFile, KEYWORDS, CONTENT, true, KVR_WURESULT_CANNOTCONNECT, "", "a"},
        {"keywords over the limit", m_server.Url("/over-limit"), KEYWORDS, CONTENT, true,
         KVR_WURESULT_CANNOTCONNECT, "", "n"},
        {"no last-modified", m_server.Url("/chunked"), WEBSITEUPDATE, MODIFIEDTIME, true,
         KVR_WURESULT_NOMODTIME},
        {"local missing time", missingFile, WEBSITEUPDATE, MODIFIEDTIME, true, KVR_WURESULT_NOMODTIME},
        {"no content-length", m_server.Url("/chunked"), WEBSITEUPDATE, SIZE, true, KVR_WURESULT_NOSIZE},
        {"local missing size", missingFile, WEBSITEUPDATE, SIZE, true, KVR_WURESULT_NOSIZE},
        {"over the limit", m_server.Url("/over-limit"), WEBSITEUPDATE, CONTENT, true, KVR_WURESULT_TOOLARGE},
        {"unreadable snapshot", m_server.Url("/page"), WEBSITEUPDATE, CONTENT, true,
         KVR_WURESULT_SNAPSHOTREADFAILED, "", "", "", Obstacle::SnapshotIsADirectory},
        {"time without directory", m_server.Url("/page"), WEBSITEUPDATE, MODIFIEDTIME, true,
         KVR_WURESULT_SNAPSHOTREADFAILED, "", "", "", Obstacle::WebUpdateDirectoryIsAFile},
        {"content without directory", m_server.Url("/page"), WEBSITEUPDATE, CONTENT, true,
         KVR_WURESULT_SNAPSHOTSAVEFAILED, "", "", "", Obstacle::WebUpdateDirectoryIsAFile},
        {"time into a directory", m_server.Url("/page"), WEBSITEUPDATE, MODIFIEDTIME, true,
         KVR_WURESULT_SNAPSHOTSAVEFAILED, "", "", "", Obstacle::SnapshotIsADirectory},
    };
    for (const ExecutionCase& c : cases) {
        switch (c.obstacle) {
        case Obstacle::None:
            break;
        case Obstacle::SnapshotIsADirectory:
            // Makes Data.dat a directory, so it can be neither read as a file nor replaced by one.
            fs::create_directories(Snapshot(c.name));
            break;
        case Obstacle::WebUpdateDirectoryIsAFile:
            // A plain file stands where the event's snapshot directory would be, so nothing can be
            // created inside it.
            kvr::test::WriteFile(SnapshotDirectory(c.name), "in the way");
            break;
        }
        CKVREventWebUpdate event = Event(c.name, c.url, c.action, c.method);
        event.SetExpression(c.expression);
        // An empty secondary URL leaves the primary one in use.
        event.SetURLSecondary(c.secondaryUrl);
        // The last argument is compareAndSave; with false the run neither compares with nor writes
        // a snapshot.
        const KVR_WEBUPDATEMGR_RESULT result = m_manager.ExecuteWebUpdate(&event, c.compareAndSave);
        EXPECT_EQ(result.state, c.expected) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
        // An obstacle counts as existing on its own, since the test put it at that path.
        const bool snapshotExpected =
            CWebUpdateManager::IsWUResultChange(c.expected) || c.obstacle != Obstacle::None;
        EXPECT_EQ(fs::exists(SnapshotDirectory(c.name)), snapshotExpected) << c.name;
    }
}

// Follows a single event's snapshot through runs that change, leave or empty the page. The manager
// also keeps the snapshot that the last change replaced.
TEST_F(WebUpdateManagerTest, ContentSnapshotLifeCycle)
{
    // The name holds a colon and a question mark, so its directory name has to be derived from it.
    const CKVREventWebUpdate event = Event("Daily: news?", m_server.Url("/page"));
    // The snapshot the last change replaced, as kept beside the snapshot; empty when none is.
    const auto previous = [this, &event] {
        // GetPreviousFileContent returns false when there is no previous version; the lambda turns
        // that into an empty string.
        CKVRFileContent content;
        return m_manager.GetPreviousFileContent(&event, content)
                   ? std::string(content.GetData(), content.GetSize())
                   : std::string();
    };
    // The first run has no snapshot to compare with, so it reports a change and saves the filtered
    // page.
    ASSERT_EQ(m_manager.ExecuteWebUpdate(&event, true).state, KVR_WURESULT_CONTENTCHANGED);
    EXPECT_EQ(kvr::test::ReadFile(Snapshot("Daily: news?")), "<html><a href=\"\">news</a></html>");
    // The derived directory name holds neither the colon nor the question mark of the event name.
    EXPECT_TRUE(
        fs::exists(fs::path(KVRDC_GetDirWebUpdateDownload()) / "Dailykvrc03 newskvrc05" / "Data.dat"));
    EXPECT_EQ(previous(), ""); // the first version has none before it

    // Only filtered parts change: nothing to report, the snapshot stays.
    SetPage("<html><a href=\"/x?visit=2\">news</a><!-- counter 2 --></html>");
    // The new page differs from the snapshot only in the query string and the comment, which the
    // filter drops.
    EXPECT_EQ(m_manager.ExecuteWebUpdate(&event, true).state, KVR_WURESULT_NOMODIFICATION);
    EXPECT_EQ(kvr::test::ReadFile(Snapshot("Daily: news?")), "<html><a href=\"\">news</a></html>");

    // A test run neither compares nor saves.
    SetPage("<html>more news</html>");
    // The page really changed, but with compareAndSave false the run reports no modification and
    // the snapshot is untouched.
    EXPECT_EQ(m_manager.ExecuteWebUpdate(&event, false).state, KVR_WURESULT_NOMODIFICATION);
    EXPECT_EQ(kvr::test::ReadFile(Snapshot("Daily: news?")), "<html><a href=\"\">news</a></html>");

    // The same page with compareAndSave true is now a change, and the previous snapshot becomes
    // the filtered first version.
    EXPECT_EQ(m_manager.ExecuteWebUpdate(&event, true).state, KVR_WURESULT_CONTENTCHANGED);
    EXPECT_EQ(kvr::test::ReadFile(Snapshot("Daily: news?")), "<html>more news</html>");
    EXPECT_EQ(previous(), "<html><a href=\"\">news</a></html>");

    CKVRFileContent saved;
    ASSERT_TRUE(m_manager.GetSavedFileContent(&event, saved));
    EXPECT_EQ(std::string(saved.GetData(), saved.GetSize()), "<html>more news</html>");

    // Back to an empty page: a change, saved as an empty snapshot.
    SetPage("");
    // An empty page after a non-empty one is a change, and the snapshot is kept as a zero-byte
    // file rather than removed.
    EXPECT_EQ(m_manager.ExecuteWebUpdate(&event, true).state, KVR_WURESULT_CONTENTCHANGED);
    EXPECT_EQ(fs::file_size(Snapshot("Daily: news?")), 0U);
    // The empty page now matches the empty snapshot; since nothing changed, the previous version
    // stays what the last change replaced.
    EXPECT_EQ(m_manager.ExecuteWebUpdate(&event, true).state, KVR_WURESULT_NOMODIFICATION);
    EXPECT_EQ(previous(), "<html>more news</html>");
    // From nothing to a page: nothing was there before it.
    SetPage("<html>news again</html>");
    // The snapshot this change replaced was empty, so no previous content is returned.
    EXPECT_EQ(m_manager.ExecuteWebUpdate(&event, true).state, KVR_WURESULT_CONTENTCHANGED);
    EXPECT_EQ(previous(), "");
}

// With no snapshot yet, an empty document compares equal to having none, so it is not reported as
// a change and no directory is made.
TEST_F(WebUpdateManagerTest, EmptyDocumentEqualsAMissingSnapshot)
{
    SetPage("");
    const CKVREventWebUpdate event = Event("empty", m_server.Url("/page"));
    EXPECT_EQ(m_manager.ExecuteWebUpdate(&event, true).state, KVR_WURESULT_NOMODIFICATION);
    EXPECT_FALSE(fs::exists(SnapshotDirectory("empty")));
}

// Local files are checked by the file system's modification time and size. The time zone is fixed
// so the saved local time can be predicted.
TEST_F(WebUpdateManagerTest, TimeAndSizeSnapshotsOfALocalFile)
{
    const kvr::test::ScopedTimeZone zone("Europe/Paris");
    const std::string page = m_files.file("page.htm");
    kvr::test::WriteFile(page, "12345");
    // Sets the file's modification time to a fixed instant so the saved text can be exact.
    fs::last_write_time(page, fs::file_time_type::clock::from_sys(std::chrono::sys_seconds{
                                  std::chrono::seconds{1078160709}})); // 2004-03-01 17:05:09 UTC

    const CKVREventWebUpdate time =
        Event("time", page, WEBUPDATE_ACTION::WEBSITEUPDATE, WEBUPDATE_UPDATEMETHOD::MODIFIEDTIME);
    EXPECT_EQ(m_manager.ExecuteWebUpdate(&time, true).state, KVR_WURESULT_MODTIMECHANGED);
    // The time is saved as local calendar time, in the form year/month/day-hour:minute:second:
    // 17:05:09 UTC is 18:05:09 in Paris in winter.
    EXPECT_EQ(kvr::test::ReadFile(Snapshot("time")), "2004/03/01-18:05:09");
    EXPECT_EQ(m_manager.ExecuteWebUpdate(&time, true).state, KVR_WURESULT_NOMODIFICATION);
    // Two hundred days later, 17 September, falls in summer time, two hours ahead of UTC, hence
    // 19:05:09.
    fs::last_write_time(page, fs::last_write_time(page) + std::chrono::hours(24 * 200));
    EXPECT_EQ(m_manager.ExecuteWebUpdate(&time, true).state, KVR_WURESULT_MODTIMECHANGED);
    EXPECT_EQ(kvr::test::ReadFile(Snapshot("time")), "2004/09/17-19:05:09");

    const CKVREventWebUpdate size =
        Event("size", page, WEBUPDATE_ACTION::WEBSITEUPDATE, WEBUPDATE_UPDATEMETHOD::SIZE);
    EXPECT_EQ(m_manager.ExecuteWebUpdate(&size, true).state, KVR_WURESULT_SIZECHANGED);
    // The size is saved as its decimal text: "12345" is 5 bytes.
    EXPECT_EQ(kvr::test::ReadFile(Snapshot("size")), "5");
    EXPECT_EQ(m_manager.ExecuteWebUpdate(&size, true).state, KVR_WURESULT_NOMODIFICATION);
    kvr::test::WriteFile(page, "123456789012");
    EXPECT_EQ(m_manager.ExecuteWebUpdate(&size, true).state, KVR_WURESULT_SIZECHANGED);
    // The 12-byte file is saved as "12".
    EXPECT_EQ(kvr::test::ReadFile(Snapshot("size")), "12");

    // Only the first 255 bytes of a saved text count.
    kvr::test::WriteFile(Snapshot("size"), "12" + std::string(1, '\0') + "trailing");
    // The NUL ends the saved text, so the stored value still reads as 12 and matches the file.
    EXPECT_EQ(m_manager.ExecuteWebUpdate(&size, true).state, KVR_WURESULT_NOMODIFICATION);
}

// For HTTP pages the time comes from the Last-Modified header and the size from Content-Length.
TEST_F(WebUpdateManagerTest, TimeAndSizeFromTheResponseHeaders)
{
    // The header's calendar fields are saved as they stand, whatever the time zone.
    const kvr::test::ScopedTimeZone zone("America/New_York");
    const CKVREventWebUpdate time = Event("time", m_server.Url("/page"), WEBUPDATE_ACTION::WEBSITEUPDATE,
                                          WEBUPDATE_UPDATEMETHOD::MODIFIEDTIME);
    EXPECT_EQ(m_manager.ExecuteWebUpdate(&time, true).state, KVR_WURESULT_MODTIMECHANGED);
    // Matches the header's 17:05:09 GMT although New York is hours behind, so no zone conversion
    // is applied.
    EXPECT_EQ(kvr::test::ReadFile(Snapshot("time")), "2004/03/01-17:05:09");
    EXPECT_EQ(m_manager.ExecuteWebUpdate(&time, true).state, KVR_WURESULT_NOMODIFICATION);

    const CKVREventWebUpdate size =
        Event("size", m_server.Url("/page"), WEBUPDATE_ACTION::WEBSITEUPDATE, WEBUPDATE_UPDATEMETHOD::SIZE);
    EXPECT_EQ(m_manager.ExecuteWebUpdate(&size, true).state, KVR_WURESULT_SIZECHANGED);
    // The size is the unfiltered body length as the server sends it, not the 32 bytes a content
    // snapshot would hold.
    EXPECT_EQ(kvr::test::ReadFile(Snapshot("size")), std::to_string(m_page.size()));
}

// A server that fails for a while answers with an error page: an error to report, after which
// the good snapshot is still there to compare with, so the recovery is no change either.
TEST_F(WebUpdateManagerTest, ErrorAnswerKeepsTheSnapshot)
{
    // Runs the same scenario for each method, each under its own event name.
    for (const auto method : {WEBUPDATE_UPDATEMETHOD::CONTENT, WEBUPDATE_UPDATEMETHOD::MODIFIEDTIME,
                              WEBUPDATE_UPDATEMETHOD::SIZE}) {
        // Uses the method's enum value to give each method a distinct event and snapshot name.
        const std::string name = "flaky " + std::to_string(static_cast<int>(method));
        const CKVREventWebUpdate event =
            Event(name, m_server.Url("/flaky"), WEBUPDATE_ACTION::WEBSITEUPDATE, method);
        m_flakyStatus = 200;
        // The first good answer is a change for any method, because there is no snapshot yet.
        ASSERT_TRUE(CWebUpdateManager::IsWUResultChange(m_manager.ExecuteWebUpdate(&event, true).state))
            << name;
        const std::string snapshot = kvr::test::ReadFile(Snapshot(name));
        // Each status gives an error page whose date and body differ from the good answer; each
        // one must leave the saved snapshot byte for byte as it was.
        for (const int errorStatus : {500, 503, 404}) {
            m_flakyStatus = errorStatus;
            EXPECT_EQ(m_manager.ExecuteWebUpdate(&event, true).state, KVR_WURESULT_CANNOTCONNECT)
                << name << ", status " << errorStatus;
            EXPECT_EQ(kvr::test::ReadFile(Snapshot(name)), snapshot) << name << ", status " << errorStatus;
        }
        m_flakyStatus = 200;
        // The good page matches the kept snapshot, so getting the server back is not reported as a
        // change.
        EXPECT_EQ(m_manager.ExecuteWebUpdate(&event, true).state, KVR_WURESULT_NOMODIFICATION) << name;
    }
}

// The time and size methods read only the headers: what happens to the body afterwards is no
// concern of theirs, while the content and keyword methods, which need it whole, fail.
TEST_F(WebUpdateManagerTest, HeaderMethodsNeedOnlyCompleteHeaders)
{
    using enum WEBUPDATE_ACTION;
    using enum WEBUPDATE_UPDATEMETHOD;
    using namespace std::chrono_literals;
    // The path of the answer to fetch, the method, the expected state, and the expected snapshot
    // text, or null when no snapshot may be made.
    struct BodyCase
    {
        const char* path;
        WEBUPDATE_ACTION action;
        WEBUPDATE_UPDATEMETHOD method;
        KVR_WEBUPDATEMGR_RESULT_STATE expected;
        const char* snapshot;
    };
    // The size from /broken-off is the 100 its header announces, though the body is cut; the
    // trickled body outlasts the 500 ms limit, so only the size method still succeeds on it.
    const BodyCase cases[] = {
        {"/broken-off", WEBSITEUPDATE, MODIFIEDTIME, KVR_WURESULT_MODTIMECHANGED, "2004/03/01-17:05:09"},
        {"/broken-off", WEBSITEUPDATE, SIZE, KVR_WURESULT_SIZECHANGED, "100"},
        {"/broken-off", WEBSITEUPDATE, CONTENT, KVR_WURESULT_CANNOTCONNECT, nullptr},
        {"/broken-off", KEYWORDS, CONTENT, KVR_WURESULT_CANNOTCONNECT, nullptr},
        {"/trickle", WEBSITEUPDATE, SIZE, KVR_WURESULT_SIZECHANGED, "100"},
        {"/trickle", WEBSITEUPDATE, CONTENT, KVR_WURESULT_CANNOTCONNECT, nullptr},
    };
    // A separate manager so its transfer limits apply to these runs and not to the fixture's
    // m_manager.
    CWebUpdateManager manager;
    // The 60 s limit is far longer than the roughly 5 seconds the trickle takes, so it is the 500
    // ms limit that ends the trickled body.
    manager.SetTransferLimits({5s, 60s, 500ms});
    int index = 0;
    for (const BodyCase& c : cases) {
        const std::string name = "body " + std::to_string(++index);
        CKVREventWebUpdate event = Event(name, m_server.Url(c.path), c.action, c.method);
        // Gives the keyword case a word to look for; the other cases ignore it.
        event.SetExpression("x");
        EXPECT_EQ(manager.ExecuteWebUpdate(&event, true).state, c.expected) << c.path << ' ' << name;
        // A failed body must not create a snapshot directory.
        if (c.snapshot != nullptr)
            EXPECT_EQ(kvr::test::ReadFile(Snapshot(name)), c.snapshot) << c.path << ' ' << name;
        else
            EXPECT_FALSE(fs::exists(SnapshotDirectory(name))) << c.path << ' ' << name;
    }
}

// Six threads run at once on the global manager, each with its own event name, so the test checks
// that runs sharing it do not mix their results or snapshots.
TEST_F(WebUpdateManagerTest, SeveralExecutionsRunAtOnceOnTheSharedManager)
{
    constexpr int executions = 6;
    // Sized before any thread starts, so each thread writes its own slot and the vector is never
    // resized.
    std::vector<KVR_WEBUPDATEMGR_RESULT_STATE> states(executions);
    std::vector<std::thread> workers;
    for (int i = 0; i < executions; ++i) {
        workers.emplace_back([this, i, &states] {
            const CKVREventWebUpdate event = Event(
                "worker " + std::to_string(i), i % 2 == 0 ? m_server.Url("/page") : m_server.Url("/limit"));
            states[static_cast<std::size_t>(i)] =
                GetGlobalData()->webUpdateManager.ExecuteWebUpdate(&event, true).state;
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    for (int i = 0; i < executions; ++i) {
        EXPECT_EQ(states[static_cast<std::size_t>(i)], KVR_WURESULT_CONTENTCHANGED) << i;
        // Even snapshots hold the 32-byte filtered page; odd ones hold the whole
        // DownloadLimit-byte body, since plain text has nothing to filter.
        EXPECT_EQ(fs::file_size(Snapshot("worker " + std::to_string(i))),
                  i % 2 == 0 ? 32U : static_cast<std::uintmax_t>(CWebUpdateManager::DownloadLimit));
    }
}

// A run given the caller's session can be ended from another thread by cancelling that session.
TEST_F(WebUpdateManagerTest, AnExecutionOnTheCallersSessionEndsWhenTheSessionIsCancelled)
{
    const CKVREventWebUpdate event = Event("stalled", m_server.Url("/stalled"));
    // Created by the test and passed to ExecuteWebUpdate, so the main thread keeps a handle it can
    // cancel.
    TWLEXT_INTERNET_SESSION session;
    KVR_WEBUPDATEMGR_RESULT result;
    std::thread worker(
        [&] { result = GetGlobalData()->webUpdateManager.ExecuteWebUpdate(&event, true, session); });
    // Waits until the server holds the request, so the cancel lands on a transfer under way and
    // not before it starts.
    ASSERT_TRUE(m_server.WaitForStalledRequest(std::chrono::seconds(5)));

    const auto cancelledAt = std::chrono::steady_clock::now();
    session.session.Cancel();
    worker.join();

    // The cancel must end the run well before any transfer time limit would.
    EXPECT_LT(std::chrono::steady_clock::now() - cancelledAt, std::chrono::seconds(3));
    EXPECT_EQ(result.state, KVR_WURESULT_CANNOTCONNECT);
    // A cancelled run leaves no snapshot behind.
    EXPECT_FALSE(fs::exists(SnapshotDirectory("stalled")));
}

} // namespace

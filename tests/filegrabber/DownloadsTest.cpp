// Downloads of the file grabber against a loopback server: the names files are saved under, the
// reservation of a free name, one download into its file, the pool of workers, and reading a page.

#include "DownloadFile.h"
#include "DownloadName.h"
#include "DownloadPool.h"
#include "FileDownload.h"
#include "LoopbackFtpServer.h"
#include "PageFetcher.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"
#include "webupdate/InternetSession.h"

#include <condition_variable>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <thread>

using namespace kvr::filegrabber;
using namespace std::chrono_literals;

namespace {

// The server routes are sized at exactly this or one byte over, so a limit of this value separates
// completing from failing.
constexpr std::int64_t OneMegabyte = 1024 * 1024;

// Sorted so that comparisons against expected vectors do not depend on the order of directory
// iteration. Not recursive, so only entries directly in the directory are listed.
std::vector<std::string> FileNames(const std::filesystem::path& directory)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

// Per the table, a query stays in the name with '?' turned into '_', but a '/' inside the query
// makes its tail the last segment. Fragments are dropped. Control characters vanish, while CR, LF,
// ':' and '\\' each become '_'. An empty, "." or ".." segment falls back to "download".
TEST(DownloadsTest, FilesAreNamedAfterTheUrlsLastSegment)
{
    const std::pair<std::string, std::string> cases[] = {
        {"http://h/dir/a.zip", "a.zip"},
        {"http://h/x.php?id=3", "x.php_id=3"},
        {"http://h/f.zip?p=a/b", "b"},
        {"http://h/doc.pdf#page=2", "doc.pdf"},
        {"http://h/a\x01\x7F"
         "b\tc.zip",
         "abc.zip"},
        {"http://h/a\r\nb:c\\d", "a__b_c_d"},
        {"http://h/dir/", "download"},
        {"http://h/dir/..", "download"},
        {"http://h/.", "download"},
    };
    for (const auto& [url, name] : cases)
        EXPECT_EQ(DownloadFileName(url), name) << url;

    // A 300-character segment is cut to at most 240 characters, keeping its tail so that the
    // extension survives.
    const std::string longName = DownloadFileName("http://h/" + std::string(300, 'x') + ".zip");
    EXPECT_LE(longName.size(), 240U);
    EXPECT_TRUE(longName.ends_with("x.zip"));

    // The number goes before the extension and replaces an existing "(n)" rather than stacking, so
    // "a(1).zip" with 2 gives "a(2).zip". A name without a dot gets the bare number appended.
    EXPECT_EQ(NumberedFileName("a.zip", 1), "a(1).zip");
    EXPECT_EQ(NumberedFileName("a(1).zip", 2), "a(2).zip");
    EXPECT_EQ(NumberedFileName("README", 3), "README3");
}

TEST(DownloadsTest, AFreeNameIsReservedWhateverItsLetterCase)
{
    const kvr::test::TemporaryDirectory directory;
    // An existing "A.ZIP" blocks "a.zip" under a case-insensitive comparison, so the first
    // reservation is pushed to "a(1).zip" even where the file system tells case apart.
    kvr::test::WriteFile(directory.path() / "A.ZIP", "old");
    std::unique_ptr<CDownloadFile> first = CDownloadFile::Reserve(directory.path(), "a.zip");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPath().filename(), "a(1).zip");
    // The first reservation still holds "a(1).zip", so the second moves on to "a(2).zip".
    std::unique_ptr<CDownloadFile> second = CDownloadFile::Reserve(directory.path(), "a.zip");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetPath().filename(), "a(2).zip");

    // A finished file stays; an unfinished one goes.
    ASSERT_TRUE(first->Write("new", 3));
    ASSERT_TRUE(first->Finish());
    // Destroying the reservations decides what stays: the finished first one is kept and the
    // unfinished second one is deleted.
    first.reset();
    second.reset();
    EXPECT_EQ(FileNames(directory.path()), (std::vector<std::string>{"A.ZIP", "a(1).zip"}));
    EXPECT_EQ(kvr::test::ReadFile(directory.path() / "a(1).zip"), "new");

    // Missing folders are made; a folder that cannot be made gives nothing.
    EXPECT_NE(CDownloadFile::Reserve(directory.path() / "new" / "deeper", "a.zip"), nullptr);
    // A regular file stands where a folder is needed, so the folder cannot be made and Reserve
    // returns null.
    EXPECT_EQ(CDownloadFile::Reserve(directory.path() / "A.ZIP" / "sub", "a.zip"), nullptr);
}

TEST(DownloadsTest, ConcurrentReservationsNeverShareAName)
{
    const kvr::test::TemporaryDirectory directory;
    // Twelve threads reserve the same name at once; the set must end with twelve distinct paths,
    // so no two reservations may receive the same file.
    constexpr int downloads = 12;
    std::vector<std::future<std::unique_ptr<CDownloadFile>>> reservations;
    for (int download = 0; download < downloads; ++download)
        reservations.push_back(std::async(std::launch::async,
                                          [&] { return CDownloadFile::Reserve(directory.path(), "a.zip"); }));
    std::set<std::filesystem::path> paths;
    std::vector<std::unique_ptr<CDownloadFile>> files;
    for (auto& reservation : reservations) {
        // get blocks until that thread's reservation returns. Every file is kept open in files
        // until the test ends, so no name is freed and reused early.
        files.push_back(reservation.get());
        ASSERT_NE(files.back(), nullptr);
        paths.insert(files.back()->GetPath());
    }
    EXPECT_EQ(paths.size(), static_cast<std::size_t>(downloads));
}

TEST(DownloadsTest, AFileThatCannotBeWrittenIsRemoved)
{
    const kvr::test::TemporaryDirectory directory;
    std::unique_ptr<CDownloadFile> file = CDownloadFile::Reserve(directory.path(), "big.bin");
    ASSERT_NE(file, nullptr);
    {
        // Caps file size at 1000 bytes for this scope, so the first 4096-byte write or the Finish
        // is expected to fail as on a full disk.
        const kvr::test::ScopedFileSizeLimit fullDisk(1000);
        const std::string block(4096, 'x');
        const bool written = file->Write(block.data(), block.size()) &&
                             file->Write(block.data(), block.size()) && file->Finish();
        EXPECT_FALSE(written);
    }
    // Dropping the file after the failed write must remove it, leaving the directory empty.
    file.reset();
    EXPECT_TRUE(FileNames(directory.path()).empty());
}

class DownloadServerTest : public testing::Test
{
protected:
    // Routes are registered before Start: a body exactly at the limit, one a byte over, a chunked
    // one of unknown length, a small page with two links, an oversized page, a route that breaks
    // off and one that stalls.
    DownloadServerTest()
    {
        m_server.server().Get("/exact.bin", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(OneMegabyte, 'e'), "application/octet-stream");
        });
        m_server.server().Get("/over.bin", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(OneMegabyte + 1, 'o'), "application/octet-stream");
        });
        // A body of unknown length: sent in chunks, without Content-Length.
        m_server.server().Get("/chunked.bin", [](const httplib::Request&, httplib::Response& response) {
            // The provider receives the offset already sent and writes 65,537-byte blocks until
            // 1,048,577 bytes are out, then signals done.
            response.set_chunked_content_provider(
                "application/octet-stream", [](std::size_t offset, httplib::DataSink& sink) {
                    if (offset >= OneMegabyte + 1) {
                        sink.done();
                        return true;
                    }
                    const std::string block(64 * 1024 + 1, 'c');
                    // At offset 983,055 only 65,522 bytes remain, so the sixteenth and last block
                    // is shortened to that.
                    const std::size_t size = std::min<std::size_t>(block.size(), OneMegabyte + 1 - offset);
                    return sink.write(block.data(), size);
                });
        });
        m_server.server().Get("/page.html", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"(<a href="a.zip">a</a> <img src="/img/b.png">)", "text/html");
        });
        m_server.server().Get("/large.html", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(OneMegabyte + 1, ' '), "text/html");
        });
        m_server.BreakOff("/broken.bin", "Mon, 01 Mar 2004 16:05:09 GMT");
        m_server.Stall("/stall");
        // Start comes after every route is registered.
        m_server.Start();
    }

    // Runs one download to its end with a fresh session and no delay. Every report passed to the
    // callback must say Downloading, so the outcome is known only from the returned status.
    DownloadStatus Download(const std::string& url, std::int64_t limit,
                            std::vector<DownloadProgress>* progress = nullptr)
    {
        CKVRInternetSession session;
        // A limit of 0 means no limit, as the cases table shows.
        return RunDownload({url, m_folder.path(), limit}, session, 0ms,
                           [&](DownloadStatus status, const DownloadProgress& report) {
                               EXPECT_EQ(status, DownloadStatus::Downloading);
                               if (progress != nullptr)
                                   progress->push_back(report);
                           });
    }

    kvr::test::LoopbackHttpServer m_server;
    kvr::test::TemporaryDirectory m_folder;
};

struct DownloadCase
{
    const char* route;
    std::int64_t limit;
    DownloadStatus expected;
    std::int64_t size; // of the file left, -1 for none
};

TEST_F(DownloadServerTest, DownloadsCompleteOrFailWithoutLeavingAFileBehind)
{
    // A body equal to the limit completes, and one byte over fails whether its length is announced
    // or sent in chunks. A limit of 0 lets either through.
    const DownloadCase cases[] = {
        {"/exact.bin", OneMegabyte, DownloadStatus::Completed, OneMegabyte},
        {"/over.bin", OneMegabyte, DownloadStatus::Failed, -1},
        {"/over.bin", 0, DownloadStatus::Completed, OneMegabyte + 1},
        {"/chunked.bin", OneMegabyte, DownloadStatus::Failed, -1},
        {"/chunked.bin", 0, DownloadStatus::Completed, OneMegabyte + 1},
        {"/missing.bin", 0, DownloadStatus::Failed, -1},
        {"/broken.bin", 0, DownloadStatus::Failed, -1},
    };
    for (const DownloadCase& test : cases) {
        SCOPED_TRACE(std::string(test.route) + " limit " + std::to_string(test.limit));
        // Each case starts with the folder gone, so the download must recreate it and any file
        // found is this case's alone.
        std::filesystem::remove_all(m_folder.path());
        EXPECT_EQ(Download(m_server.Url(test.route), test.limit), test.expected);
        const std::vector<std::string> files = FileNames(m_folder.path());
        if (test.size < 0) {
            EXPECT_TRUE(files.empty());
        } else {
            ASSERT_EQ(files.size(), 1U);
            EXPECT_EQ(std::filesystem::file_size(m_folder.path() / files.front()),
                      static_cast<std::uintmax_t>(test.size));
        }
    }
    // A refused connection fails too and leaves nothing behind.
    EXPECT_EQ(Download(kvr::test::RefusedUrl("/a.zip"), 0), DownloadStatus::Failed);
    EXPECT_TRUE(FileNames(m_folder.path()).empty());
}

TEST_F(DownloadServerTest, ProgressIsReportedUpToTheWholeBody)
{
    std::vector<DownloadProgress> progress;
    ASSERT_EQ(Download(m_server.Url("/exact.bin"), 0, &progress), DownloadStatus::Completed);
    // At least two reports are needed: the starting one and the final one.
    ASSERT_GE(progress.size(), 2U);
    // First "Downloading" with nothing received, last the whole body of the announced size.
    EXPECT_EQ(progress.front().received, 0);
    EXPECT_EQ(progress.back().received, OneMegabyte);
    EXPECT_EQ(progress.back().total, OneMegabyte);
}

TEST(DownloadsFtpTest, FtpFilesDownloadLikeWebFiles)
{
    const std::string body(20000, 'z');
    // Serves a single 20,000-byte file at /pub/a.zip.
    const kvr::test::LoopbackFtpServer server({{"/pub/a.zip", body}});
    const kvr::test::TemporaryDirectory folder;
    std::vector<DownloadProgress> progress;
    const auto download = [&](const std::string& url, bool ftpAllowed) {
        CKVRInternetSession session;
        session.SetFtpAllowed(ftpAllowed);
        return RunDownload({url, folder.path(), 0}, session, 0ms,
                           [&](DownloadStatus, const DownloadProgress& report) { progress.push_back(report); });
    };

    EXPECT_EQ(download(server.Url("/pub/a.zip"), true), DownloadStatus::Completed);
    EXPECT_EQ(kvr::test::ReadFile(folder.path() / "a.zip"), body);
    // FTP downloads report the total size just as web downloads do.
    EXPECT_EQ(progress.back().total, 20000);

    EXPECT_EQ(download(server.Url("/pub/missing.zip"), true), DownloadStatus::Failed);
    // The web update engine's sessions speak no ftp.
    EXPECT_EQ(download(server.Url("/pub/a.zip"), false), DownloadStatus::Failed);
    // Only the first, successful download left a file.
    EXPECT_EQ(FileNames(folder.path()), std::vector<std::string>{"a.zip"});
}

// The reports of a pool, as the window would receive them.
class ReportLog
{
public:
    // Notifies while still holding the lock, so a waiter wakes to find the report already
    // appended.
    void Add(const FileDownloadReport& report)
    {
        const std::lock_guard lock(m_mutex);
        m_reports.push_back(report);
        m_changed.notify_all();
    }
    // Waits until count reports of that status arrived; false when they did not within 20 s.
    bool WaitFor(DownloadStatus status, std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        // Count runs inside the predicate while m_mutex is held; it does not lock on its own.
        return m_changed.wait_for(lock, 20s, [&] { return Count(status) >= count; });
    }
    // Takes no lock, so call it only with m_mutex held, as WaitFor's predicate does.
    std::size_t Count(DownloadStatus status) const
    {
        return static_cast<std::size_t>(std::ranges::count_if(
            m_reports, [&](const FileDownloadReport& report) { return report.status == status; }));
    }
    std::size_t Size()
    {
        const std::lock_guard lock(m_mutex);
        return m_reports.size();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<FileDownloadReport> m_reports;
};

TEST_F(DownloadServerTest, CancelledDownloadsStopAndTheStoppedPoolReportsNoMore)
{
    ReportLog log;
    DownloadPoolSettings settings;
    // With a single slot, the second download waits in the queue behind the stalled one.
    settings.slotCount = 1;
    CDownloadPool pool(settings, [&](const FileDownloadReport& report) { log.Add(report); });
    pool.Start({m_server.Url("/stall"), m_folder.path(), 0});
    pool.Start({m_server.Url("/exact.bin"), m_folder.path(), 0});
    // Once the server holds the stalled request, the first download is known to be running and the
    // second to be waiting.
    ASSERT_TRUE(m_server.WaitForStalledRequest(20s));
    EXPECT_TRUE(pool.IsBusy());

    // The waiting download is dropped, the running one stopped; neither leaves a file.
    pool.Cancel(m_server.Url("/exact.bin"));
    pool.Cancel(m_server.Url("/stall"));
    // Both cancelled downloads report Cancelled, so two such reports are awaited.
    ASSERT_TRUE(log.WaitFor(DownloadStatus::Cancelled, 2));
    EXPECT_FALSE(pool.IsBusy());
    EXPECT_TRUE(FileNames(m_folder.path()).empty());

    pool.Start({m_server.Url("/stall"), m_folder.path(), 0});
    // The count covers the whole log, earlier downloads included, so the wait ends once the new
    // stalled download has reported too.
    ASSERT_TRUE(log.WaitFor(DownloadStatus::Downloading, 2));
    const std::size_t reports = log.Size();
    pool.Stop();
    // An unchanged log size means Stop sends no further report, not even Cancelled, for the
    // download it ended.
    EXPECT_EQ(log.Size(), reports);
    EXPECT_TRUE(FileNames(m_folder.path()).empty());
    pool.Start({m_server.Url("/exact.bin"), m_folder.path(), 0});
    // A Start after Stop is accepted but runs nothing, so the pool stays idle.
    EXPECT_FALSE(pool.IsBusy());
}

// Reads a page and waits for the outcome.
std::unique_ptr<PageFetchOutcome> ReadPage(const std::string& url)
{
    // The callback may run on another thread. The promise carries its result back, and get blocks
    // until it has run.
    std::promise<std::unique_ptr<PageFetchOutcome>> outcome;
    const CPageFetcher fetcher(
        url, [&](std::unique_ptr<PageFetchOutcome> result) { outcome.set_value(std::move(result)); });
    return outcome.get_future().get();
}

TEST_F(DownloadServerTest, APageReadListsItsLinksOrSaysWhyNot)
{
    const std::unique_ptr<PageFetchOutcome> page = ReadPage(m_server.Url("/page.html"));
    EXPECT_EQ(page->result, PageFetchResult::Read);
    // Both links are resolved against the page's address, the anchor listed before the image.
    EXPECT_EQ(page->urls, (std::vector<std::string>{m_server.Url("/a.zip"), m_server.Url("/img/b.png")}));

    EXPECT_EQ(ReadPage(m_server.Url("/large.html"))->result, PageFetchResult::TooLarge);
    EXPECT_EQ(ReadPage(m_server.Url("/missing.html"))->result, PageFetchResult::CannotOpen);
    EXPECT_EQ(ReadPage(kvr::test::RefusedUrl("/page.html"))->result, PageFetchResult::CannotOpen);
    // A malformed address is reported as CannotOpen, like a missing page or a refused connection.
    EXPECT_EQ(ReadPage("http://[not an address")->result, PageFetchResult::CannotOpen);
    EXPECT_EQ(ReadPage(m_server.Url("/broken.bin"))->result, PageFetchResult::Unreadable);

    std::promise<std::unique_ptr<PageFetchOutcome>> stalled;
    CPageFetcher fetcher(m_server.Url("/stall"), [&](std::unique_ptr<PageFetchOutcome> result) {
        stalled.set_value(std::move(result));
    });
    ASSERT_TRUE(m_server.WaitForStalledRequest(20s));
    // Cancelling a stalled read still calls the callback, with Cancelled as its result.
    fetcher.Cancel();
    EXPECT_EQ(stalled.get_future().get()->result, PageFetchResult::Cancelled);
}

} // namespace

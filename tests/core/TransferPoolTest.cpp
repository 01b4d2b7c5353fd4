/*
 * Tests CKVRTransferPool, which runs libcurl easy handles for calling threads while bounding how
 * many transfers run overall and per host. Each caller blocks in Perform with its handle and a
 * cancel flag, and the result is the transfer's CURLcode. HeldRequests keeps server replies open
 * until Release and records the most requests open at once, in total and per server. The tests
 * cover queueing beyond the limits, cancelling a queued transfer, reusing one connection across
 * handles, and aborting running transfers when the pool is destroyed.
 */
#include "webupdate/TransferPool.h"

#include "support/HeldRequests.h"
#include "support/LoopbackHttpServer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using kvr::test::HeldRequests;
using kvr::test::LoopbackHttpServer;

/// An easy handle that fetches url and throws the body away.
struct Fetch
{
    explicit Fetch(const std::string& url) : curl(curl_easy_init())
    {
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        // NOSIGNAL keeps libcurl from using signals for its timeouts, which matters when several
        // threads run transfers; the write callback claims every byte, so the body is dropped
        // without an error.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(
            curl, CURLOPT_WRITEFUNCTION,
            +[](char*, std::size_t size, std::size_t count, void*) { return size * count; });
    }
    ~Fetch() { curl_easy_cleanup(curl); }
    Fetch(const Fetch&) = delete;
    Fetch& operator=(const Fetch&) = delete;

    CURL* curl;
    // Starts as a failure code, so a Perform whose result is never stored cannot pass as CURLE_OK.
    CURLcode result = CURLE_FAILED_INIT;
    // Atomic because the test sets it on one thread while Perform reads it on another.
    std::atomic<bool> cancelled = false;
};

TEST(TransferPoolTest, TransfersBeyondTheLimitsWaitAndStartAsOthersEnd)
{
    ASSERT_TRUE(kvr::EnsureCurlInitialised());
    HeldRequests held;
    LoopbackHttpServer first;
    LoopbackHttpServer second;
    held.Serve(first, 1);
    held.Serve(second, 2);
    first.Start();
    second.Start();
    // Six callers: four to the first server and two to the second. With perHost 2 at most two of
    // the first server's requests run, so the third of the three total slots goes to the second
    // server.
    CKVRTransferPool pool({.total = 3, .perHost = 2});

    std::vector<std::unique_ptr<Fetch>> fetches;
    for (int i = 0; i < 4; ++i)
        fetches.push_back(std::make_unique<Fetch>(first.Url("/held")));
    for (int i = 0; i < 2; ++i)
        fetches.push_back(std::make_unique<Fetch>(second.Url("/held")));
    std::vector<std::thread> callers;
    for (const auto& fetch : fetches)
        callers.emplace_back(
            [&pool, &fetch] { fetch->result = pool.Perform(fetch->curl, fetch->cancelled); });

    // Three transfers start at once; the other three wait until the held ones end.
    held.WaitForArrivals(3);
    EXPECT_EQ(held.MaxTotal(), 3);
    held.Release();
    for (std::thread& caller : callers)
        caller.join();

    for (const auto& fetch : fetches)
        EXPECT_EQ(fetch->result, CURLE_OK);
    EXPECT_EQ(held.MaxTotal(), 3);
    // A maximum of exactly 2 for the first server shows its per-host bound was reached but never
    // passed; the second server's two may not overlap, so only a bound is checked.
    EXPECT_EQ(held.MaxOf(1), 2);
    EXPECT_LE(held.MaxOf(2), 2);
}

TEST(TransferPoolTest, ACancelledTransferThatWaitsForAConnectionEndsWithoutStarting)
{
    HeldRequests held;
    LoopbackHttpServer server;
    held.Serve(server, 1);
    server.Start();
    CKVRTransferPool pool({.total = 1, .perHost = 1});
    Fetch running(server.Url("/held"));
    Fetch waiting(server.Url("/held"));
    std::thread first([&] { running.result = pool.Perform(running.curl, running.cancelled); });
    held.WaitForArrivals(1);
    std::future<CURLcode> second =
        std::async(std::launch::async, [&] { return pool.Perform(waiting.curl, waiting.cancelled); });

    // The held transfer keeps the one connection; the waiting one ends all the same.
    waiting.cancelled = true;
    // Bounded wait so a pool that ignores the flag fails the test rather than hanging; Release
    // comes after, so the queued transfer had to end while the only slot was still taken.
    const bool ended = second.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    held.Release();
    first.join();
    // Asserted after the join, so no thread is left running when the test returns.
    ASSERT_TRUE(ended);
    EXPECT_EQ(second.get(), CURLE_ABORTED_BY_CALLBACK);
    EXPECT_EQ(running.result, CURLE_OK);
    EXPECT_EQ(held.MaxTotal(), 1);
}

TEST(TransferPoolTest, OneConnectionServesASeriesOfTransfersToOneSite)
{
    LoopbackHttpServer server;
    // Keep-alive stops the server from closing the connection between requests, so a second
    // connection would mean the pool did not reuse it.
    server.server().set_keep_alive_max_count(100).set_keep_alive_timeout(5);
    server.CountConnections("/page");
    server.Start();
    // Destroyed before the server: it closes the kept connection.
    CKVRTransferPool pool;

    // Every transfer has a handle of its own; the pool keeps the connection between them.
    for (int i = 0; i < 10; ++i) {
        Fetch fetch(server.Url("/page"));
        ASSERT_EQ(pool.Perform(fetch.curl, fetch.cancelled), CURLE_OK);
    }
    EXPECT_EQ(server.GetConnectionCount(), 1u);
}

TEST(TransferPoolTest, DestroyingThePoolEndsTheTransfersStillRunning)
{
    LoopbackHttpServer server;
    // The stalled request stays open without an answer, so the transfer can only end when the pool
    // aborts it.
    server.Stall("/stall");
    server.Start();
    auto pool = std::make_unique<CKVRTransferPool>();
    Fetch fetch(server.Url("/stall"));
    bool arrived = false;
    std::mutex mutex;
    std::condition_variable changed;
    // Once libcurl reports progress, the transfer runs on the pool's thread.
    struct Progress
    {
        bool* arrived;
        std::mutex* mutex;
        std::condition_variable* changed;
    } progress{&arrived, &mutex, &changed};
    // libcurl calls the progress function only while NOPROGRESS is 0.
    curl_easy_setopt(fetch.curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(fetch.curl, CURLOPT_XFERINFODATA, &progress);
    curl_easy_setopt(
        fetch.curl, CURLOPT_XFERINFOFUNCTION,
        +[](void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
            auto* p = static_cast<Progress*>(data);
            const std::lock_guard lock(*p->mutex);
            *p->arrived = true;
            p->changed->notify_all();
            // Returning 0 lets the transfer go on; a non-zero value would abort it.
            return 0;
        });
    std::thread caller([&] { fetch.result = pool->Perform(fetch.curl, fetch.cancelled); });
    {
        std::unique_lock lock(mutex);
        // The predicate covers a notify that comes before the wait and any spurious wakeup.
        changed.wait(lock, [&] { return arrived; });
    }
    // Destroyed while the transfer is stalled on the server, so Perform can only return because
    // the pool ended it.
    pool.reset();
    caller.join();
    EXPECT_EQ(fetch.result, CURLE_ABORTED_BY_CALLBACK);
}

} // namespace

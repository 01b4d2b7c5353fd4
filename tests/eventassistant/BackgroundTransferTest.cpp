/*
 * Checks a transfer that runs a work function with an internet session on a thread of its own,
 * then calls a finish callback on the thread of the window it was made for. A loopback HTTP server
 * serves one page and one path that stalls. This lets the tests show three outcomes: a normal
 * finish, a cancel that cuts a stalled request short, and what happens when the transfer is
 * destroyed while its work is still stalled. Each work records the thread it ran on and the body
 * it fetched, or "none" when no file came back.
 */
#include "BackgroundTransfer.h"

#include "support/GuiTestApplication.h"
#include "support/LoopbackHttpServer.h"
#include "webupdate/InternetSession.h"

#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>

namespace {

const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

using namespace std::chrono_literals;

class BackgroundTransferTest : public testing::Test
{
protected:
    BackgroundTransferTest()
    {
        // The stalled path holds its request open, so that Cancel can be seen ending a transfer
        // that has not finished on its own; WaitForStalledRequest reports once such a request has
        // arrived.
        m_server.Stall("/stalled");
        m_server.server().Get("/page", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<title>Page</title>", "text/html");
        });
        m_server.Start();
    }

    // Work that fetches path and keeps what came.
    std::function<void(TWLEXT_INTERNET_SESSION&)> Fetch(const std::string& path)
    {
        return [this, url = m_server.Url(path)](TWLEXT_INTERNET_SESSION& session) {
            // m_workThread is atomic because the work writes it on the transfer's thread while the
            // test thread reads it.
            m_workThread = QThread::currentThread();
            const std::unique_ptr<CKVRHttpFile> file = session.session.OpenURL(url);
            m_body = file != nullptr ? std::string(file->body.begin(), file->body.end()) : "none";
        };
    }

    kvr::test::LoopbackHttpServer m_server;
    QObject m_window;
    std::atomic<QThread*> m_workThread = nullptr;
    std::string m_body;
    std::optional<bool> m_cancelled;
};

TEST_F(BackgroundTransferTest, TheWorkRunsOnItsOwnThreadAndFinishesOnTheWindows)
{
    CKVRBackgroundTransfer transfer(&m_window);
    QThread* finishedOn = nullptr;
    // Start returns true when the work was taken; the finish callback receives whether the work
    // was cancelled.
    ASSERT_TRUE(transfer.Start({}, Fetch("/page"), [&](bool cancelled) {
        m_cancelled = cancelled;
        finishedOn = QThread::currentThread();
    }));
    EXPECT_TRUE(transfer.IsRunning());
    // A second Start while the first work is still running is refused with false.
    EXPECT_FALSE(transfer.Start({}, Fetch("/page"), [](bool) {})) << "one work at a time";

    // qWaitFor spins the test thread's event loop until the finish callback, which is delivered
    // there, has set m_cancelled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_cancelled.has_value(); }));
    EXPECT_FALSE(*m_cancelled);
    EXPECT_EQ(m_body, "<title>Page</title>");
    EXPECT_NE(m_workThread.load(), QThread::currentThread());
    EXPECT_EQ(finishedOn, QThread::currentThread());
    EXPECT_FALSE(transfer.IsRunning());
}

TEST_F(BackgroundTransferTest, CancelEndsAStalledTransferAtOnce)
{
    CKVRBackgroundTransfer transfer(&m_window);
    ASSERT_TRUE(transfer.Start({}, Fetch("/stalled"), [&](bool cancelled) { m_cancelled = cancelled; }));
    ASSERT_TRUE(m_server.WaitForStalledRequest(5s));

    const auto cancelledAt = std::chrono::steady_clock::now();
    transfer.Cancel();
    EXPECT_TRUE(transfer.IsCancelling());
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_cancelled.has_value(); }));

    // The finish must arrive within three seconds of Cancel, although the stalled request has
    // still not been answered.
    EXPECT_LT(std::chrono::steady_clock::now() - cancelledAt, 3s);
    EXPECT_TRUE(*m_cancelled);
    // The cancelled fetch got no file, so the work stored "none".
    EXPECT_EQ(m_body, "none");
    // The next work may start once the cancelled one has finished.
    m_cancelled.reset();
    EXPECT_TRUE(transfer.Start({}, Fetch("/page"), [&](bool cancelled) { m_cancelled = cancelled; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_cancelled.has_value(); }));
    EXPECT_EQ(m_body, "<title>Page</title>");
}

TEST_F(BackgroundTransferTest, GoingWithItsWindowCancelsJoinsAndNeverFinishes)
{
    {
        CKVRBackgroundTransfer transfer(&m_window);
        ASSERT_TRUE(transfer.Start({}, Fetch("/stalled"), [&](bool cancelled) { m_cancelled = cancelled; }));
        ASSERT_TRUE(m_server.WaitForStalledRequest(5s));
    }
    // Joined: the work has ended.
    EXPECT_EQ(m_body, "none");
    // Destroying the transfer cancelled the work and waited for its thread. Delivering what was
    // posted to the window then shows that no finish callback was queued, so m_cancelled stays
    // empty.
    QCoreApplication::sendPostedEvents(&m_window);
    EXPECT_FALSE(m_cancelled.has_value());
}

} // namespace

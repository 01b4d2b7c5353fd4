/*
 * Exercises the ad frame against a local fallback page and a loopback HTTP server. Before each
 * test the fixture shows a host window, initialises the frame as its child and sets a local
 * default page. The frame is created with new and given the window as parent in Init, so the
 * window deletes it. The tests follow the frame through Connect, its loading state, the fallback
 * page and a retry timer found by object name; they fire that timer by invoking its timeout signal
 * instead of waiting out the real interval.
 */
#include "TrellisAdFrameCtrl.h"

#include "support/GuiTestApplication.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"

#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

class TrellisAdFrameCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The file is written before Init so that the default URL set at the end of SetUp names a
        // file that exists.
        kvr::test::WriteFile(directory.path() / "index.html", "<html><body>Local sponsor page</body></html>");
        window.resize(600, 200);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The rectangle is given in global coordinates, starting at the window's point (10,10).
        ASSERT_TRUE(frame->Init(QRect(window.mapToGlobal(QPoint(10, 10)), QSize(300, 80)), &window, 0));
        frame->SetDefaultURL(directory.file("index.html"));
    }

    QTimer* RetryTimer() const { return frame->findChild<QTimer*>(QStringLiteral("retryTimer")); }
    // Emits timeout directly through the meta-object system, so the retry path runs at once
    // instead of after RETRY_INTERVAL.
    void RetryTimerFires() { QMetaObject::invokeMethod(RetryTimer(), "timeout"); }

    // An address on loopback where nothing listens any more.
    static std::string UnreachableAddress()
    {
        // Listening on the default port lets the system choose a free one. Once the server is
        // closed, connecting to that port fails without a server at the other end.
        QTcpServer closed;
        EXPECT_TRUE(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        return "http://127.0.0.1:" + std::to_string(port) + "/sponsor";
    }

    kvr::test::TemporaryDirectory directory;
    QWidget window;
    // Init in SetUp makes the window this frame's parent, and the window then deletes it.
    CTrellisAdFrameCtrl* frame = new CTrellisAdFrameCtrl;
};

TEST_F(TrellisAdFrameCtrlTest, BannerModeIsABannerAtTheGivenPlace)
{
    EXPECT_EQ(frame->parentWidget(), &window);
    // The frame gets the banner's own 468 by 60 size at the given place, not the 300 by 80 passed
    // to Init.
    EXPECT_EQ(frame->geometry(), QRect(10, 10, 468, 60));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("ADCONTROL"));
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(TrellisAdFrameCtrlTest, AReachablePageIsShown)
{
    kvr::test::LoopbackHttpServer server;
    server.server().Get("/sponsor", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<html><body>Remote sponsor page</body></html>", "text/html");
    });
    server.Start();

    frame->Connect(server.Url("/sponsor"));
    // Connect starts an asynchronous load, so the frame reports loading as soon as the call
    // returns.
    EXPECT_TRUE(frame->IsLoading());

    ASSERT_TRUE(QTest::qWaitFor([this] { return frame->IsConnectSuccessful(); }));
    EXPECT_FALSE(frame->IsLoading());
    EXPECT_FALSE(frame->IsDefaultPageLoaded());
    EXPECT_TRUE(frame->toPlainText().contains(QStringLiteral("Remote sponsor page")));
    // After a successful load, no retry is pending.
    EXPECT_FALSE(RetryTimer()->isActive());
}

TEST_F(TrellisAdFrameCtrlTest, AnUnreachablePageShowsTheLocalOneAndIsRetriedOnlyWhileVisible)
{
    frame->Connect(UnreachableAddress());
    // Failure shows as loading finished with the retry timer started. Waiting for both together
    // avoids reading the state between the two steps.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !frame->IsLoading() && RetryTimer()->isActive(); }));
    EXPECT_TRUE(frame->IsDefaultPageLoaded());
    EXPECT_FALSE(frame->IsConnectSuccessful());
    EXPECT_TRUE(frame->toPlainText().contains(QStringLiteral("Local sponsor page")));
    ASSERT_TRUE(RetryTimer()->isActive());
    EXPECT_EQ(RetryTimer()->interval(), CTrellisAdFrameCtrl::RETRY_INTERVAL);

    // Hidden when the time comes: no attempt, until the frame shows again.
    frame->hide();
    // When the timeout fires while the frame is hidden, no attempt is made and the timer stays
    // stopped; showing the frame again restarts it.
    RetryTimerFires();
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame->IsLoading());
    EXPECT_FALSE(RetryTimer()->isActive());
    frame->show();
    ASSERT_TRUE(RetryTimer()->isActive());

    // Visible: a new attempt, and after its failure the next one is scheduled again.
    RetryTimerFires();
    // Two waits are needed: the first sees the new attempt begin, and the second sees it fail and
    // the timer restart.
    ASSERT_TRUE(QTest::qWaitFor([this] { return frame->IsLoading(); }));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !frame->IsLoading() && RetryTimer()->isActive(); }));
    EXPECT_TRUE(frame->IsDefaultPageLoaded());
    EXPECT_TRUE(frame->toPlainText().contains(QStringLiteral("Local sponsor page")));
}

// A server that never answers, or one that sends a byte now and then without ever finishing:
// the local page shows from the start, and the attempt is given up after the time limit.
TEST_F(TrellisAdFrameCtrlTest, TheLocalPageShowsAtOnceAndASlowServerIsGivenUpAfterTheTimeLimit)
{
    kvr::test::LoopbackHttpServer server;
    server.Stall("/silent");
    // Twenty seconds for the whole page, one byte every 20 ms.
    server.Trickle("/trickling", std::string(1000, 'x'), std::chrono::milliseconds(20));
    server.Start();
    // 300 ms is far shorter than either the stalled request or the 20-second trickle, so only the
    // time limit can end these attempts.
    frame->SetTransferTimeLimit(std::chrono::milliseconds(300));

    for (const char* path : {"/silent", "/trickling"}) {
        SCOPED_TRACE(path);
        frame->Connect(server.Url(path));

        // The local page is already showing while the remote attempt is still loading.
        EXPECT_TRUE(frame->IsLoading());
        EXPECT_TRUE(frame->IsDefaultPageLoaded());
        EXPECT_TRUE(frame->toPlainText().contains(QStringLiteral("Local sponsor page")));
        ASSERT_TRUE(QTest::qWaitFor([this] { return !frame->IsLoading() && RetryTimer()->isActive(); }));
        EXPECT_FALSE(frame->IsConnectSuccessful());
        EXPECT_TRUE(frame->toPlainText().contains(QStringLiteral("Local sponsor page")));
    }
}

} // namespace

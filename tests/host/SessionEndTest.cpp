/*
 * Tests CKVRSessionEnd, whose callback must run exactly once when the process receives SIGTERM or
 * SIGINT or the application receives a Quit event. Once the object is destroyed, both signals must
 * have their default action again. KVR_CloseInteractiveWindows must reject the dialogs and menus
 * that are waiting in nested loops.
 */
#include "startup/SessionEnd.h"

#include "support/GuiTestApplication.h"

#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// The tests open widgets and send events to QCoreApplication::instance(), so they depend on this
// environment being set up first.
const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

TEST(SessionEndTest, TerminateInterruptAndTheSessionManagersRequestEachEndTheSession)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        int ends = 0;
        const CKVRSessionEnd sessionEnd([&ends] { ++ends; });
        // Raise returns 0 on success. Without the object's handler, the default action would end
        // the test process here.
        ASSERT_EQ(std::raise(signal), 0);
        // The callback need not have run when raise returns, so the event loop is spun until it
        // has.
        EXPECT_TRUE(QTest::qWaitFor([&ends] { return ends > 0; })) << "signal " << signal;
        // One more round of events lets a second, duplicate call show up in the count.
        QCoreApplication::processEvents();
        EXPECT_EQ(ends, 1) << "signal " << signal;
    }

    int ends = 0;
    const CKVRSessionEnd sessionEnd([&ends] { ++ends; });
    QEvent quit(QEvent::Quit);
    // Sending the event is synchronous, so the count can be checked without waiting.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    EXPECT_EQ(ends, 1);
}

TEST(SessionEndTest, AfterwardsBothSignalsHaveTheirDefaultActionAgain)
{
    {
        // The object's scope ends here, so the check below sees what its destructor left behind.
        const CKVRSessionEnd sessionEnd([] {});
    }
    for (const int signal : {SIGTERM, SIGINT}) {
        struct sigaction action = {};
        // A null new action makes sigaction only read the current one.
        ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << "signal " << signal;
    }
}

// A question or a menu waits for an answer in a loop of its own; the end of the session closes
// it unanswered so that its loop returns.
TEST(SessionEndTest, OpenQuestionsAndMenusAreClosedUnanswered)
{
    QDialog question;
    QMenu menu;
    menu.addAction(QStringLiteral("Go To Today"));
    bool menuWasOpen = false;
    // The order is as follows. Question.exec starts its loop, and this timer opens the menu inside
    // it. The inner timer then fires inside the menu's own loop, while both are open.
    QTimer::singleShot(0, &question, [&] {
        QTimer::singleShot(0, &menu, [&] {
            menuWasOpen = menu.isVisible();
            EXPECT_TRUE(KVR_CloseInteractiveWindows());
        });
        menu.exec(QPoint(10, 10));
    });

    EXPECT_EQ(question.exec(), QDialog::Rejected);
    EXPECT_TRUE(menuWasOpen);
    // Nothing is open any more, so the second call reports that it closed nothing.
    EXPECT_FALSE(KVR_CloseInteractiveWindows());
}

} // namespace

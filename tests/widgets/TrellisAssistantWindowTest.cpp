#include "TrellisAssistantWindow.h"

#include "MessageNames.h"
#include "RegisteredMessages.h"
#include "support/GuiTestApplication.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

// Stands in for the host window: records the unload requests it receives, in one log with what the
// assistant's window does.
class HostWindow : public QWidget
{
public:
    explicit HostWindow(std::vector<std::string>& log) : m_log(log) {}
    std::vector<kvr::MessageWParam> unloadRequests;

protected:
    void customEvent(QEvent* event) override
    {
        // Only the registered unload message is counted; any other custom event is ignored and not
        // passed on.
        if (event->type() != kvr::RegisterMessage(kvr::UnloadDLLMessageName))
            return;
        // The wParam carries the module slot pointer, which the first test compares with the slot
        // given to the window.
        unloadRequests.push_back(static_cast<kvr::RegisteredMessageEvent*>(event)->wParam());
        m_log.emplace_back("unload requested");
    }

private:
    std::vector<std::string>& m_log;
};

// An assistant's window with work of its own that its destructor stops.
class WorkingWindow : public CTrellisAssistantWindow
{
public:
    WorkingWindow(KVR_MODULESLOT* slot, QWidget* host, std::vector<std::string>& log)
        : CTrellisAssistantWindow(slot, host), m_log(log)
    {}
    ~WorkingWindow() override { m_log.emplace_back("work stopped"); }
    WorkingWindow(const WorkingWindow&) = delete;
    WorkingWindow& operator=(const WorkingWindow&) = delete;

private:
    std::vector<std::string>& m_log;
};

class TrellisAssistantWindowTest : public testing::Test
{
protected:
    // Runs the deletions queued by closing, since no event loop runs in these tests to process
    // them.
    static void DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    int slotStandIn = 0;
    // Only the address matters: it is passed to the window and expected back in the unload
    // request.
    KVR_MODULESLOT* const slot = reinterpret_cast<KVR_MODULESLOT*>(&slotStandIn);
    std::vector<std::string> log;
};

TEST_F(TrellisAssistantWindowTest, ClosingDeletesTheWindowAndAsksTheHostOnceToFreeTheLibrary)
{
    HostWindow host(log);
    // QPointer becomes null when the window is deleted, which is how the tests observe the
    // deletion.
    QPointer<WorkingWindow> window = new WorkingWindow(slot, &host, log);
    window->ShowAndActivate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    window->close();
    DeleteClosedWindows();
    // The unload request is posted to the host, so it arrives only after this flush. The log order
    // then shows that the destructor ran first.
    QCoreApplication::sendPostedEvents(&host);

    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(host.unloadRequests,
              std::vector<kvr::MessageWParam>{reinterpret_cast<kvr::MessageWParam>(slot)});
    EXPECT_EQ(log, (std::vector<std::string>{"work stopped", "unload requested"}));
}

TEST_F(TrellisAssistantWindowTest, AWindowWhoseHostIsGoneClosesQuietly)
{
    auto* host = new HostWindow(log);
    QPointer<WorkingWindow> window = new WorkingWindow(slot, host, log);
    // The window outlives its host. GetHostWindow then reports null, and closing logs no unload
    // request.
    delete host;
    EXPECT_EQ(window->GetHostWindow(), nullptr);

    window->close();
    DeleteClosedWindows();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(log, std::vector<std::string>{"work stopped"});
}

TEST_F(TrellisAssistantWindowTest, ShowAndActivateShowsTheWindowCentredAndRestoresItWhenMinimised)
{
    HostWindow host(log);
    auto* window = new WorkingWindow(slot, &host, log);
    window->resize(300, 200);
    window->ShowAndActivate();
    EXPECT_TRUE(window->isVisible());
    // Centred give or take the window frame, which is not known before the first show.
    const QPoint screenCentre = host.screen()->availableGeometry().center();
    // Allows up to 30 pixels of combined horizontal and vertical offset between the two centres.
    constexpr int frameAllowance = 30;
    EXPECT_LE((window->geometry().center() - screenCentre).manhattanLength(), frameAllowance);

    window->showMinimized();
    ASSERT_TRUE(window->isMinimized());
    window->ShowAndActivate();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
    EXPECT_LE((window->geometry().center() - screenCentre).manhattanLength(), frameAllowance);

    delete window;
}

TEST_F(TrellisAssistantWindowTest, AWindowThatPlacedItselfStaysWhereItIs)
{
    HostWindow host(log);
    WorkingWindow window(slot, &host, log);
    window.setGeometry(20, 30, 300, 200);
    window.ShowAndActivate();
    // A window given a geometry before ShowAndActivate keeps it exactly and is not moved to the
    // centre.
    EXPECT_EQ(window.geometry(), QRect(20, 30, 300, 200));
}

} // namespace

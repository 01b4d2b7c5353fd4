#include "operations/URLDrop.h"

#include "assistant/DropRecordingAssistant.h"
#include "database/GlobalData.h"
#include "operations/AssistantExports.h"
#include "operations/AssistantLibrary.h"
#include "platform/LocalTime.h"
#include "settings/DirectoryCatalog.h"
#include "support/GuiTestApplication.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// Registered during static initialisation, so a GUI application exists for every test in the
// binary; the pointer is kept only for that side effect.
const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

class URLDropTest : public testing::Test
{
protected:
    // Puts the stand-in assistant into the program directory.
    std::filesystem::path CopyAssistant() const
    {
        const std::filesystem::path built = KVR_TEST_ASSISTANT_FILE;
        const std::filesystem::path installed = m_root.path() / built.filename();
        // copy_file throws if the target already exists, so each test copies the assistant at most
        // once into its fresh root.
        std::filesystem::copy_file(built, installed);
        return installed;
    }

    // Installs the stand-in assistant and keeps it loaded, as the assistant's own window does when
    // the drop comes from there; its recording must outlive the drop.
    const DROP_RECORDING* InstallAssistant()
    {
        CopyAssistant();
        // Loading it here keeps the library mapped after the drop, so the recording pointer
        // returned below stays valid while the test reads it.
        m_assistant.emplace(KVR_WEBUPDATE_ASSISTANT_LIBRARY);
        EXPECT_TRUE(m_assistant->IsLoaded()) << m_assistant->GetError();
        // A missing export gives null, which each test rejects with ASSERT_NE before reading the
        // recording.
        const auto recording =
            reinterpret_cast<const DROP_RECORDING* (*)()>(m_assistant->Resolve(DROP_RECORDING_EXPORT));
        return recording != nullptr ? recording() : nullptr;
    }

    // A page in the program directory, as a local address.
    std::string WritePage(const std::string& html) const
    {
        const std::filesystem::path page = m_root.path() / "page.html";
        kvr::test::WriteFile(page, html);
        return page.string();
    }

    // Members are built in this order: the zone before m_now is computed, the clock fixed to
    // m_now, and the root before the assistant. They are destroyed in reverse, so the assistant is
    // unloaded before its root goes.
    const kvr::test::ScopedTimeZone m_zone{"Europe/Paris"};
    const std::time_t m_now = kvr::MakeLocalTime(2026, 12, 12, 9, 41, 0);
    const kvr::test::ScopedFixedTime m_clock{m_now};
    const kvr::test::ScopedDataRoot m_root;
    std::optional<CKVRAssistantLibrary> m_assistant;
};

struct TitleCase
{
    const char* name;
    std::optional<std::string> page;         // no page: the address names a missing file
    std::optional<std::string> expectedName; // no name: the address itself
};

class URLDropTitleTest : public URLDropTest, public testing::WithParamInterface<TitleCase>
{};

TEST_P(URLDropTitleTest, OpensTheEditDialogOnANewWebUpdateNamedAfterThePage)
{
    const DROP_RECORDING* recording = InstallAssistant();
    ASSERT_NE(recording, nullptr);
    // The address is a plain file path with no scheme, so the page is read from disk.
    const std::string url =
        GetParam().page ? WritePage(*GetParam().page) : (m_root.path() / "missing.html").string();
    QWidget window;
    // The second argument must keep its value; the drop does not write to it.
    std::string ignored = "untouched";

    EXPECT_TRUE(KVR_ProcessURLDropped(url, ignored, &window));

    EXPECT_EQ(ignored, "untouched");
    // Exactly two calls, in this order: the drop data is handed over first, then the dialog is
    // shown.
    EXPECT_EQ(recording->calls, (std::vector<std::string>{"KVR_WebUpdateEditDialogSetDropURLData",
                                                          "KVR_ShowWebUpdateEditDialog"}));
    EXPECT_TRUE(recording->editDialogForNewWebUpdate);
    EXPECT_EQ(recording->parent, &window);
    EXPECT_FALSE(recording->waitCursorShown);
    const CKVREventWebUpdate& dropped = recording->dropData;
    EXPECT_EQ(dropped.GetName(), GetParam().expectedName.value_or(url));
    EXPECT_EQ(dropped.GetURL(), url);
    EXPECT_EQ(dropped.GetRunTime().GetDateKind(), KVR_DATEKIND::EVERYDAY);
    EXPECT_EQ(dropped.GetRunTime().GetTimeKind(), KVR_TIMEKIND::FIXED);
    EXPECT_EQ(dropped.GetRunTime().GetTime(), m_now);
    EXPECT_EQ(dropped.GetAction(), CKVREventWebUpdate().GetAction());
}

// The several-lines case shows each line break becoming a space: "\r\nNews\n" gives two spaces,
// "News" and one space. The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Pages, URLDropTitleTest,
    testing::Values(TitleCase{"TitleInCapitals", "<HTML><HEAD><TITLE>News</TITLE></HEAD><BODY></BODY></HTML>",
                              "News"},
                    TitleCase{"TitleKeepsItsOwnCase", "<html><head><Title>Daily <b>NEWS</b></tItLe></head>",
                              "Daily <b>NEWS</b>"},
                    TitleCase{"FirstTitleOnly", "<title>One</title><title>Two</title>", "One"},
                    TitleCase{"EmptyTitle", "<title></title>", ""},
                    // Names are one line in the web update file.
                    TitleCase{"TitleOverSeveralLines", "<title>\r\nNews\n</title>", "  News "},
                    TitleCase{"NoTitle", "<html><body>News</body></html>", std::nullopt},
                    TitleCase{"UnclosedTitle", "<html><title>News", std::nullopt},
                    TitleCase{"MissingPage", std::nullopt, std::nullopt}),
    [](const testing::TestParamInfo<TitleCase>& param) { return param.param.name; });

TEST_F(URLDropTest, PageIsFetchedOverHttp)
{
    const DROP_RECORDING* recording = InstallAssistant();
    ASSERT_NE(recording, nullptr);
    kvr::test::LoopbackHttpServer server;
    // The user-interface thread waits for the answer meanwhile, so its cursor can be read here.
    std::atomic<bool> waitCursorWhileFetching = false;
    server.server().Get(
        "/news", [&waitCursorWhileFetching](const httplib::Request&, httplib::Response& response) {
            const QCursor* cursor = QGuiApplication::overrideCursor();
            // Read on the server's thread while the UI thread waits, hence the atomic flag.
            waitCursorWhileFetching = cursor != nullptr && cursor->shape() == Qt::WaitCursor;
            response.set_content("<html><head><title>Evening News</title></head></html>", "text/html");
        });
    server.Start();
    std::string ignored;

    EXPECT_TRUE(KVR_ProcessURLDropped(server.Url("/news"), ignored, nullptr));

    EXPECT_TRUE(waitCursorWhileFetching);
    // The wait cursor is gone again by the time the assistant shows the dialog.
    EXPECT_FALSE(recording->waitCursorShown);
    EXPECT_EQ(recording->dropData.GetName(), "Evening News");
    EXPECT_EQ(recording->dropData.GetURL(), server.Url("/news"));
}

// The user-interface thread waits for the page, so a server that sends it a byte now and then
// holds it only up to the time limit; the address then names the web update.
TEST_F(URLDropTest, SlowPageIsGivenUpAtTheTimeLimit)
{
    const DROP_RECORDING* recording = InstallAssistant();
    ASSERT_NE(recording, nullptr);
    kvr::test::LoopbackHttpServer server;
    server.Trickle("/slow", "<html><head><title>Slow News</title></head></html>",
                   std::chrono::milliseconds(50));
    server.Start();
    CWebUpdateManager& engine = GetGlobalData()->webUpdateManager;
    const kvr::TransferLimits limits = engine.GetTransferLimits();
    // The engine is global, so its limits are saved first and restored after the drop for later
    // tests; 300 ms is far shorter than the 50 ms trickle needs to send the whole page.
    engine.SetTransferLimits(
        {std::chrono::seconds(5), std::chrono::seconds(5), std::chrono::milliseconds(300)});
    std::string ignored;

    EXPECT_TRUE(KVR_ProcessURLDropped(server.Url("/slow"), ignored, nullptr));

    engine.SetTransferLimits(limits);
    // Given up before the title arrived, so the address names the web update.
    EXPECT_EQ(recording->dropData.GetName(), server.Url("/slow"));
    // Giving up still takes the wait cursor away.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(URLDropTest, EmptyAddressGivesAnEmptyNameAndAddress)
{
    const DROP_RECORDING* recording = InstallAssistant();
    ASSERT_NE(recording, nullptr);
    std::string ignored;

    EXPECT_TRUE(KVR_ProcessURLDropped("", ignored, nullptr));

    // An empty address still reaches the dialog through the same two calls.
    ASSERT_EQ(recording->calls.size(), 2u);
    EXPECT_EQ(recording->dropData.GetName(), "");
    EXPECT_EQ(recording->dropData.GetURL(), "");
    EXPECT_EQ(recording->parent, nullptr);
}

TEST_F(URLDropTest, AssistantLoadedForTheDropIsReleased)
{
    const std::filesystem::path assistant = CopyAssistant();
    std::string ignored;

    // No assistant is loaded beforehand, so the drop loads it for itself and must unload it when
    // done.
    EXPECT_TRUE(KVR_ProcessURLDropped(WritePage("<title>News</title>"), ignored, nullptr));

    EXPECT_FALSE(kvr::test::IsLibraryLoaded(assistant));
}

TEST_F(URLDropTest, WithoutTheAssistantNothingIsShown)
{
    std::string ignored;
    // No assistant is copied; the drop still reports true and leaves no wait cursor behind.
    EXPECT_TRUE(KVR_ProcessURLDropped(WritePage("<title>News</title>"), ignored, nullptr));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace

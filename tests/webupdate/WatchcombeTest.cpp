// The web update assistant as the host sees it: the library loaded through the real loader from a
// program directory, its windows driven offscreen, the network a loopback server.

#include "BusyIndicator.h"
#include "EventListWindow.h"
#include "eventassistant/LoadedAssistantFixture.h"
#include "operations/AssistantExports.h"
#include "operations/AssistantLibrary.h"
#include "settings/DirectoryCatalog.h"
#include "support/GuiTestApplication.h"
#include "support/LoopbackHttpServer.h"
#include "support/OpenedUrls.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTreeView>
#include <QUrl>
#include <chrono>
#include <optional>

namespace {

// Registers the GUI application environment with gtest at static initialisation, so a Qt
// application exists before any test in this program runs.
const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

using namespace std::chrono_literals;
using Names = std::vector<std::string>;

class WatchcombeTest : public kvr::test::LoadedAssistantFixture
{
protected:
    // Routes are registered before Start. "/news" serves a page titled "News", which the drop test
    // takes as the new web update's name. "/stalled" is held open without an answer, so busy and
    // cancel paths can be driven.
    WatchcombeTest() : LoadedAssistantFixture(KVR_WATCHCOMBE_FILE, KVR_WEBUPDATE_ASSISTANT_LIBRARY)
    {
        m_server.server().Get("/news", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html><head><title>News</title></head><body>Today</body></html>",
                                 "text/html");
        });
        m_server.Stall("/stalled");
        m_server.Start();
    }
    ~WatchcombeTest() override
    {
        // The window is hidden through the export while the library is still loaded, so no window
        // of the library outlives its release.
        if (m_library->IsLoaded())
            KVR_RESOLVE_EXPORT(*m_library, KVR_HideWebUpdateAssist)();
        m_library->Release();
    }

    // Adds a web update straight to the database, with a fixed run time and an empty category
    // unless one is given.
    static void AddWebUpdate(const std::string& name, const std::string& url,
                             const std::string& category = "")
    {
        CKVREventWebUpdate webUpdate;
        webUpdate.SetName(name);
        webUpdate.SetURL(url);
        webUpdate.SetCategory(category);
        webUpdate.SetRunTime(On(2026, 12, 24, 9, 0));
        database().AddWebUpdate(&webUpdate);
    }

    CEventListWindow* ShowList()
    {
        // Shows the list through the export for this fixture's slot and host, then fetches the
        // window through the getter. EXPECT rather than ASSERT lets the helper return; callers
        // ASSERT on the result.
        KVR_RESOLVE_EXPORT(*m_library, KVR_ShowWebUpdateAssist)(m_slot, &host);
        auto* window =
            dynamic_cast<CEventListWindow*>(KVR_RESOLVE_EXPORT(*m_library, KVR_GetWebUpdateAssistWnd)());
        EXPECT_NE(window, nullptr);
        return window;
    }

    // Runs the export's edit dialog while drive acts on it.
    int EditDialog(CKVREventWebUpdate* webUpdate, const CKVRTime* runTime,
                   const std::function<void(QDialog&)>& drive)
    {
        // The export's result is not needed, so the lambda returns 0 to give WhileModal a value
        // while drive works the modal dialog.
        const auto show = KVR_RESOLVE_EXPORT(*m_library, KVR_ShowWebUpdateEditDialog);
        return WhileModal(
            [&] {
                show(webUpdate, runTime, nullptr);
                return 0;
            },
            drive);
    }

    // Drags data over the list and drops it, as the user does.
    static void Drop(CEventListWindow& window, const QMimeData& data)
    {
        // Events go to the list's viewport, where item views take drags. Enter, move and drop are
        // sent in the order a real drag produces, at a point inside the viewport.
        QWidget* target = window.GetList()->viewport();
        const QPoint point(20, 20);
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
        QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
    }

    // Waits until a message has been shown, and gives its text.
    std::string AwaitMessage()
    {
        // Waits up to 10 s. The empty check afterwards keeps back() from running on an empty list
        // when the wait times out.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !messages.empty(); }, 10000));
        return messages.empty() ? std::string() : messages.back().text;
    }

    kvr::test::LoopbackHttpServer m_server;
};

TEST_F(WatchcombeTest, TheListWindowOpensOnceAndClosingItLetsTheLibraryGo)
{
    CEventListWindow* window = ShowList();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Web Update Assistant"));
    // A second show returns the same window rather than opening another.
    EXPECT_EQ(ShowList(), window);

    window->close();
    // Flushing deferred deletes destroys the closed window, after which the getter gives null and
    // the host holds one unload message carrying this slot.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(KVR_RESOLVE_EXPORT(*m_library, KVR_GetWebUpdateAssistWnd)(), nullptr);
    const auto& received = host.Deliver();
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0].message, kvr::UnloadDLLMessageName);
    EXPECT_EQ(received[0].wParam, reinterpret_cast<kvr::MessageWParam>(m_slot));
    // After the release, the library file must no longer be loaded in the process.
    m_library->Release();
    EXPECT_FALSE(kvr::test::IsLibraryLoaded(m_libraryFile));
}

TEST_F(WatchcombeTest, TheCalendarsNewWebUpdateSearchesForKeywordsOnItsDay)
{
    const CKVRTime christmas = On(2026, 12, 25, 8, 0);
    EditDialog(nullptr, &christmas, [](QDialog& dialog) {
        EXPECT_EQ(Find<QLabel>(dialog, "runTime")->text(), QStringLiteral("On 2026/12/25 - [ 08:00 ]"));
        Type(dialog, "name", "Sales");
        Type(dialog, "primaryURL", "https://shop.example/");
        // Action index 1 is the keywords search, as the saved action below confirms. In that mode
        // the test button stays disabled and OK waits for keywords.
        Find<QComboBox>(dialog, "action")->setCurrentIndex(1);
        EXPECT_FALSE(Find<QPushButton>(dialog, "testMethod")->isEnabled());
        EXPECT_FALSE(Find<QPushButton>(dialog, "ok")->isEnabled()) << "keywords are needed";
        Type(dialog, "keywords", "sale;bargain");
        Click(dialog, "ok");
    });

    // The web updates are reloaded from their file, so the checks see what OK saved rather than
    // what is in memory.
    database().LoadWebUpdateFromFile("default.kvrwebupdate");
    const CKVREventWebUpdate* sales = database().GetWebUpdateFromName("Sales");
    ASSERT_NE(sales, nullptr);
    EXPECT_EQ(sales->GetAction(), WEBUPDATE_ACTION::KEYWORDS);
    EXPECT_EQ(sales->GetExpression(), "sale;bargain");
    EXPECT_EQ(sales->GetRunTime(), christmas);
    // The host receives exactly one message, the GUI update.
    EXPECT_EQ(host.Names(), (Names{kvr::UpdateGUIMessageName}));
}

TEST_F(WatchcombeTest, TestMethodReportsWhatTheEngineFound)
{
    EditDialog(nullptr, nullptr, [this](QDialog& dialog) {
        Type(dialog, "primaryURL", m_server.Url("/news"));
        Click(dialog, "testMethod");
        EXPECT_EQ(AwaitMessage(),
                  "The Web Update has been executed successfully.  This method is valid for this URL.");
        EXPECT_EQ(messages.back().title, "Success");

        // An https address is a web address: it is tried (and here refused), not called unknown.
        Type(dialog, "primaryURL", kvr::test::RefusedUrl("/news").replace(0, 4, "https"));
        Click(dialog, "testMethod");
        // The second message is waited for by count, since AwaitMessage would return at once on
        // the first.
        EXPECT_TRUE(QTest::qWaitFor([this] { return messages.size() == 2; }, 10000));
        EXPECT_EQ(messages.back().text, "ERROR: Cannot connect to the specified URL.");
        EXPECT_EQ(messages.back().title, "Error");
        Click(dialog, "cancel");
    });
    // A test saves nothing.
    EXPECT_EQ(database().GetWebUpdateCount(), 0);
    // Neither a successful nor a failed test may store a web update or leave anything in the
    // download directory.
    EXPECT_TRUE(std::filesystem::is_empty(KVRDC_GetDirWebUpdateDownload()));
}

TEST_F(WatchcombeTest, AStalledTestLeavesTheDialogUsableAndCanBeCancelled)
{
    std::chrono::steady_clock::duration closing{};
    EditDialog(nullptr, nullptr, [this, &closing](QDialog& dialog) {
        Type(dialog, "primaryURL", m_server.Url("/stalled"));
        Click(dialog, "testMethod");
        // The server confirms the request arrived before the busy state is checked, so the test is
        // really waiting on the network.
        ASSERT_TRUE(m_server.WaitForStalledRequest(5s));
        auto* busy = Find<CEventBusyIndicator>(dialog, "busyIndicator");
        EXPECT_TRUE(QTest::qWaitFor([busy] { return busy->isVisible(); }));
        EXPECT_FALSE(Find<QPushButton>(dialog, "testMethod")->isEnabled());
        // The dialog goes on following the user meanwhile.
        Find<QComboBox>(dialog, "action")->setCurrentIndex(1);
        EXPECT_TRUE(Find<QLineEdit>(dialog, "keywords")->isEnabled());
        Find<QComboBox>(dialog, "action")->setCurrentIndex(0);

        // Cancelling must hide the busy indicator within 3 s and re-enable the test button.
        Click(*busy, "busyCancel");
        EXPECT_TRUE(QTest::qWaitFor([busy] { return !busy->isVisible(); }, 3000));
        EXPECT_TRUE(Find<QPushButton>(dialog, "testMethod")->isEnabled());

        // Closing the dialog during a test ends the test with it.
        Click(dialog, "testMethod");
        // A second test is started and the dialog cancelled at once. The time until Click returns
        // must stay under 3 s, so closing does not wait for the stalled request.
        const auto start = std::chrono::steady_clock::now();
        Click(dialog, "cancel");
        closing = std::chrono::steady_clock::now() - start;
    });
    EXPECT_LT(closing, 3s);
    EXPECT_TRUE(messages.empty()) << "a cancelled test reports nothing";
}

TEST_F(WatchcombeTest, ADroppedLinkBecomesANewWebUpdateNamedAfterThePage)
{
    AddWebUpdate("News", "https://old.example/");
    // The .desktop link points at "/news", whose page title "News" becomes the proposed name and
    // clashes with the web update added just before.
    const std::filesystem::path link = root().path() / "News.desktop";
    kvr::test::WriteFile(link, "[Desktop Entry]\nType=Link\nName=News\nURL=" + m_server.Url("/news") + "\n");
    CEventListWindow* window = ShowList();
    ASSERT_NE(window, nullptr);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(link.string()))});

    // The drop starts a background fetch before the dialog opens. The wait for a second web update
    // ends only after the drive lambda renames and saves.
    WhileModal(
        [&] {
            Drop(*window, data);
            // The page is fetched in the background; the dialog follows.
            return QTest::qWaitFor([this] { return database().GetWebUpdateCount() == 2; }, 10000);
        },
        [this](QDialog& dialog) {
            EXPECT_EQ(Find<QLineEdit>(dialog, "name")->text(), QStringLiteral("News"));
            EXPECT_EQ(Find<QLineEdit>(dialog, "primaryURL")->text().toStdString(), m_server.Url("/news"));
            // The title names an existing web update: OK asks for another name.
            Click(dialog, "ok");
            EXPECT_EQ(MessageTexts(),
                      (Names{"There is another web update with the same name in the database.  "
                             "Please, choose a unique name."}));
            Type(dialog, "name", "News today");
            Click(dialog, "ok");
        });

    // The clash message leaves the existing "News" unchanged, and the list shows both names.
    EXPECT_EQ(database().GetWebUpdateFromName("News")->GetURL(), "https://old.example/");
    ASSERT_NE(database().GetWebUpdateFromName("News today"), nullptr);
    EXPECT_EQ(window->GetListedNames(), (Names{"News", "News today"}));
}

TEST_F(WatchcombeTest, ADropWhosePageStallsCanBeCancelled)
{
    CEventListWindow* window = ShowList();
    ASSERT_NE(window, nullptr);
    QMimeData data;
    // The dropped address is the stalled route, so the page fetch never ends on its own and the
    // busy indicator shows on the list window itself.
    data.setUrls({QUrl(QString::fromStdString(m_server.Url("/stalled")))});
    Drop(*window, data);
    auto* busy = Find<CEventBusyIndicator>(*window, "busyIndicator");
    EXPECT_TRUE(QTest::qWaitFor([busy] { return busy->isVisible(); }));
    ASSERT_TRUE(m_server.WaitForStalledRequest(5s));

    Click(*busy, "busyCancel");
    EXPECT_TRUE(QTest::qWaitFor([busy] { return !busy->isVisible(); }, 3000));
    // Cancelling the fetch must leave no dialog open and nothing added.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(database().GetWebUpdateCount(), 0);
}

TEST_F(WatchcombeTest, ExecuteAllAsksForTheListedRowsAndOpenURLNeverStartsAFile)
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    // An image named after the "Work" category is written into the category directory before the
    // list opens.
    ASSERT_TRUE(picture.save(QString::fromStdString(KVRDC_GetDirCategory() + "/Work.bmp")));
    const std::filesystem::path script = root().path() / "report.html";
    // The "report.html" file holds a shell script and is made executable. Opening its URL must
    // hand a file URL to the browser and never run it.
    kvr::test::WriteFile(script, "#!/bin/sh\ntouch started\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    AddWebUpdate("report", script.string(), "Work");
    AddWebUpdate("shop", "https://shop.example/", "Work");
    AddWebUpdate("news", "https://news.example/", "Home");
    CEventListWindow* window = ShowList();
    ASSERT_NE(window, nullptr);
    // Filtering to "Work" leaves "report" and "shop" listed. Execute All then asks the host for
    // those two in list order and not for "news".
    window->GetCategoryCombo()->setCurrentIndex(window->GetCategoryCombo()->findText(QStringLiteral("Work")));

    MenuCommand(*window->MakeContextMenu(), "Execute All Web Updates")->trigger();
    const auto& requests = host.Deliver();
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0].message, kvr::AddNoticeWebUpdateMessageName);
    EXPECT_EQ(requests[0].name, "report");
    EXPECT_EQ(requests[1].name, "shop");

    // Records URLs opened with the file and https schemes instead of opening them, so the test can
    // compare them.
    const kvr::test::OpenedUrls opened({QStringLiteral("file"), QStringLiteral("https")});
    window->SelectNames({"report", "shop"});
    MenuCommand(*window->MakeContextMenu(), "Open URL In A Browser")->trigger();
    EXPECT_EQ(opened.urls,
              (QStringList{QUrl::fromLocalFile(QString::fromStdString(script.string())).toString(),
                           QStringLiteral("https://shop.example/")}));
}

TEST_F(WatchcombeTest, ADropRecordOpensANewWebUpdateOnce)
{
    AddWebUpdate("News", "https://old.example/");
    CKVREventWebUpdate dropped;
    dropped.SetName("News");
    dropped.SetURL("https://news.example/");
    // The export takes the dropped record and returns the same pointer.
    EXPECT_EQ(KVR_RESOLVE_EXPORT(*m_library, KVR_WebUpdateEditDialogSetDropURLData)(&dropped), &dropped);

    EditDialog(nullptr, nullptr, [](QDialog& dialog) {
        EXPECT_EQ(Find<QLineEdit>(dialog, "primaryURL")->text(), QStringLiteral("https://news.example/"));
        // OK with the taken name "News" brings the one clash message. Cancel then closes without
        // saving.
        Click(dialog, "ok");
        Click(dialog, "cancel");
    });
    // The second dialog starts empty, so a dropped record fills only the next dialog opened.
    EditDialog(nullptr, nullptr, [](QDialog& dialog) {
        EXPECT_EQ(Find<QLineEdit>(dialog, "primaryURL")->text(), QString());
        Click(dialog, "cancel");
    });

    EXPECT_EQ(messages.size(), 1U) << "the existing web update is not overwritten";
    EXPECT_EQ(database().GetWebUpdateFromName("News")->GetURL(), "https://old.example/");
}

} // namespace

// The file grabber's window, driven as a user would, against a loopback server; and the real
// library as the host loads, shows and frees it.

#include "LinkListModel.h"
#include "LinkListView.h"
#include "MessageDialog.h"
#include "MessageNames.h"
#include "ScrapfellDialog.h"
#include "TrellisOleDropTarget.h"
#include "core/RecordedMessages.h"
#include "host/HostTestSupport.h"
#include "operations/ModalInterfaceCount.h"
#include "plugins/ModuleSlots.h"
#include "settings/Settings.h"
#include "support/GuiTestApplication.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

using namespace kvr::filegrabber;
using namespace std::chrono_literals;

namespace {

// Registered during static initialisation so the GUI application environment is set up before any
// test in this file runs.
const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

constexpr int WaitMs = 20000;
// Every file route serves these 20 KiB, and downloaded files are compared against them.
const std::string FileBody(20 * 1024, 'f');

// Stands in for the host window: frees the library a "Kelvora_UnloadDLL" names, and keeps the
// slots it was asked about.
class HostWindow : public QWidget
{
public:
    // The slots object is parented to this window and is what Show, HideAll and Unload act on.
    CKVRModuleSlots slots{this};
    // The wParam of each unload message, in the order received, so a test can check which slot
    // asked.
    std::vector<kvr::MessageWParam> unloadRequests;

protected:
    bool event(QEvent* event) override
    {
        // The registered message id is compared at run time; any other event goes to QWidget as
        // usual.
        if (event->type() != kvr::RegisterMessage(kvr::UnloadDLLMessageName))
            return QWidget::event(event);
        const kvr::MessageWParam slot = static_cast<kvr::RegisteredMessageEvent*>(event)->wParam();
        unloadRequests.push_back(slot);
        // Unloads the slot, then returns true so the message counts as handled.
        slots.Unload(slot);
        return true;
    }
};

// Each test opens a fresh dialog against a local HTTP server whose routes cover a page with links,
// its files, a page over the size limit and requests that never get an answer.
class ScrapfellTest : public testing::Test
{
protected:
    ScrapfellTest()
    {
        httplib::Server& routes = m_server.server();
        // The three links are relative, parent-relative and root-relative; resolved against
        // /dir/page.html they give /dir/a.zip, /files/B.ZIP and /img/c.png.
        routes.Get("/dir/page.html", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(
                R"(<a href="a.zip">a</a> <a href="../files/B.ZIP">b</a> <img src="/img/c.png">)",
                "text/html");
        });
        routes.Get(R"(/(dir|files|img)/.*)", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(FileBody, "application/octet-stream");
        });
        routes.Get("/large.html", [](const httplib::Request&, httplib::Response& response) {
            // One byte over 1 MiB (1,048,577 bytes), just past the limit the browse refuses.
            response.set_content(std::string(1024 * 1024 + 1, ' '), "text/html");
        });
        // Requests under /stall get no answer, which keeps a browse or a download running for as
        // long as a test needs.
        m_server.Stall(R"(/stall.*)");
        m_server.Start();
        // Seeds the stored folder and URL that the dialog shows when it opens.
        KVR_SetRegScrapfellLastDownloadDir(folder.path().string());
        KVR_SetRegScrapfellLastURLToBrowse(m_server.Url("/dir/page.html"));
    }
    // The QPointer is null if the dialog already destroyed itself, and deleting null does nothing.
    ~ScrapfellTest() override { delete window.data(); }

    CScrapfellDialog* Open(const DownloadPoolSettings& downloadSettings = {})
    {
        // The address of slot serves as the module slot handle; the unload test expects that same
        // address back as the message's wParam.
        window = new CScrapfellDialog(reinterpret_cast<KVR_MODULESLOT*>(&slot), &host, downloadSettings);
        window->show();
        return window;
    }

    QLineEdit* UrlEdit() const { return window->findChild<QLineEdit*>(QStringLiteral("urlEdit")); }
    // Finds a button by its visible text, or returns nullptr; a changed label would make the
    // caller dereference null.
    QPushButton* Button(const QString& text) const
    {
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }
    CLinkListModel& Model() const { return *window->GetModel(); }
    CLinkListView& List() const { return *window->GetList(); }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const kvr::test::RecordedMessage& message : recorded.messages())
            texts.push_back(message.text);
        return texts;
    }
    QString Status(int row) const
    {
        return Model().data(Model().index(row, CLinkListModel::StatusColumn), Qt::DisplayRole).toString();
    }
    // Counts statuses by prefix, so "Downloading" also matches "Downloading 25% (1.5 KB/s)".
    int CountStatus(const QString& prefix) const
    {
        int count = 0;
        for (int row = 0; row < Model().rowCount(); ++row)
            count += Status(row).startsWith(prefix) ? 1 : 0;
        return count;
    }
    std::vector<std::string> SelectedUrls() const
    {
        std::vector<std::string> urls;
        for (const int row : List().GetSelectedRows())
            urls.push_back(Model().GetUrl(row));
        return urls;
    }
    void Browse(const std::string& url)
    {
        UrlEdit()->setText(QString::fromStdString(url));
        QTest::mouseClick(Button(QStringLiteral("Browse URL For Links")), Qt::LeftButton);
        // Waits until browsing ends, so any error message has been recorded by the time this
        // returns.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window->IsBrowsing(); }, WaitMs));
    }

    // Opens the list's menu from the keyboard, notes which commands it enables, and chooses one.
    std::map<QString, bool> UseListMenu(const QString& choice = {})
    {
        std::map<QString, bool> enabled;
        // Relies on the menu running its own event loop inside sendEvent: the zero timer fires
        // while the menu is open, before this function returns, which is what keeps the reference
        // capture valid. If no popup is active, enabled stays empty.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr)
                return;
            for (QAction* action : menu->actions()) {
                if (!action->isSeparator())
                    enabled[action->text()] = action->isEnabled();
                if (action->text() == choice)
                    action->trigger();
            }
            menu->close();
        });
        // A keyboard request opens the menu without a mouse press, at point (1, 1) of the list's
        // viewport.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                  List().viewport()->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(List().viewport(), &request);
        return enabled;
    }

    // Answers the next file dialog with path.
    static void AnswerFileDialog(const QString& path)
    {
        // Uses the same trick as the list menu: the zero timer fires inside the modal file
        // dialog's loop, while exactly one modal interface is counted.
        QTimer::singleShot(0, [path] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(KVR_GetModalInterfaceCount(), 1);
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }

    // Every message is answered with OK, which is no "Yes" to a question.
    kvr::test::RecordedMessages recorded;
    kvr::test::ScopedEmptySettings settings;
    kvr::test::TemporaryDirectory folder;
    kvr::test::LoopbackHttpServer m_server;
    int slot = 0;
    HostWindow host;
    // Becomes null once the dialog deletes itself, which the close tests wait for.
    QPointer<CScrapfellDialog> window;
};

TEST_F(ScrapfellTest, BrowsingListsThePagesLinksSelectedAndPending)
{
    Open();
    EXPECT_EQ(UrlEdit()->text().toStdString(), m_server.Url("/dir/page.html"));
    QTest::mouseClick(Button(QStringLiteral("Browse URL For Links")), Qt::LeftButton);
    // The three links on the page give three rows.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Model().rowCount() == 3; }, WaitMs));

    const std::vector<std::string> urls{m_server.Url("/dir/a.zip"), m_server.Url("/files/B.ZIP"),
                                        m_server.Url("/img/c.png")};
    EXPECT_EQ(Model().GetUrls(), urls);
    // Every row a browse adds is selected, so Start Download acts on all of them.
    EXPECT_EQ(SelectedUrls(), urls);
    EXPECT_EQ(Model().GetFileType(2), "Image ( PNG )");
    EXPECT_EQ(Status(0), QStringLiteral("Pending"));
    EXPECT_TRUE(Button(QStringLiteral("Start Download"))->isEnabled());

    // The same page again adds nothing.
    Browse(m_server.Url("/dir/page.html"));
    EXPECT_EQ(Model().rowCount(), 3);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ScrapfellTest, APageThatCannotBeListedIsToldAndChangesNothing)
{
    Open();
    Browse(m_server.Url("/dir/page.html"));
    const struct
    {
        // The URL to browse and the one message it should produce.
        std::string url;
        std::string message;
    } cases[] = {
        {kvr::test::RefusedUrl("/page.html"), "The session could not be open.  Verify the URL."},
        {m_server.Url("/missing.html"), "The session could not be open.  Verify the URL."},
        {m_server.Url("/large.html"),
         "The web page is larger than 1 MB ( 1,048,576 bytes ): its links cannot be "
         "listed.  Verify the URL."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.url);
        // Exactly one new message per failed browse; the rows from the first browse stay as they
        // were.
        const std::size_t before = recorded.messages().size();
        Browse(test.url);
        ASSERT_EQ(Messages().size(), before + 1);
        EXPECT_EQ(Messages().back(), test.message);
        EXPECT_EQ(Model().rowCount(), 3);
        EXPECT_TRUE(UrlEdit()->isEnabled());
    }
}

TEST_F(ScrapfellTest, ABrowsingWindowStaysOpenAndCanBeCancelled)
{
    Open();
    UrlEdit()->setText(QString::fromStdString(m_server.Url("/stall")));
    QTest::mouseClick(Button(QStringLiteral("Browse URL For Links")), Qt::LeftButton);
    // Waits until the server holds the request, so the dialog is really in mid-browse.
    ASSERT_TRUE(m_server.WaitForStalledRequest(20s));
    EXPECT_TRUE(window->IsBrowsing());
    EXPECT_FALSE(UrlEdit()->isEnabled());
    EXPECT_FALSE(List().isEnabled());

    // Closing while browsing is refused: the window survives and shows one message.
    window->close();
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"The File Grabber Assistant is still browsing the web page.  "
                                       "Please, wait during the time the page is downloading."});

    QTest::mouseClick(Button(QStringLiteral("Cancel Browsing")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->IsBrowsing(); }, WaitMs));
    EXPECT_TRUE(UrlEdit()->isEnabled());
    EXPECT_TRUE(Button(QStringLiteral("Browse URL For Links"))->isEnabled());
    // Cancelling adds no message of its own.
    EXPECT_EQ(Messages().size(), 1U);
}

TEST_F(ScrapfellTest, SixFilesDownloadAtOnceAndTheOthersWaitTheirTurn)
{
    Open();
    std::vector<std::string> urls;
    // Ten downloads that never finish, so the counts of active and queued rows hold still.
    for (int file = 0; file < 10; ++file)
        urls.push_back(m_server.Url("/stall/" + std::to_string(file) + ".zip"));
    Model().AddUrls(urls);
    List().selectAll();
    QTest::mouseClick(Button(QStringLiteral("Start Download")), Qt::LeftButton);

    // Six downloads run at once; the other four wait as Queued.
    ASSERT_TRUE(QTest::qWaitFor([this] { return CountStatus(QStringLiteral("Downloading")) == 6; }, WaitMs));
    EXPECT_EQ(CountStatus(QStringLiteral("Queued")), 4);

    // Closing asks first; anything but Yes keeps the downloads going.
    window->close();
    ASSERT_FALSE(window.isNull());
    ASSERT_EQ(Messages().size(), 1U);
    // The recorded answer is OK, which is not Yes, so the window stays open.
    EXPECT_EQ(recorded.messages()[0].flags, TRELLIS_MB_ICONQUESTION | TRELLIS_MB_YESNO);
    EXPECT_EQ(Messages()[0].rfind("The File Grabber Assistant is still downloading files.", 0), 0U);

    // A cancelled download is told so, and the next one takes its slot.
    List().clearSelection();
    // SelectRows takes a first row and a count: here, row 0 only.
    List().SelectRows(0, 1);
    UseListMenu(QStringLiteral("Cancel Download"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Status(0) == QStringLiteral("Cancelled"); }, WaitMs));
    // The queued count drops from 4 to 3 as one queued file takes the freed slot.
    ASSERT_TRUE(QTest::qWaitFor([this] { return CountStatus(QStringLiteral("Queued")) == 3; }, WaitMs));

    // The host's hide destroys the window at once: every transfer stops and leaves no file.
    delete window.data();
    // No file, partial or complete, is left in the folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(ScrapfellTest, DownloadedFilesGoToTheFolderWithFreeNames)
{
    // An existing A.ZIP makes the name a.zip taken, names being compared without case, so that
    // download is saved as a(1).zip and "mine" is kept.
    kvr::test::WriteFile(folder.path() / "A.ZIP", "mine");
    DownloadPoolSettings quick;
    // A zero interval sends progress without delay.
    quick.progressInterval = 0ms;
    Open(quick);
    Browse(m_server.Url("/dir/page.html"));
    // The browse left all three rows selected, so all three download.
    QTest::mouseClick(Button(QStringLiteral("Start Download")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return CountStatus(QStringLiteral("Completed")) == 3; }, WaitMs));

    EXPECT_EQ(kvr::test::ReadFile(folder.path() / "A.ZIP"), "mine");
    for (const char* name : {"a(1).zip", "B.ZIP", "c.png"})
        EXPECT_EQ(kvr::test::ReadFile(folder.path() / name), FileBody) << name;

    // The map records that Clear Completed was enabled before it was chosen.
    EXPECT_TRUE(UseListMenu(QStringLiteral("Clear Completed"))[QStringLiteral("Clear Completed")]);
    EXPECT_EQ(Model().rowCount(), 0);
}

TEST_F(ScrapfellTest, TheListsCommandsWorkOnTheSelectedRows)
{
    Open();
    Model().AddUrls(
        {"http://h/0.zip", "http://h/1.gif", "http://h/2.zip", "http://h/3.html", "http://h/4.zip"});

    // Nothing selected: row commands that need one row are off.
    std::map<QString, bool> enabled = UseListMenu();
    // Delete is on even with nothing selected; Clear Completed is off because no row has
    // completed.
    EXPECT_TRUE(enabled[QStringLiteral("Delete")]);
    EXPECT_FALSE(enabled[QStringLiteral("Copy URL")]);
    EXPECT_FALSE(enabled[QStringLiteral("Select Same File Type")]);
    EXPECT_FALSE(enabled[QStringLiteral("Clear Completed")]);

    // Delete: the row now at the first deleted position is selected.
    List().SelectRows(1, 2);
    List().setFocus();
    QTest::keyClick(&List(), Qt::Key_Delete);
    EXPECT_EQ(Model().GetUrls(),
              (std::vector<std::string>{"http://h/0.zip", "http://h/3.html", "http://h/4.zip"}));
    EXPECT_EQ(SelectedUrls(), std::vector<std::string>{"http://h/3.html"});

    List().clearSelection();
    // Row 2 is now 4.zip; choosing Select Same File Type adds the other zip, 0.zip.
    List().SelectRows(2, 1);
    UseListMenu(QStringLiteral("Select Same File Type"));
    EXPECT_EQ(SelectedUrls(), (std::vector<std::string>{"http://h/0.zip", "http://h/4.zip"}));
    // Removes 3.html, the one unselected row.
    UseListMenu(QStringLiteral("Delete Unselected"));
    EXPECT_EQ(Model().GetUrls(), (std::vector<std::string>{"http://h/0.zip", "http://h/4.zip"}));

    List().clearSelection();
    // Row 1 is 4.zip.
    List().SelectRows(1, 1);
    UseListMenu(QStringLiteral("Copy URL"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("http://h/4.zip"));

    // A piece of a page on the clipboard: its links are listed against its source address.
    auto* copied = new QMimeData;
    copied->setHtml(QStringLiteral("<a href=\"5.zip\">five</a>"));
    copied->setData(QStringLiteral("text/x-moz-url-priv"), QByteArrayLiteral("http://h/dir/page.html"));
    QGuiApplication::clipboard()->setMimeData(copied);
    EXPECT_TRUE(UseListMenu(QStringLiteral("Paste"))[QStringLiteral("Paste")]);
    // 5.zip resolves against the source page's directory.
    EXPECT_EQ(Model().GetUrls().back(), "http://h/dir/5.zip");
    EXPECT_EQ(SelectedUrls().back(), "http://h/dir/5.zip");
    // The URL box takes the source address of the pasted piece.
    EXPECT_EQ(UrlEdit()->text(), QStringLiteral("http://h/dir/page.html"));
}

TEST_F(ScrapfellTest, ADroppedAddressIsBrowsed)
{
    Open();
    QMimeData dropped;
    dropped.setUrls({QUrl(QString::fromStdString(m_server.Url("/dir/page.html")))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    // The drag-enter goes first so the view accepts the drop that follows.
    QApplication::sendEvent(List().viewport(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(List().viewport(), &drop);

    // A dropped address is browsed, which gives the page's three rows.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Model().rowCount() == 3; }, WaitMs));
    EXPECT_EQ(UrlEdit()->text().toStdString(), m_server.Url("/dir/page.html"));
}

TEST_F(ScrapfellTest, AHeaderClickSortsAndASecondOneTurnsTheOrderRound)
{
    Open();
    Model().AddUrls({"http://h/b.zip", "http://h/c.gif", "http://h/a.zip"});
    List().SelectRows(0, 1);
    QHeaderView* header = List().horizontalHeader();
    // 10 pixels into the URL column's header section.
    const QPoint urlHeader(header->sectionViewportPosition(CLinkListModel::UrlColumn) + 10, 5);

    // The first click sorts ascending, the second descending; b.zip, selected at row 0, stays
    // selected throughout.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, urlHeader);
    EXPECT_EQ(Model().GetUrls(),
              (std::vector<std::string>{"http://h/a.zip", "http://h/b.zip", "http://h/c.gif"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, urlHeader);
    EXPECT_EQ(Model().GetUrls(),
              (std::vector<std::string>{"http://h/c.gif", "http://h/b.zip", "http://h/a.zip"}));
    EXPECT_EQ(SelectedUrls(), std::vector<std::string>{"http://h/b.zip"});
}

TEST_F(ScrapfellTest, ListsAreSavedAndLoadedThroughFileDialogs)
{
    Open();
    Model().AddUrls({"http://h/a.zip", "http://h/b.zip"});
    const QString list = QString::fromStdString(folder.file("links.txt"));

    AnswerFileDialog(list);
    // Action 1 of the first menu in the menu bar saves the list and action 0 loads one.
    window->findChild<QMenuBar*>()->actions().front()->menu()->actions().at(1)->trigger();
    EXPECT_EQ(kvr::test::ReadFile(folder.path() / "links.txt"), "http://h/a.zip\r\nhttp://h/b.zip\r\n");

    kvr::test::WriteFile(folder.path() / "links.txt", "http://h/b.zip\nhttp://h/c.zip\n");
    AnswerFileDialog(list);
    window->findChild<QMenuBar*>()->actions().front()->menu()->actions().at(0)->trigger();
    // Loading adds to the list: b.zip is already there, so only c.zip is added, and it alone is
    // selected.
    EXPECT_EQ(Model().GetUrls(),
              (std::vector<std::string>{"http://h/a.zip", "http://h/b.zip", "http://h/c.zip"}));
    EXPECT_EQ(SelectedUrls(), std::vector<std::string>{"http://h/c.zip"});
    // The count is back to 0 once the file dialog has closed.
    EXPECT_EQ(KVR_GetModalInterfaceCount(), 0);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ScrapfellTest, TheFieldsAreKeptAndTheHostAskedToFreeTheLibrary)
{
    Open();
    UrlEdit()->setText(QStringLiteral("http://example.org/files/"));
    window->findChild<QLineEdit*>(QStringLiteral("folderEdit"))->setText(QStringLiteral("/srv/downloads"));
    window->close();
    // With nothing running, closing destroys the window at once.
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.isNull(); }, WaitMs));
    // Delivers the unload message the closing window posted to the host.
    QCoreApplication::sendPostedEvents(&host);

    EXPECT_EQ(KVR_GetRegScrapfellLastURLToBrowse(), "http://example.org/files/");
    EXPECT_EQ(KVR_GetRegScrapfellLastDownloadDir(), "/srv/downloads");
    // The wParam is the slot handle the dialog was opened with.
    EXPECT_EQ(host.unloadRequests,
              std::vector<kvr::MessageWParam>{reinterpret_cast<kvr::MessageWParam>(&slot)});
}

TEST_F(ScrapfellTest, TheHostLoadsTheLibraryAndFreesItWhenItsWindowHasGone)
{
    const kvr::test::ScopedDataRoot root;
    const std::filesystem::path library = root.path() / "libScrapfell.so";
    // Copies the built library into the data root, which the host loads from.
    std::filesystem::copy_file(KVR_SCRAPFELL_FILE, library);

    // Showing twice gives one visible window; the loop below checks that no second one appears.
    ASSERT_TRUE(host.slots.Show(KVR_MODULE_FILEGRABBER));
    ASSERT_TRUE(host.slots.Show(KVR_MODULE_FILEGRABBER));
    QWidget* assistant = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowTitle() == QStringLiteral("File Grabber Assistant") && widget->isVisible()) {
            EXPECT_EQ(assistant, nullptr);
            assistant = widget;
        }
    }
    ASSERT_NE(assistant, nullptr);

    // A page read under way when the window closes is stopped with it.
    assistant->findChild<QLineEdit*>(QStringLiteral("urlEdit"))
        ->setText(QString::fromStdString(m_server.Url("/stall")));
    for (QPushButton* button : assistant->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Browse URL For Links"))
            QTest::mouseClick(button, Qt::LeftButton);
    }
    ASSERT_TRUE(m_server.WaitForStalledRequest(20s));
    // Hiding unloads the library at once, even while a page read is stalled.
    host.slots.HideAll();
    EXPECT_FALSE(host.slots.IsLoaded(KVR_MODULE_FILEGRABBER));
    QCoreApplication::sendPostedEvents(&host);

    // Opens the window again, then closes it through its close box.
    ASSERT_TRUE(host.slots.Show(KVR_MODULE_FILEGRABBER));
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowTitle() == QStringLiteral("File Grabber Assistant") && widget->isVisible())
            widget->close();
    }
    // Runs the deferred deletion first, which posts the unload request; the second call delivers
    // it to the host.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(&host);
    EXPECT_FALSE(host.slots.IsLoaded(KVR_MODULE_FILEGRABBER));
    EXPECT_FALSE(kvr::test::IsLibraryLoaded(library));
}

} // namespace

// The clipboard assistant's window, loaded from the real Copyholt library through the host's
// module slots and driven as a user drives it: the list and the search box, the context menu and
// its save dialogs, Delete, double clicks, drops, the push pin, and closing, which frees the
// library.

#include "MessageDialog.h"
#include "core/RecordedMessages.h"
#include "host/HostTestSupport.h"
#include "host/ModuleHostWindow.h"
#include "settings/Settings.h"
#include "support/GuiTestApplication.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The application is registered as a global environment, so it exists before any fixture builds
// the module host or a window.
const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

using Rows = std::vector<std::string>;

QClipboard* Clipboard()
{
    return QGuiApplication::clipboard();
}

// A context-menu entry as the tests compare it. A separator has the text "-", and the defaulted ==
// lets whole expected menus be compared in one check.
struct MenuItem
{
    std::string text;
    bool enabled;

    bool operator==(const MenuItem&) const = default;
};

// Member order matters. The root, the settings and the temporary directory are declared before the
// library path and the host, so the path can use the root and the host starts on those settings.
// Members are destroyed in reverse order.
class CopyholtDialogTest : public testing::Test
{
protected:
    CopyholtDialogTest()
    {
        // The host loads this copy of the library, so the closing test can check that this exact
        // file is unloaded. copy_file throws if the copy fails.
        std::filesystem::copy_file(KVR_COPYHOLT_FILE, library);
        // A cleared clipboard makes the top row start as "Default Clipboard|Empty", which the drop
        // test relies on.
        Clipboard()->clear();
        // Automatic adding is switched on before the window opens; without it each Copy would only
        // replace the top row and no history rows would build up.
        KVR_SetRegCopyholtAddNewBuffersAutomatically(true);
        // Save dialogs open in the temporary directory, and the menu test compares against that
        // folder.
        KVR_SetRegCopyholtLastSaveDir(directory.path().string());
    }

    // Hiding every module and then delivering the events posted to the host lets the host finish
    // closing while the fixture's members still exist.
    ~CopyholtDialogTest() override
    {
        host.slots.HideAll();
        QCoreApplication::sendPostedEvents(&host);
    }

    // Opens the window as the tray menu does.
    QWidget* Show()
    {
        // Show looks for the visible top-level widget with this title, and the last match wins. If
        // none is found, window stays null and the check fails.
        EXPECT_TRUE(host.slots.Show(KVR_MODULE_CLIPBOARD));
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->windowTitle() == QStringLiteral("Clipboard Assistant"))
                window = widget;
        }
        EXPECT_NE(window, nullptr);
        return window;
    }

    // These helpers take the first child of each type, which is enough because the window's list
    // and search box are found this way in every test. Column 0 holds the kind and column 1 the
    // preview.
    QTreeView* List() const { return window->findChild<QTreeView*>(); }
    QString Cell(int row, int column) const { return List()->model()->index(row, column).data().toString(); }
    QLineEdit* Search() const { return window->findChild<QLineEdit*>(); }

    // The window's control of that accessible name.
    template <typename Control>
    Control* Named(const char* name) const
    {
        // Named returns nullptr when no control has that accessible name.
        for (Control* control : window->findChildren<Control*>()) {
            if (control->accessibleName() == QString::fromUtf8(name))
                return control;
        }
        return nullptr;
    }

    QWidget* DropZone() const { return Named<QLabel>("Drop zone"); }

    // Each row is written as "kind|preview", for example "Text|Holiday photos", so one vector
    // comparison checks the whole list.
    Rows ListRows() const
    {
        Rows rows;
        for (int row = 0; row < List()->model()->rowCount(); ++row)
            rows.push_back((Cell(row, 0) + QLatin1Char('|') + Cell(row, 1)).toStdString());
        return rows;
    }

    bool ListShows(const Rows& rows) const
    {
        // qWaitFor keeps running the event loop while it polls, because the list updates from
        // clipboard signals that the loop delivers.
        return QTest::qWaitFor([&] { return ListRows() == rows; });
    }

    void Copy(const char* text) const
    {
        Clipboard()->setText(QString::fromUtf8(text));
        // Copy returns only once the top row shows the new text, so the next step sees the updated
        // list.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Cell(0, 1) == QString::fromUtf8(text); }));
    }

    void Select(int row) const { List()->setCurrentIndex(List()->model()->index(row, 0)); }

    // Opens the list's context menu from the keyboard and returns its items; chooses the item
    // named choose, if any, and answers the save dialog it opens with the file saveAs.
    std::vector<MenuItem> ContextMenu(const QString& choose = {}, const std::string& saveAs = {})
    {
        // The sent event opens the menu in a nested event loop, so sendEvent returns only after
        // the menu closes. The zero-delay timer is queued first and runs inside that loop, and it
        // fills items through a reference that stays valid the whole time.
        std::vector<MenuItem> items;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                items.push_back(
                    {action->isSeparator() ? "-" : action->text().toStdString(), action->isEnabled()});
                if (action->text() == choose)
                    chosen = action;
            }
            // The menu is closed before the chosen action is triggered, so a save dialog opened by
            // the action is the active modal widget rather than the popup.
            menu->close();
            if (chosen == nullptr)
                return;
            if (!saveAs.empty()) {
                // The save dialog runs its own nested loop when the action is triggered. This
                // timer is queued before trigger() so that it runs inside that loop and answers
                // the dialog.
                QTimer::singleShot(0, [&] {
                    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                    ASSERT_NE(dialog, nullptr);
                    EXPECT_EQ(dialog->windowTitle(), choose);
                    // The folder the dialog opened in is recorded so the test can check where a
                    // missing stored folder led it.
                    saveDialogFolder = dialog->directory().absolutePath().toStdString();
                    dialog->selectFile(QString::fromStdString(saveAs));
                    static_cast<QDialog*>(dialog)->accept();
                });
            }
            chosen->trigger();
        });
        // A keyboard context-menu event at the list's top-left corner, mapped to global
        // coordinates, opens the menu without needing a mouse position on a row.
        QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, QPoint(), List()->mapToGlobal(QPoint()));
        QCoreApplication::sendEvent(List(), &keyboard);
        return items;
    }

    kvr::test::ScopedDataRoot root;
    kvr::test::ScopedEmptySettings settings;
    kvr::test::TemporaryDirectory directory;
    std::filesystem::path library = root.path() / "libCopyholt.so";
    kvr::test::ModuleHostWindow host;
    // The QPointer becomes null when the window is deleted, which is how the closing test sees
    // that the window is gone.
    QPointer<QWidget> window;
    // This collects the message boxes the window asks for, each as its text, caption and flags, so
    // tests can check them without a dialog appearing.
    kvr::test::RecordedMessages recorded;
    /// The folder the last save dialog opened in.
    std::string saveDialogFolder;
};

// The newline shows as a space in the preview. The search ignores case but always keeps the top
// row. The selection follows its buffer, not its row number: after "Annual report" is added,
// clearing the search shows four rows and "Quarterly report" is at row 2.
TEST_F(CopyholtDialogTest, TheListShowsTheClipboardAndItsHistoryAndTheSearchBoxFiltersIt)
{
    Clipboard()->setText(QStringLiteral("first line\nsecond line"));
    Show();
    ASSERT_TRUE(ListShows({"Text|first line second line"}));
    Copy("Quarterly report");
    Copy("Holiday photos");
    ASSERT_TRUE(ListShows({"Text|Holiday photos", "Text|Quarterly report", "Text|first line second line"}));

    Select(1);
    QTest::keyClicks(Search(), QStringLiteral("REPORT"));
    EXPECT_EQ(ListRows(), (Rows{"Text|Holiday photos", "Text|Quarterly report"}));
    // A change while filtering keeps the filter, and the selection stays with its buffer.
    Copy("Annual report");
    EXPECT_EQ(ListRows(), (Rows{"Text|Annual report", "Text|Quarterly report"}));
    EXPECT_EQ(Cell(List()->currentIndex().row(), 1), QStringLiteral("Quarterly report"));
    Search()->clear();
    EXPECT_EQ(ListRows().size(), 4u);
    EXPECT_EQ(List()->currentIndex().row(), 2);
}

// With no selection only "Free All Buffers" is enabled. The top row (row 0) is the clipboard
// itself, so it cannot be copied to the default buffer. A history row enables copying and freeing
// and adds a save item after a further separator.
TEST_F(CopyholtDialogTest, TheContextMenuOffersWhatTheSelectionAllowsAndSavesIt)
{
    Show();
    Copy("some text");
    Copy("more text");
    const MenuItem separator{"-", true};
    const MenuItem addAutomatically{"Add New Buffers Automatically", true};

    List()->clearSelection();
    EXPECT_EQ(ContextMenu(), (std::vector<MenuItem>{{"Copy To Default Buffer", false},
                                                    separator,
                                                    {"Free Buffer", false},
                                                    {"Free All Buffers", true},
                                                    separator,
                                                    addAutomatically}));
    Select(0);
    EXPECT_EQ(ContextMenu().front(), (MenuItem{"Copy To Default Buffer", false}));

    Select(1);
    // A stored folder that no longer exists: the dialog opens in its nearest folder that does.
    KVR_SetRegCopyholtLastSaveDir(directory.file("gone/deeper"));
    const std::string saved = directory.file("saved");
    EXPECT_EQ(ContextMenu(QStringLiteral("Save Buffer To Text File"), saved),
              (std::vector<MenuItem>{{"Copy To Default Buffer", true},
                                     separator,
                                     {"Free Buffer", true},
                                     {"Free All Buffers", true},
                                     separator,
                                     addAutomatically,
                                     separator,
                                     {"Save Buffer To Text File", true}}));
    // The dialog gave the name its extension.
    EXPECT_EQ(kvr::test::ReadFile(saved + ".txt"), "some text");
    EXPECT_EQ(saveDialogFolder, directory.path().string());
    EXPECT_TRUE(recorded.messages().empty());

    // Choosing the toggle flips the stored setting from the true set in the constructor to false.
    ContextMenu(QStringLiteral("Add New Buffers Automatically"));
    EXPECT_FALSE(KVR_GetRegCopyholtAddNewBuffersAutomatically());
}

// The drag-enter event is sent before the drop, as in a real drag. The dropped bytes become a
// 19-byte image buffer below the empty top row, and the clipboard is not changed.
TEST_F(CopyholtDialogTest, APictureThatCannotBeReadIsNotSavedAndTheUserIsTold)
{
    Show();
    QMimeData broken;
    broken.setData(QStringLiteral("image/png"), "\x89PNG\r\n\x1a\n not really");
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &broken, Qt::LeftButton, Qt::NoModifier);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &broken, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(DropZone(), &enter);
    QCoreApplication::sendEvent(DropZone(), &drop);
    ASSERT_TRUE(ListShows({"Default Clipboard|Empty", "Image|Memory Size = 19 Bytes"}));

    Select(1);
    // Saving tries to read the picture. When that fails, an error box is recorded and no file is
    // created.
    ContextMenu(QStringLiteral("Save Buffer To Image File"), directory.file("picture.bmp"));

    EXPECT_EQ(recorded.messages(),
              (std::vector<kvr::test::RecordedMessage>{
                  {"The file could not be saved.  The clipboard format is probably not supported.", "Error",
                   TRELLIS_MB_OK | TRELLIS_MB_ICONSTOP}}));
    EXPECT_FALSE(std::filesystem::exists(directory.file("picture.bmp")));
}

// Deleting the last row selects the new last row, and deleting a middle row selects the buffer
// that moves into its place.
TEST_F(CopyholtDialogTest, DeleteFreesTheRowAndDoubleClickCopiesItBack)
{
    Show();
    for (const char* text : {"A", "B", "C", "D"})
        Copy(text);
    ASSERT_TRUE(ListShows({"Text|D", "Text|C", "Text|B", "Text|A"}));

    Select(3);
    QTest::keyClick(List(), Qt::Key_Delete);
    EXPECT_EQ(ListRows(), (Rows{"Text|D", "Text|C", "Text|B"}));
    EXPECT_EQ(List()->currentIndex().row(), 2);
    Select(1);
    QTest::keyClick(List(), Qt::Key_Delete);
    EXPECT_EQ(ListRows(), (Rows{"Text|D", "Text|B"}));
    EXPECT_EQ(List()->currentIndex().row(), 1);

    // The item view takes a double click only on the row its preceding press was on.
    const QPoint row = List()->visualRect(List()->model()->index(1, 0)).center();
    QTest::mousePress(List()->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseRelease(List()->viewport(), Qt::LeftButton, {}, row);
    // Double-clicking puts "B" back on the clipboard, so it becomes the top row. Its history row
    // stays, because a copy back adds nothing and removes nothing.
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, row);
    EXPECT_EQ(Clipboard()->text(), QStringLiteral("B"));
    EXPECT_EQ(ListRows(), (Rows{"Text|B", "Text|B"}));
}

// The first opening is centred to within 4 pixels. Escape does not close the window.
TEST_F(CopyholtDialogTest, ClosingKeepsThePinAndThePlaceAndFreesTheLibrary)
{
    Show();
    // A first start: a sensible size, centred.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((window->geometry().center() - screen.center()).manhattanLength(), 4);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());

    // In Qt, changing window flags hides a widget, so this checks that pinning the window shows it
    // again.
    QTest::mouseClick(Named<QAbstractButton>("Stay on top"), Qt::LeftButton);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->isVisible());
    window->setGeometry(40, 50, 500, 400);

    window->close();
    // close() deletes the window later. Flushing the deferred deletes destroys it, and the host's
    // posted events then unload the library, so the checks below see both results.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(&host);

    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(host.slots.IsLoaded(KVR_MODULE_CLIPBOARD));
    EXPECT_FALSE(kvr::test::IsLibraryLoaded(library));
    EXPECT_TRUE(KVR_GetRegCopyholtStayOnTop());
    EXPECT_EQ(KVR_GetRegCopyholtPosition(), QRect(40, 50, 500, 400));

    // It comes back where it was, pinned.
    Show();
    EXPECT_EQ(window->geometry(), QRect(40, 50, 500, 400));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

} // namespace

// The to-do list window, loaded from the real Tasklow library through the host's module slots and
// driven offscreen as a user would.

#include "MessageDialog.h"
#include "host/HostTestSupport.h"
#include "host/ModuleHostWindow.h"
#include "settings/DirectoryCatalog.h"
#include "settings/Settings.h"
#include "support/GuiTestApplication.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <deque>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

// gtest takes ownership of the environment and sets it up before any test runs; the pointer is
// kept only so that registration happens during static initialisation.
const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

using Lines = std::vector<std::string>;

// Answers the modal dialogs that open, one after the other, with the answers given in order, and
// notes each as "title: text" (the prompt's text when it opened, or the file dialog's title).
class ModalAnswers
{
public:
    using Answer = std::function<void(QDialog*)>;

    // A modal dialog's exec blocks the caller in its own event loop, so a 5 ms timer, which fires
    // inside that loop, finds the dialog and answers it from there.
    explicit ModalAnswers(std::deque<Answer> answers) : m_answers(std::move(answers))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Poll(); });
        m_poll.start(5);
    }

    const Lines& Seen() const { return m_seen; }
    // True once every queued answer has been used, meaning as many dialogs opened as answers were
    // given.
    bool AllAnswered() const { return m_answers.empty(); }

    /// Types text into a string prompt and presses OK.
    static Answer Type(const QString& text)
    {
        return [text](QDialog* prompt) {
            // The prompt's edit field and OK button are found by object name, so a string prompt
            // must name them stringEdit and okButton.
            prompt->findChild<QLineEdit*>(QStringLiteral("stringEdit"))->setText(text);
            prompt->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        };
    }
    /// Presses OK on a string prompt as it opened.
    static Answer Accept()
    {
        return [](QDialog* prompt) { prompt->findChild<QPushButton*>(QStringLiteral("okButton"))->click(); };
    }
    /// Chooses a file in a file dialog, with the format filter.
    static Answer ChooseFile(const std::string& path, const QString& filter)
    {
        return [path, filter](QDialog* dialog) {
            // Assumes the modal is a QFileDialog, so this answer may be queued only for a file
            // dialog.
            auto* files = static_cast<QFileDialog*>(dialog);
            // The filter is chosen before the file because the export format can depend on both.
            files->selectNameFilter(filter);
            files->selectFile(QString::fromStdString(path));
            dialog->accept();
        };
    }

private:
    void Poll()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Each dialog is answered once: m_answered keeps the last one answered, so later ticks
        // while it closes do nothing. As a QPointer it becomes null when that dialog is destroyed.
        if (dialog == nullptr || dialog == m_answered || m_answers.empty())
            return;
        m_answered = dialog;
        // A file dialog has no stringEdit, so its entry is its title followed by ": " and nothing
        // else.
        const auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("stringEdit"));
        m_seen.push_back(dialog->windowTitle().toStdString() + ": " +
                         (edit != nullptr ? edit->text().toStdString() : std::string()));
        // The answer is removed before it runs, because clicking OK can open the next modal, for
        // example a refused name reopening the prompt. The poll inside that nested loop must then
        // see the next answer.
        Answer answer = std::move(m_answers.front());
        m_answers.pop_front();
        answer(dialog);
    }

    std::deque<Answer> m_answers;
    QPointer<QDialog> m_answered;
    Lines m_seen;
    QTimer m_poll;
};

class TasklowDialogTest : public testing::Test
{
protected:
    TasklowDialogTest()
    {
        // The library is copied beside the data root's program path; IsLibraryLoaded checks this
        // copy.
        std::filesystem::copy_file(KVR_TASKLOW_FILE, library);
        // No message box is shown. Each text is recorded in messages and answered with the next
        // queued button id, or OK when none is left.
        Trellis_SetMessageDialogHandlerForTesting([this](const TRELLIS_MESSAGE& message) {
            messages.push_back(message.text);
            const int answer = answers.empty() ? TRELLIS_IDOK : answers.front();
            if (!answers.empty())
                answers.pop_front();
            return answer;
        });
    }
    ~TasklowDialogTest() override
    {
        // The window is hidden and the host's posted events are delivered before the handler is
        // cleared, so messages sent while closing still reach it.
        host.slots.HideAll();
        QCoreApplication::sendPostedEvents(&host);
        Trellis_SetMessageDialogHandlerForTesting({});
    }

    // Opens the window as the tray menu does.
    QWidget* Open()
    {
        // When Show fails the test gets a null window, and its ASSERT_NE stops it.
        if (!host.slots.Show(KVR_MODULE_TODOLIST))
            return nullptr;
        window = FindWindow();
        // The window's keys need it to be the active window, as it is when the user opens it.
        if (window != nullptr) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        return window;
    }
    static QWidget* FindWindow()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // The window is found by its title among visible top-level widgets, since the library
            // creates it and the host holds it.
            if (widget->windowTitle() == QStringLiteral("To Do List Assistant") && widget->isVisible())
                return widget;
        }
        return nullptr;
    }
    // Closes the window with its close box and lets the host free the library.
    void Close()
    {
        window->close();
        // The DeferredDelete pass deletes the window, which nulls the QPointer. The host's own
        // posted events then let it free the library.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(&host);
    }

    template <typename Widget = QPushButton>
    Widget* Find(const char* name) const
    {
        // Children are found by object name, so each widget the tests drive must carry the name
        // given here.
        return window->findChild<Widget*>(QString::fromLatin1(name));
    }
    QTreeWidget* Tasks() const { return Find<QTreeWidget>("taskList"); }
    QComboBox* Selector() const { return Find<QComboBox>("listSelector"); }
    QAction* Action(const char* name) const { return Find<QAction>(name); }

    std::filesystem::path ListPath(const std::string& fileName) const
    {
        // Lists live in the catalog's Tasklow directory, which ScopedDataRoot creates.
        return std::filesystem::path(KVRDC_GetDirTasklow()) / fileName;
    }
    void WriteList(const std::string& fileName, const std::string& bytes) const
    {
        kvr::test::WriteFile(ListPath(fileName), bytes);
    }
    std::string ReadList(const std::string& fileName) const
    {
        return kvr::test::ReadFile(ListPath(fileName));
    }

    // The rows as "[x] text" or "[ ] text".
    Lines Rows() const
    {
        Lines rows;
        for (int row = 0; row < Tasks()->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = Tasks()->topLevelItem(row);
            // Column 0 holds the check box and column 1 holds the text.
            rows.push_back((item->checkState(0) == Qt::Checked ? "[x] " : "[ ] ") +
                           item->text(1).toStdString());
        }
        return rows;
    }
    QPoint CellCentre(int row, int column) const
    {
        // Gives the cell's centre in viewport coordinates, because the viewport is the widget that
        // receives mouse events.
        return Tasks()->visualRect(Tasks()->model()->index(row, column)).center();
    }
    void Select(int row) const { Tasks()->setCurrentItem(Tasks()->topLevelItem(row)); }
    // A key pressed in the task list, and the messages the window posted to itself delivered. The
    // window is made active first, as the desktop makes it again when a dialog over it closes.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(Tasks(), static_cast<Qt::Key>(key), modifiers);
        // Delivering the events the window posted to itself completes the key's work, so the file
        // has been written when Key returns.
        QCoreApplication::sendPostedEvents(window);
    }
    void ClickCell(int row, int column) const
    {
        QTest::mouseClick(Tasks()->viewport(), Qt::LeftButton, {}, CellCentre(row, column));
        // As with keys, posted events are delivered so that the click's save has happened before
        // the test reads the file.
        QCoreApplication::sendPostedEvents(window);
    }

    // Declared first, so the data root and empty settings exist before the host and library use
    // them, and are destroyed after them; library also needs root's path.
    kvr::test::ScopedDataRoot root;
    kvr::test::ScopedEmptySettings settings;
    std::filesystem::path library = root.path() / "libTasklow.so";
    kvr::test::ModuleHostWindow host;
    QPointer<QWidget> window;
    Lines messages;
    // Button ids for the message handler, used front first; when it is empty, each message gets
    // OK.
    std::deque<int> answers;
};

TEST_F(TasklowDialogTest, OpensOnTheStoredListCentredAtFirstAndKeepsItsPlacePinAndList)
{
    WriteList("Workshop.txt", "0,saw\r\n");
    WriteList("Work.txt", "0,report\r\n1,mail\r\n");
    WriteList("Home.txt", "");
    // "Wor" is only a prefix, so the first list starting with it is shown. Lists are sorted Home,
    // Work, Workshop, putting Work first.
    KVR_SetRegTasklowLastListName("Wor");

    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Selector()->currentText(), QStringLiteral("Work"));
    EXPECT_EQ(Selector()->count(), 3);
    EXPECT_EQ(Rows(), (Lines{"[ ] report", "[x] mail"}));
    // A first start: a sensible size, centred.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // 480 by 520 is the first-start size, grown only if the layout needs more.
    EXPECT_EQ(window->size(), QSize(480, 520).expandedTo(window->minimumSizeHint()));
    // Within 4 pixels of the centre of the screen's available area.
    EXPECT_LE((window->geometry().center() - screen.center()).manhattanLength(), 4);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint);

    QTest::mouseClick(Find<QPushButton>("stayOnTopButton"), Qt::LeftButton);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window->isVisible());
    // Escape is no way to close it.
    QTest::keyClick(Tasks(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    // Index 2 is Workshop, the last of Home, Work and Workshop.
    Selector()->setCurrentIndex(2);
    EXPECT_EQ(Rows(), (Lines{"[ ] saw"}));
    window->setGeometry(40, 30, 620, 420);
    // Closing must save the pin, the last list and the geometry, and free the library; each is
    // checked below.
    Close();

    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(host.slots.IsLoaded(KVR_MODULE_TODOLIST));
    EXPECT_FALSE(kvr::test::IsLibraryLoaded(library));
    EXPECT_TRUE(KVR_GetRegTasklowStayOnTop());
    EXPECT_EQ(KVR_GetRegTasklowLastListName(), "Workshop");
    EXPECT_EQ(KVR_GetRegTasklowPosition(), QRect(40, 30, 620, 420));

    ASSERT_NE(Open(), nullptr);
    // The second open restores the saved geometry instead of centring the window.
    EXPECT_EQ(window->geometry(), QRect(40, 30, 620, 420));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(Find<QPushButton>("stayOnTopButton")->isChecked());
    EXPECT_EQ(Selector()->currentText(), QStringLiteral("Workshop"));
    // No message box appeared during either opening.
    EXPECT_TRUE(messages.empty());
}

TEST_F(TasklowDialogTest, ACheckBoxClickIsOneSavedUndoStepAndAClickOnTheTextIsNone)
{
    WriteList("Today.txt", "0,a\r\n0,b\r\n");
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(Action("undoAction")->isEnabled());

    // Column 0 is the box: the click checks b and writes the file at once.
    ClickCell(1, 0);
    EXPECT_EQ(ReadList("Today.txt"), "0,a\r\n1,b\r\n");
    EXPECT_TRUE(Action("undoAction")->isEnabled());

    // A click on the text only selects the row: the file and the boxes stay as they were.
    ClickCell(0, 1);
    EXPECT_EQ(ReadList("Today.txt"), "0,a\r\n1,b\r\n");
    EXPECT_EQ(Rows(), (Lines{"[ ] a", "[x] b"}));

    // One step only: one undo takes the click back, and nothing is left to undo.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ReadList("Today.txt"), "0,a\r\n0,b\r\n");
    EXPECT_EQ(Rows(), (Lines{"[ ] a", "[ ] b"}));
    EXPECT_FALSE(Action("undoAction")->isEnabled());
    // Ctrl+Y redoes the one step, writing the file again.
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ReadList("Today.txt"), "0,a\r\n1,b\r\n");
    // The space bar toggles the box of the selected row the same way.
    Key(Qt::Key_Space);
    EXPECT_EQ(ReadList("Today.txt"), "1,a\r\n1,b\r\n");
    EXPECT_TRUE(messages.empty());
}

TEST_F(TasklowDialogTest, ADraggedRowMovesItsTaskInTheFileAndUndoPutsItBack)
{
    WriteList("Today.txt", "0,a\r\n1,b\r\n0,c\r\n0,d\r\n");
    ASSERT_NE(Open(), nullptr);
    QWidget* viewport = Tasks()->viewport();
    // The drop point is 2 pixels above the bottom of the last row's text cell, below its middle,
    // so b lands after d rather than before it.
    const QRect last = Tasks()->visualRect(Tasks()->model()->index(3, 1));

    QTest::mousePress(viewport, Qt::LeftButton, {}, CellCentre(1, 1));
    QTest::mouseMove(viewport, last.center());
    QTest::mouseMove(viewport, QPoint(last.center().x(), last.bottom() - 2));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() - 2));
    QCoreApplication::sendPostedEvents(window);

    EXPECT_EQ(ReadList("Today.txt"), "0,a\r\n0,c\r\n0,d\r\n1,b\r\n");
    EXPECT_EQ(Rows(), (Lines{"[ ] a", "[ ] c", "[ ] d", "[x] b"}));
    // The moved task stays selected at its new row.
    EXPECT_EQ(Tasks()->currentItem(), Tasks()->topLevelItem(3));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ReadList("Today.txt"), "0,a\r\n1,b\r\n0,c\r\n0,d\r\n");
}

TEST_F(TasklowDialogTest, TasksAreAddedEditedMovedAndDeletedWithTheButtonsAndKeys)
{
    WriteList("Today.txt", "0,a\r\n0,b\r\n0,c\r\n");
    ASSERT_NE(Open(), nullptr);
    // One flag per button, in the order add, edit, delete, up and down, so each state is a single
    // comparison.
    const auto enabled = [this] {
        std::string flags;
        for (const char* name :
             {"addTaskButton", "editTaskButton", "deleteTaskButton", "moveUpButton", "moveDownButton"})
            flags += Find<QPushButton>(name)->isEnabled() ? '1' : '0';
        return flags;
    };
    // With nothing selected, only add works.
    EXPECT_EQ(enabled(), "10000");

    Select(1);
    EXPECT_EQ(enabled(), "11111");
    {
        // A new task goes before the selected one, which stays selected.
        ModalAnswers modal({ModalAnswers::Type(QStringLiteral("new"))});
        QTest::mouseClick(Find<QPushButton>("addTaskButton"), Qt::LeftButton);
        // The New Task prompt opens empty, so its entry ends after the colon.
        EXPECT_EQ(modal.Seen(), (Lines{"New Task: "}));
    }
    EXPECT_EQ(Rows(), (Lines{"[ ] a", "[ ] new", "[ ] b", "[ ] c"}));
    {
        ModalAnswers modal({ModalAnswers::Type(QStringLiteral("B"))});
        // F2 edits b, which stayed selected after the insert; the prompt opens with b's text.
        Key(Qt::Key_F2);
        EXPECT_EQ(modal.Seen(), (Lines{"Edit Task: b"}));
    }
    EXPECT_EQ(ReadList("Today.txt"), "0,a\r\n0,new\r\n0,B\r\n0,c\r\n");

    // Moving B up swaps it with "new" and writes the file.
    QTest::mouseClick(Find<QPushButton>("moveUpButton"), Qt::LeftButton);
    EXPECT_EQ(Rows(), (Lines{"[ ] a", "[ ] B", "[ ] new", "[ ] c"}));
    QTest::mouseClick(Find<QPushButton>("moveDownButton"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>("moveDownButton"), Qt::LeftButton);
    EXPECT_EQ(Rows(), (Lines{"[ ] a", "[ ] new", "[ ] c", "[ ] B"}));
    // The moved task is still the selected one; at the end it goes no further down.
    EXPECT_EQ(enabled(), "11110");

    // Delete removes the selected task, B, which was last.
    Key(Qt::Key_Delete);
    EXPECT_EQ(ReadList("Today.txt"), "0,a\r\n0,new\r\n0,c\r\n");
    Select(0);
    // On the first row, up is greyed and down works.
    EXPECT_EQ(enabled(), "11101");
    {
        // A double click on the text edits it; Cancel changes nothing.
        ModalAnswers modal({[](QDialog* prompt) { prompt->reject(); }});
        // The first click selects row 0's text cell before the double click opens its editor.
        QTest::mouseClick(Tasks()->viewport(), Qt::LeftButton, {}, CellCentre(0, 1));
        QTest::mouseDClick(Tasks()->viewport(), Qt::LeftButton, {}, CellCentre(0, 1));
        EXPECT_EQ(modal.Seen(), (Lines{"Edit Task: a"}));
    }
    EXPECT_EQ(ReadList("Today.txt"), "0,a\r\n0,new\r\n0,c\r\n");
    EXPECT_TRUE(messages.empty());
}

TEST_F(TasklowDialogTest, ListsAreCreatedRenamedCopiedAndDeletedUnderValidNames)
{
    ASSERT_NE(Open(), nullptr);
    // No list yet: only a new one can be made.
    EXPECT_FALSE(Selector()->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("addTaskButton")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("deleteListButton")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>("newListButton")->isEnabled());

    // The exact text of the refusal; it is expected once for each refused name.
    const std::string invalid = "The list name is not valid.  It can contain only alphanumeric characters, "
                                "blanks, '_' and '-'.  A list "
                                "name must be unique.";
    {
        // "my.list" is refused for its dot and the prompt reopens; the second answer, Home, is
        // accepted.
        ModalAnswers modal(
            {ModalAnswers::Type(QStringLiteral("my.list")), ModalAnswers::Type(QStringLiteral("Home"))});
        QTest::mouseClick(Find<QPushButton>("newListButton"), Qt::LeftButton);
        // A new list's prompt opens again with the name that was refused.
        EXPECT_EQ(modal.Seen(), (Lines{"New List Name: ", "New List Name: my.list"}));
    }
    EXPECT_EQ(messages, (Lines{invalid}));
    // The new list becomes the shown one, and its file is created empty.
    EXPECT_EQ(Selector()->currentText(), QStringLiteral("Home"));
    EXPECT_EQ(ReadList("Home.txt"), "");
    {
        // Adding a task gives the list content and an undo step, which the rename below must keep.
        ModalAnswers modal({ModalAnswers::Type(QStringLiteral("paint"))});
        QTest::mouseClick(Find<QPushButton>("addTaskButton"), Qt::LeftButton);
    }
    {
        // Renaming to the same name in other letters is refused; the prompt starts over.
        ModalAnswers modal(
            {ModalAnswers::Type(QStringLiteral("HOME")), ModalAnswers::Type(QStringLiteral("House"))});
        // HOME equals the list's own name ignoring case and is refused. The second prompt shows
        // Home again, not the refused text.
        QTest::mouseClick(Find<QPushButton>("renameListButton"), Qt::LeftButton);
        EXPECT_EQ(modal.Seen(), (Lines{"Rename List: Home", "Rename List: Home"}));
    }
    EXPECT_EQ(Selector()->currentText(), QStringLiteral("House"));
    EXPECT_EQ(ReadList("House.txt"), "0,paint\r\n");
    EXPECT_FALSE(std::filesystem::exists(ListPath("Home.txt")));
    // A renamed list keeps its history.
    EXPECT_TRUE(Action("undoAction")->isEnabled());
    {
        ModalAnswers modal({ModalAnswers::Accept()});
        // Copy proposes "Copy of" plus the name in a prompt titled Rename List, and Accept keeps
        // that name.
        Action("copyListAction")->trigger();
        EXPECT_EQ(modal.Seen(), (Lines{"Rename List: Copy of House"}));
    }
    EXPECT_EQ(Selector()->currentText(), QStringLiteral("Copy of House"));
    EXPECT_EQ(ReadList("Copy of House.txt"), "0,paint\r\n");
    // The copy starts without history, unlike the renamed list.
    EXPECT_FALSE(Action("undoAction")->isEnabled());

    // The first delete is answered No and keeps the file; the second is answered Yes.
    answers = {TRELLIS_IDNO, TRELLIS_IDYES};
    QTest::mouseClick(Find<QPushButton>("deleteListButton"), Qt::LeftButton);
    EXPECT_TRUE(std::filesystem::exists(ListPath("Copy of House.txt")));
    QTest::mouseClick(Find<QPushButton>("deleteListButton"), Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(ListPath("Copy of House.txt")));
    // After the delete the remaining list, House, is shown with its task.
    EXPECT_EQ(Selector()->currentText(), QStringLiteral("House"));
    EXPECT_EQ(Rows(), (Lines{"[ ] paint"}));
    const std::string confirmation =
        "Do you really want to delete the selected To Do List.  This operation cannot be undone";
    // Two refusals from the name prompts, then one confirmation for each press of delete.
    EXPECT_EQ(messages, (Lines{invalid, invalid, confirmation, confirmation}));
}

TEST_F(TasklowDialogTest, ListsAreImportedAndExportedInEachFormat)
{
    WriteList("Shop.txt", "1,milk <2l>\r\n");
    const kvr::test::TemporaryDirectory files;
    // Blanks around lines and an empty line check that import trims lines and skips empty ones.
    kvr::test::WriteFile(files.path() / "plain.txt", "  eggs  \r\n\r\nbread\r\n");
    kvr::test::WriteFile(files.path() / "todo.txt", "x 2026-12-01 tea\nsoap\n");
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Action("importAction")->isEnabled());
    {
        // The plain text filter imports every line as an open task.
        ModalAnswers modal(
            {ModalAnswers::ChooseFile(files.file("plain.txt"), QStringLiteral("Text Files (*.txt)"))});
        Action("importAction")->trigger();
        EXPECT_TRUE(modal.AllAnswered());
    }
    {
        ModalAnswers modal(
            {ModalAnswers::ChooseFile(files.file("todo.txt"), QStringLiteral("todo.txt Files (*.txt)"))});
        Action("importAction")->trigger();
    }
    // Imports are appended after the list's existing task, in file order.
    EXPECT_EQ(ReadList("Shop.txt"), "1,milk <2l>\r\n0,eggs\r\n0,bread\r\n1,2026-12-01 tea\r\n0,soap\r\n");

    // shop.htm chosen under the HTML filter still gives plain text, since only the .html extension
    // exports HTML. Each file is checked by how it starts.
    const struct
    {
        const char* fileName;
        QString filter;
        const char* start;
    } exports[] = {
        {"shop.html", QStringLiteral("HTML Files (*.html)"), "<html>\r\n<meta charset=\"utf-8\">\r\n"},
        {"shop.htm", QStringLiteral("HTML Files (*.html)"), "(X) milk <2l>\r\n( ) eggs\r\n"},
        {"todo-out.txt", QStringLiteral("todo.txt Files (*.txt)"), "x milk <2l>\neggs\n"},
    };
    for (const auto& e : exports) {
        ModalAnswers modal({ModalAnswers::ChooseFile(files.file(e.fileName), e.filter)});
        Action("exportAction")->trigger();
        // rfind from position 0 tests whether the file starts with the expected bytes.
        EXPECT_EQ(kvr::test::ReadFile(files.path() / e.fileName).rfind(e.start, 0), 0U) << e.fileName;
    }
    // The HTML export escapes the angle brackets in the task text.
    EXPECT_NE(kvr::test::ReadFile(files.path() / "shop.html").find("<li>(x) milk &lt;2l&gt;</li>"),
              std::string::npos);
    // The export dialog offers the list's name.
    {
        QString offered;
        ModalAnswers modal({[&offered](QDialog* dialog) {
            // The proposed file name is read and the dialog is cancelled, so nothing is written.
            offered = static_cast<QFileDialog*>(dialog)->selectedFiles().value(0);
            dialog->reject();
        }});
        Action("exportAction")->trigger();
        EXPECT_TRUE(offered.endsWith(QStringLiteral("/Shop.txt"))) << offered.toStdString();
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(TasklowDialogTest, AListThatCannotBeSavedOrLoadedIsReported)
{
    WriteList("Today.txt", "0,a\r\n");
    // A symlink to a missing target gives a list file that is present by name but cannot be read.
    std::filesystem::create_symlink(ListPath("nowhere"), ListPath("Broken.txt"));
    // Today is shown first; otherwise Broken, which sorts before it, would be.
    KVR_SetRegTasklowLastListName("Today");
    ASSERT_NE(Open(), nullptr);

    // The folder goes away under the window: the change stays on screen and is reported.
    const std::filesystem::path moved = root.path() / "Tasklow-moved";
    // With the Tasklow directory moved away, the next save fails without touching the old file.
    std::filesystem::rename(KVRDC_GetDirTasklow(), moved);
    {
        ModalAnswers modal({ModalAnswers::Type(QStringLiteral("b"))});
        QTest::mouseClick(Find<QPushButton>("addTaskButton"), Qt::LeftButton);
    }
    EXPECT_EQ(Rows(), (Lines{"[ ] a", "[ ] b"}));
    EXPECT_EQ(messages, (Lines{"The list could not be saved to the disk"}));
    std::filesystem::rename(moved, KVRDC_GetDirTasklow());
    // Back in place, the file still holds only its first line, because the failed save left it
    // whole.
    EXPECT_EQ(ReadList("Today.txt"), "0,a\r\n");

    // A list whose file cannot be read shows empty and takes no task, so its file is never
    // overwritten.
    Selector()->setCurrentIndex(0);
    // Index 0 is Broken, since it sorts before Today.
    EXPECT_EQ(Selector()->currentText(), QStringLiteral("Broken"));
    EXPECT_EQ(messages.back(), "The list \"Broken\" could not be loaded.");
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(Find<QPushButton>("addTaskButton")->isEnabled());
    // Import is greyed as well, so nothing can be appended to a list that could not be read.
    EXPECT_FALSE(Action("importAction")->isEnabled());
    // The link itself was not replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(ListPath("Broken.txt")));
}

TEST_F(TasklowDialogTest, TheTaskMenuGreysWhatCannotBeDoneAndOpensByTheSelectorFromTheKeyboard)
{
    WriteList("Today.txt", "");
    ASSERT_NE(Open(), nullptr);

    QStringList enabled;
    QPoint shownAt;
    // Sending the event runs the menu's own modal loop, so the check is queued as a zero timer.
    // The timer fires inside that loop, records the enabled items and closes the popup.
    QTimer::singleShot(0, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        // An ASSERT inside a lambda only returns from the lambda; a null popup fails the test, and
        // the checks below then fail as well.
        ASSERT_NE(popup, nullptr);
        shownAt = popup->pos();
        for (QAction* action : popup->actions()) {
            if (!action->isSeparator() && action->isEnabled())
                enabled << action->text();
        }
        popup->close();
    });
    // A keyboard context-menu event, as the menu key sends, aimed at the task list's origin.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0), Tasks()->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(Tasks(), &menuKey);

    // Nothing to undo or redo, nothing to export: only an import can be done.
    EXPECT_EQ(enabled, QStringList{QStringLiteral("Import List")});
    // Opened from the keyboard, the menu appears 8 pixels into the list selector rather than at
    // the event's position.
    EXPECT_EQ(shownAt, Selector()->mapToGlobal(QPoint(8, 8)));
}

} // namespace

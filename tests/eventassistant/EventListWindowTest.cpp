// The list window every event assistant builds on, driven offscreen over a reminder list.

#include "EventListWindow.h"

#include "EventAssistantFixture.h"
#include "EventAssistantKind.h"
#include "EventListModel.h"
#include "MessageNames.h"
#include "operations/ModalInterfaceCount.h"
#include "operations/PopupNotices.h"
#include "settings/DirectoryCatalog.h"
#include "support/GuiTestApplication.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <map>

namespace {

const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

using Names = std::vector<std::string>;

// A list window whose edit dialog only records what it was asked to edit, and the modal count.
class RecordingListWindow : public CEventListWindow
{
public:
    using CEventListWindow::CEventListWindow;

    Names edits;

protected:
    // Overriding RunEditDialog keeps any dialog from opening; each call records the event's name,
    // or "new" for a null event, together with the modal count at that moment.
    void RunEditDialog(CKVREvent* event) override
    {
        edits.push_back((event != nullptr ? event->Name() : "new") + " modal " +
                        std::to_string(KVR_GetModalInterfaceCount()));
    }
};

class EventListWindowTest : public kvr::test::EventAssistantFixture
{
protected:
    EventListWindowTest()
    {
        AddReminder("beta", "Work", On(2026, 12, 24, 9, 0));
        AddReminder("Alpha", "Home", On(2026, 12, 24, 9, 0));
        AddReminder("gamma", "Work", On(2026, 12, 23, 18, 0));
        AddReminder("delta", "work", On(2027, 1, 2, 7, 15));
    }
    // m_window is a QPointer, so it reads null once the window has been deleted.
    ~EventListWindowTest() override { delete m_window; }

    static void AddReminder(const std::string& name, const std::string& category, const CKVRTime& runTime)
    {
        CKVREventReminder reminder;
        reminder.SetName(name);
        reminder.SetCategory(category);
        reminder.SetRunTime(runTime);
        database().AddReminder(&reminder);
    }

    RecordingListWindow& Window()
    {
        if (m_window == nullptr) {
            // The window is made lazily so that a test can add reminders or pictures first; it is
            // shown and exposed so that clicks land on real geometry.
            m_window = new RecordingListWindow(*m_kind, m_slot, nullptr);
            m_window->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window));
        }
        return *m_window;
    }

    QTreeView* List() { return Window().GetList(); }

    void ClickHeader(int column, Qt::MouseButton button = Qt::LeftButton)
    {
        QHeaderView* header = List()->header();
        // Six pixels into the section and halfway down hits the section itself rather than its
        // left edge.
        const QPoint position(header->sectionViewportPosition(column) + 6, header->height() / 2);
        if (button == Qt::LeftButton) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, position);
        } else {
            // A right click is sent as a mouse-reason context menu event rather than as a button
            // click.
            QContextMenuEvent request(QContextMenuEvent::Mouse, position, header->mapToGlobal(position));
            QCoreApplication::sendEvent(header->viewport(), &request);
        }
    }

    // The centre of a row's cell in a column, in the list's viewport.
    QPoint Cell(const std::string& name, int column)
    {
        const Names listed = Window().GetListedNames();
        // An unlisted name gives a row past the end and so an invalid index.
        const auto row = static_cast<int>(std::find(listed.begin(), listed.end(), name) - listed.begin());
        return List()->visualRect(Window().GetModel()->index(row, column)).center();
    }

    void Select(const std::unordered_set<std::string>& names) { Window().SelectNames(names); }

    // Whether each command of the context menu is enabled, by its text.
    std::map<std::string, bool> MenuState()
    {
        std::map<std::string, bool> state;
        const std::unique_ptr<QMenu> menu = Window().MakeContextMenu();
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator())
                state[action->text().toStdString()] = action->isEnabled();
        }
        return state;
    }

    bool Saved(const std::string& name, bool active)
    {
        database().LoadReminderFromFile("default.kvrreminder");
        const CKVREventReminder* reminder = database().GetReminderFromName(name);
        return reminder != nullptr && reminder->IsActive() == active;
    }

    const std::unique_ptr<CEventAssistantKind> m_kind =
        KVR_MakeReminderAssistantKind(kvr::test::ReminderTexts());
    int m_slotObject = 0;
    // The slot is only an address; the tests check that the window hands the same address back in
    // its unload message.
    KVR_MODULESLOT* const m_slot = reinterpret_cast<KVR_MODULESLOT*>(&m_slotObject);
    QPointer<RecordingListWindow> m_window;
};

TEST_F(EventListWindowTest, HeaderClicksSortTheListAndTheSelectionStays)
{
    // Selection is by name and survives every re-sort below.
    Select({"beta", "gamma"});
    EXPECT_EQ(Window().GetListedNames(), (Names{"Alpha", "beta", "delta", "gamma"}));

    // The first click on the date column sorts ascending and the second descending; equal dates
    // fall back to time, then name.
    ClickHeader(kvr::EVENTLIST_COLUMN_DATE);
    EXPECT_EQ(Window().GetListedNames(), (Names{"gamma", "Alpha", "beta", "delta"}));
    ClickHeader(kvr::EVENTLIST_COLUMN_DATE);
    EXPECT_EQ(Window().GetListedNames(), (Names{"delta", "beta", "Alpha", "gamma"}));
    EXPECT_EQ(List()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    // The blank column does not sort; a right click sorts the way the header shows.
    ClickHeader(kvr::EVENTLIST_COLUMN_ACTIVE);
    EXPECT_EQ(Window().GetListedNames(), (Names{"delta", "beta", "Alpha", "gamma"}));
    EXPECT_EQ(List()->header()->sortIndicatorSection(), kvr::EVENTLIST_COLUMN_DATE);
    // A right click on the name column sorts by name in the descending order the header already
    // shows: gamma, delta, beta, Alpha.
    ClickHeader(kvr::EVENTLIST_COLUMN_NAME, Qt::RightButton);
    EXPECT_EQ(Window().GetListedNames(), (Names{"gamma", "delta", "beta", "Alpha"}));

    // Selected names come back in list order, not in the order they were selected.
    EXPECT_EQ(Window().GetSelectedNames(), (Names{"gamma", "beta"}));
}

TEST_F(EventListWindowTest, TheCategoryFiltersExactlyAndARefillShowsTheDatabase)
{
    // The category combo lists All Categories followed by the two categories given pictures here.
    const std::filesystem::path pictures = KVRDC_GetDirCategory();
    for (const char* category : {"Home", "Work"}) {
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::magenta);
        ASSERT_TRUE(
            picture.save(QString::fromStdString((pictures / (std::string(category) + ".bmp")).string())));
    }
    QComboBox* categories = Window().GetCategoryCombo();
    ASSERT_EQ(categories->count(), 3);
    EXPECT_EQ(categories->itemText(0), QStringLiteral("All Categories"));

    // Index 2 is Work, which matches "Work" exactly, so delta's "work" is left out.
    categories->setCurrentIndex(2);
    EXPECT_EQ(Window().GetListedNames(), (Names{"beta", "gamma"}));

    // Another module changed events and told the host, which tells the window.
    AddReminder("epsilon", "Work", On(2026, 12, 25, 8, 0));
    database().DeleteReminder(database().GetReminderFromName("gamma"));
    // The update GUI message makes the window refill from the database while keeping its filter,
    // so the deleted gamma goes and the new epsilon appears.
    kvr::PostRegisteredMessage(&Window(), kvr::RegisterMessage(kvr::UpdateGUIMessageName));
    QCoreApplication::sendPostedEvents(&Window());
    EXPECT_EQ(Window().GetListedNames(), (Names{"beta", "epsilon"}));
}

TEST_F(EventListWindowTest, TheCheckBoxSetsTheActiveFlagUnlessTheEventIsHeld)
{
    // gamma is locked and delta counted in the notices, so only beta is free; clicking each box
    // must flip beta's active flag and leave the other two active.
    LockEverywhere("gamma");
    KVR_AddPopupReminderNoticeCount("delta");
    for (const char* name : {"beta", "gamma", "delta"}) {
        SCOPED_TRACE(name);
        const bool free = std::string(name) == "beta";
        // A point just left of the centre of the active cell hits its check box.
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                          Cell(name, kvr::EVENTLIST_COLUMN_ACTIVE) - QPoint(2, 0));
        QCoreApplication::sendPostedEvents(&Window());

        EXPECT_EQ(database().GetReminderFromName(name)->IsActive(), !free);
        // Saved reloads the file, so a change is written at once and a refused change leaves the
        // file unchanged.
        EXPECT_TRUE(Saved(name, !free));
        // The box shows the flag: changed, or sprung back.
        Window().Refill();
        const Names listed = Window().GetListedNames();
        const auto row =
            static_cast<std::size_t>(std::find(listed.begin(), listed.end(), name) - listed.begin());
        EXPECT_EQ(Window().GetModel()->GetRows()[row].active, !free);
    }
    // Only beta's change tells the host, and it does so once.
    EXPECT_EQ(host.Names(), (Names{kvr::UpdateGUIMessageName}));
    KVR_RemovePopupReminderNoticeCount("delta");
}

TEST_F(EventListWindowTest, TheContextMenuGreysWhatTheSelectionCannotDo)
{
    LockEverywhere("gamma");
    struct MenuCase
    {
        std::unordered_set<std::string> selected;
        std::map<std::string, bool> expected;
    };
    const std::vector<MenuCase> cases{
        {{},
         {{"Edit Reminder", false},
          {"Delete Reminder", false},
          {"Make Copy", false},
          {"Add Reminder", true},
          {"Execute Reminder", false}}},
        {{"beta"},
         {{"Edit Reminder", true},
          {"Delete Reminder", true},
          {"Make Copy", true},
          {"Add Reminder", true},
          {"Execute Reminder", true}}},
        {{"gamma"},
         {{"Edit Reminder", false},
          {"Delete Reminder", false},
          {"Make Copy", true},
          {"Add Reminder", true},
          {"Execute Reminder", true}}},
        {{"beta", "gamma"},
         {{"Edit Reminder", false},
          {"Delete Reminder", true},
          {"Make Copy", false},
          {"Add Reminder", true},
          {"Execute Reminder", true}}},
    };
    for (const MenuCase& menu : cases) {
        SCOPED_TRACE(menu.selected.size());
        Select(menu.selected);
        EXPECT_EQ(MenuState(), menu.expected);
    }
    // Edit is the menu's default action.
    EXPECT_EQ(Window().MakeContextMenu()->defaultAction()->text(), QStringLiteral("Edit Reminder"));
}

TEST_F(EventListWindowTest, DoubleClickF2AndTheButtonsEditUnlessTheEventIsHeld)
{
    // gamma is held, so F2 on it offers nothing. The edit button then acts on the still-selected
    // gamma and is skipped too, leaving three edits.
    LockEverywhere("gamma");
    // The item view takes a double click only on the row its preceding press was on.
    const QPoint beta = Cell("beta", kvr::EVENTLIST_COLUMN_NAME);
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, beta);
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, beta);
    Select({"delta"});
    QTest::keyClick(List(), Qt::Key_F2);
    Select({"gamma"});
    QTest::keyClick(List(), Qt::Key_F2);
    Window().findChild<QPushButton*>(QStringLiteral("edit"))->click();
    Window().findChild<QPushButton*>(QStringLiteral("add"))->click();

    // Each dialog ran counted as modal; the held event was not offered.
    EXPECT_EQ(Window().edits, (Names{"beta modal 1", "delta modal 1", "new modal 1"}));
    // Each dialog run raised the modal count to one and lowered it again afterwards.
    EXPECT_EQ(KVR_GetModalInterfaceCount(), 0);
    Select({"beta", "delta"});
    // Edit needs exactly one selected event, while delete takes several.
    EXPECT_FALSE(Window().findChild<QPushButton*>(QStringLiteral("edit"))->isEnabled());
    EXPECT_TRUE(Window().findChild<QPushButton*>(QStringLiteral("delete"))->isEnabled());
}

TEST_F(EventListWindowTest, DeletingAsksFirstThenDeletesSavesAndTellsTheHost)
{
    LockEverywhere("gamma");
    Select({"gamma"});
    // Delete on a selection of held events alone asks nothing and deletes nothing.
    QTest::keyClick(List(), Qt::Key_Delete);
    EXPECT_TRUE(messages.empty()) << "a held event alone is left alone";

    Select({"delta", "beta"});
    // The Delete key's question is answered No and leaves all four rows; the button's question is
    // answered Yes.
    answers = {TRELLIS_IDNO, TRELLIS_IDYES};
    QTest::keyClick(List(), Qt::Key_Delete);
    EXPECT_EQ(Window().GetListedNames().size(), 4U);
    Window().findChild<QPushButton*>(QStringLiteral("delete"))->click();

    ASSERT_EQ(messages.size(), 2U);
    // The question lists the selected names quoted, one per line, in list order rather than
    // selection order.
    EXPECT_EQ(messages[0].text, kvr::test::ReminderTexts().deleteQuestion + "\"beta\"\n\"delta\"\n");
    EXPECT_EQ(messages[0].title, "Confirmation");
    EXPECT_EQ(messages[0].flags, 292U);
    EXPECT_EQ(Window().GetListedNames(), (Names{"Alpha", "gamma"}));
    database().LoadReminderFromFile("default.kvrreminder");
    // Two reminders remain in the saved file, Alpha and gamma, and the host is told once.
    EXPECT_EQ(database().GetReminderCount(), 2);
    EXPECT_EQ(host.Names(), (Names{kvr::UpdateGUIMessageName}));
}

TEST_F(EventListWindowTest, AQuestionAboutManyEventsNamesTheFirstTwentyAndCountsTheRest)
{
    // 21 more reminders make 25 selected. The question names the first twenty in list order, Alpha
    // through r115, and counts the other five.
    for (int i = 0; i < 21; ++i)
        AddReminder("r" + std::to_string(100 + i), "", On(2026, 12, 24, 9, 0));
    Window().GetList()->selectAll();
    answers = {TRELLIS_IDNO};
    Window().DeleteSelected();

    ASSERT_EQ(messages.size(), 1U);
    const std::string& text = messages[0].text;
    EXPECT_NE(text.find("\"Alpha\"\n\"beta\"\n\"delta\"\n\"gamma\"\n\"r100\"\n"), std::string::npos);
    EXPECT_NE(text.find("\"r115\"\n... and 5 more\n"), std::string::npos) << text;
}

TEST_F(EventListWindowTest, MakeCopySelectsTheCopyAndExecuteAsksTheHost)
{
    Select({"beta"});
    Window().CopySelected();
    // The copy is named with the suffix "(1)", is saved to the file and becomes the only
    // selection.
    EXPECT_EQ(Window().GetSelectedNames(), (Names{"beta(1)"}));
    database().LoadReminderFromFile("default.kvrreminder");
    EXPECT_NE(database().GetReminderFromName("beta(1)"), nullptr);

    Select({"gamma", "Alpha"});
    Window().ExecuteSelected();
    const auto& received = host.Deliver();
    // The copy sent one update GUI message; executing sends one add-notice request per selected
    // name, in list order.
    ASSERT_EQ(received.size(), 3U);
    EXPECT_EQ(received[0].message, kvr::UpdateGUIMessageName);
    EXPECT_EQ(received[1].message, kvr::AddNoticeReminderMessageName);
    EXPECT_EQ(received[1].name, "Alpha");
    EXPECT_EQ(received[2].name, "gamma");
}

TEST_F(EventListWindowTest, EscapeLeavesTheWindowOpenAndClosingAsksTheHostToFreeTheLibrary)
{
    // The loader's window, which is given to the show export, is not always the host window.
    kvr::test::HostWindowRecorder loader;
    // A separate recorder as the owner window shows that the unload request goes to that window
    // rather than to the host.
    auto* window = new RecordingListWindow(*m_kind, m_slot, &loader);
    window->show();
    QTest::keyClick(window->GetList(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());

    const QPointer<RecordingListWindow> closing = window;
    window->close();
    // Closing schedules the window's deletion; flushing deferred deletes shows that it deletes
    // itself on close.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
    const auto& received = loader.Deliver();
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0].message, kvr::UnloadDLLMessageName);
    // The wParam carries the slot address the window was given, naming which library the host
    // should free.
    EXPECT_EQ(received[0].wParam, reinterpret_cast<kvr::MessageWParam>(m_slot));
}

} // namespace

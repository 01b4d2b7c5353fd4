// The edit dialog every event assistant builds on, driven offscreen over reminders.

#include "EventEditDialog.h"

#include "EventAssistantFixture.h"
#include "EventAssistantKind.h"
#include "KVRHourglass.h"
#include "MessageNames.h"
#include "OneLineText.h"
#include "TextBytes.h"
#include "operations/PopupNotices.h"
#include "support/GuiTestApplication.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

using Names = std::vector<std::string>;

// An edit dialog with one field of its own: the description.
class DescriptionDialog : public CEventEditDialog
{
public:
    // The description field goes into the body layout the base dialog provides; its object name is
    // how the tests find it.
    DescriptionDialog(const CEventAssistantKind& kind, QWidget* parent)
        : CEventEditDialog(kind, parent), m_description(new QLineEdit(this))
    {
        m_description->setObjectName(QStringLiteral("description"));
        GetBodyLayout()->addWidget(m_description);
    }

protected:
    // LoadFields and StoreFields are the base dialog's hooks for copying this subclass's own field
    // from and to the event; name, category, active flag and run time live in the base dialog,
    // under object names the tests use.
    void LoadFields(const CKVREvent& event) override
    {
        m_description->setText(kvr::ToQString(event.GetDescription()));
    }
    void StoreFields(CKVREvent& event) override
    {
        // Line breaks are dropped on store, so "first\nsecond" is saved as "firstsecond", as the
        // one-line test checks.
        event.SetDescription(kvr::WithoutLineBreaks(kvr::ToBytes(m_description->text())));
    }

private:
    QLineEdit* m_description;
};

class EventEditDialogTest : public kvr::test::EventAssistantFixture
{
protected:
    EventEditDialogTest()
    {
        // Every test starts with two reminders, "call" in Home and "meet" in Work, both on
        // 2026/12/24 at 09:00, each with the description "text of " plus its name.
        AddReminder("call", "Home");
        AddReminder("meet", "Work");
    }

    static void AddReminder(const std::string& name, const std::string& category)
    {
        CKVREventReminder reminder;
        reminder.SetName(name);
        reminder.SetCategory(category);
        reminder.SetDescription("text of " + name);
        reminder.SetRunTime(On(2026, 12, 24, 9, 0));
        database().AddReminder(&reminder);
    }

    template <typename T>
    static T* Find(QDialog& dialog, const char* name)
    {
        // A missing child is recorded as a failure naming it, but the null is still returned to
        // the caller.
        T* child = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static void Click(QDialog& dialog, const char* button) { Find<QPushButton>(dialog, button)->click(); }
    static void Type(QDialog& dialog, const char* field, const std::string& text)
    {
        Find<QLineEdit>(dialog, field)->setText(kvr::ToQString(text));
    }

    // Opens the dialog on the reminder of that name (or a new one) and lets drive act on it.
    int Edit(const std::string& name, const std::function<void(QDialog&)>& drive,
             const CKVRTime* runTime = nullptr)
    {
        DescriptionDialog dialog(*m_kind, nullptr);
        // An empty name opens the dialog on a new reminder with a null event; otherwise the
        // reminder is looked up by its name.
        CKVREventReminder* reminder = name.empty() ? nullptr : database().GetReminderFromName(name);
        // WhileModal runs Run on this stack-owned dialog and hands the dialog to drive once it is
        // the active modal window; the dialog's result code is returned.
        return WhileModal([&] { return dialog.Run(reminder, runTime); }, drive);
    }

    static Names ReminderNames()
    {
        Names names;
        for (int i = 0; i < database().GetReminderCount(); ++i)
            names.push_back(database().GetReminder(i)->GetName());
        return names;
    }

    const std::unique_ptr<CEventAssistantKind> m_kind =
        KVR_MakeReminderAssistantKind(kvr::test::ReminderTexts());
};

// One OK scenario: the reminder opened, the name typed, whether it counts as shown in the popup
// notices, the message expected (empty when saved) and the names read back from the file
// afterwards.
struct OkCase
{
    const char* title;
    std::string opened; // empty: a new reminder
    std::string name;
    bool shownInNotices;
    std::string refusal; // empty: saved
    Names saved;
};

TEST_F(EventEditDialogTest, OkSavesTheReminderOrSaysWhyItCannot)
{
    const KVR_EVENTASSISTANT_TEXTS texts = kvr::test::ReminderTexts();
    // Name checks ignore letter case against other reminders: "CALL" clashes with "call", and
    // "Meet" clashes with "meet". Yet renaming "call" to "Call" is allowed, because it is the same
    // reminder.
    const std::vector<OkCase> cases{
        {"a new name is added", "", "walk", false, "", {"call", "meet", "walk"}},
        {"a taken name is refused, whatever its case",
         "",
         "CALL",
         false,
         texts.duplicateName,
         {"call", "meet"}},
        {"an edit keeps its place", "call", "ring", false, "", {"ring", "meet"}},
        {"a new letter case is no other reminder", "call", "Call", false, "", {"Call", "meet"}},
        {"renaming onto another reminder is refused",
         "call",
         "Meet",
         false,
         texts.duplicateName,
         {"call", "meet"}},
        {"a reminder in the notices waits", "call", "ring", true, texts.shownInNotices, {"call", "meet"}},
    };
    for (const OkCase& ok : cases) {
        SCOPED_TRACE(ok.title);
        // Each case resets the database to the two reminders and saves them, so the file read back
        // at the end shows only what this case's OK wrote.
        while (database().GetReminderCount() > 0)
            database().DeleteReminder(database().GetReminder(0));
        AddReminder("call", "Home");
        AddReminder("meet", "Work");
        database().UpdateToFileReminder();
        // Counting the opened reminder as shown in the popup notices makes OK refuse with the
        // shownInNotices text; the count is removed again once the dialog has closed, so later
        // cases are unaffected.
        if (ok.shownInNotices)
            KVR_AddPopupReminderNoticeCount(ok.opened);
        messages.clear();

        const int result = Edit(ok.opened, [&ok](QDialog& dialog) {
            Type(dialog, "name", ok.name);
            Type(dialog, "description", "new text");
            Click(dialog, "ok");
            // A refused OK leaves the dialog open.
            if (dialog.isVisible())
                Click(dialog, "cancel");
        });

        if (ok.shownInNotices)
            KVR_RemovePopupReminderNoticeCount(ok.opened);
        // A refusal ends with Cancel and so returns Rejected; a saved edit returns Accepted.
        EXPECT_EQ(result, ok.refusal.empty() ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(MessageTexts(), ok.refusal.empty() ? Names{} : Names{ok.refusal});
        // Reading the file back proves the change reached disk. An edit also keeps the reminder's
        // place, so "ring" stays first.
        database().LoadReminderFromFile("default.kvrreminder");
        EXPECT_EQ(ReminderNames(), ok.saved);
        if (ok.refusal.empty()) {
            EXPECT_EQ(database().GetReminderFromName(ok.name)->GetDescription(), "new text");
        }
    }
}

TEST_F(EventEditDialogTest, TheNameIsLockedWhileTheDialogIsOpenAndReleasedAfterOkAndCancel)
{
    // Both ways of closing must release the lock the dialog took while it was open.
    for (const char* button : {"ok", "cancel"}) {
        SCOPED_TRACE(button);
        bool lockedWhileOpen = false;
        Edit("call", [&](QDialog& dialog) {
            lockedWhileOpen = database().IsReminderLocked("call");
            Click(dialog, button);
        });
        EXPECT_TRUE(lockedWhileOpen);
        EXPECT_FALSE(database().IsReminderLocked("call"));
    }
    // A run that held the name before the dialog opened still holds it afterwards.
    LockEverywhere("meet");
    // The dialog releases only a lock it took itself: a name locked before it opened stays locked
    // after Cancel.
    Edit("meet", [](QDialog& dialog) { Click(dialog, "cancel"); });
    EXPECT_TRUE(database().IsReminderLocked("meet"));
}

TEST_F(EventEditDialogTest, AFailedSaveIsReportedAndTheChangeStaysInMemory)
{
    // With saving broken, OK still accepts and keeps the rename in memory. It reports the failure
    // with a stop icon and still tells the host to update its GUI.
    BreakSaving();
    const int result = Edit("call", [](QDialog& dialog) {
        Type(dialog, "name", "ring");
        Click(dialog, "ok");
    });

    EXPECT_EQ(result, QDialog::Accepted);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].text,
              "The changes could not be saved to the Reminder Database.  Please, verify the file "
              "is not already open.");
    EXPECT_EQ(messages[0].title, "Confirmation");
    EXPECT_EQ(messages[0].flags, TRELLIS_MB_ICONSTOP);
    EXPECT_NE(database().GetReminderFromName("ring"), nullptr);
    EXPECT_EQ(host.Names(), (Names{kvr::UpdateGUIMessageName}));
}

TEST_F(EventEditDialogTest, TheDialogShowsTheEventAndStoresItOnOneLine)
{
    // "Home" has no picture in the category directory: the reminder keeps it all the same.
    const CKVRTime christmas = On(2026, 12, 25, 8, 0);
    std::string runTimeShown;
    // A new reminder opened with an explicit run time: OK starts disabled while the name is empty,
    // and both the name and the description lose their line breaks when stored.
    Edit(
        "",
        [&](QDialog& dialog) {
            runTimeShown = Find<QLabel>(dialog, "runTime")->text().toStdString();
            EXPECT_FALSE(Find<QPushButton>(dialog, "ok")->isEnabled());
            Type(dialog, "name", "two\r\nlines");
            Type(dialog, "description", "first\nsecond");
            Click(dialog, "ok");
        },
        &christmas);
    // The label shows the run time passed in, not the reminder's, written as "On" with the date
    // and the time in brackets.
    EXPECT_EQ(runTimeShown, "On 2026/12/25 - [ 08:00 ]");
    const CKVREventReminder* added = database().GetReminderFromName("twolines");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetDescription(), "firstsecond");
    EXPECT_EQ(added->GetRunTime(), christmas);

    // The existing reminder's category and description are loaded into the fields; clearing the
    // active box then stores an inactive reminder and keeps the category.
    Edit("call", [](QDialog& dialog) {
        EXPECT_EQ(Find<QComboBox>(dialog, "category")->currentText(), QStringLiteral("Home"));
        EXPECT_EQ(Find<QLineEdit>(dialog, "description")->text(), QStringLiteral("text of call"));
        Find<QCheckBox>(dialog, "active")->setChecked(false);
        Click(dialog, "ok");
    });
    EXPECT_EQ(database().GetReminderFromName("call")->GetCategory(), "Home");
    EXPECT_FALSE(database().GetReminderFromName("call")->IsActive());
}

TEST_F(EventEditDialogTest, TheRunTimePickerChangesTheRunTime)
{
    Edit("call", [](QDialog& dialog) {
        // The picker is modal and blocks inside Click, so its driver is queued first with a zero
        // timer; once running, it waits for the picker to become the active modal widget.
        QTimer::singleShot(0, [] {
            CKVRHourglass* picker = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&picker] {
                picker = qobject_cast<CKVRHourglass*>(QApplication::activeModalWidget());
                return picker != nullptr;
            }));
            auto* dateKind = picker->findChild<QComboBox*>(QStringLiteral("dateKind"));
            dateKind->setCurrentIndex(dateKind->findText(QStringLiteral("Every workday (Monday to Friday)")));
            picker->findChild<QPushButton*>(QStringLiteral("ok"))->click();
        });
        Click(dialog, "pickRunTime");
        // Choosing every workday keeps the reminder's 09:00 time, and the label updates as soon as
        // the picker closes.
        EXPECT_EQ(Find<QLabel>(dialog, "runTime")->text(), QStringLiteral("Every Workday - [ 09:00 ]"));
        Click(dialog, "ok");
    });
    // OK stores the date kind chosen in the picker.
    EXPECT_EQ(database().GetReminderFromName("call")->GetRunTime().GetDateKind(), KVR_DATEKIND::EVERYWORKDAY);
}

} // namespace

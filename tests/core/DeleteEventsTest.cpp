/*
 * The same three deletion tests run for programs, reminders and web updates; an EventKind row
 * supplies each kind's delete function, its helpers and the exact texts its messages must carry.
 * Everything goes through the global database, which EventDatabaseFixture loads from empty default
 * files and later clears and unlocks. RecordedMessages captures the message boxes the delete
 * functions show. BreakSaving removes the kind directories after loading, so only the save that
 * follows a deletion fails.
 */
#include "operations/DeleteEvents.h"

#include "EventDatabaseFixture.h"
#include "RecordedMessages.h"
#include "settings/DirectoryCatalog.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kvr::test::RecordedMessage;
using Names = std::vector<std::string>;

// Captureless lambdas convert to these plain function pointers, which lets each kind be a constant
// row of the parameter table.
struct EventKind
{
    const char* name;
    void (*deleteNames)(const Names&, QWidget*);
    void (*add)(const std::string&);
    bool (*exists)(const std::string&);
    std::string (*savedFile)();
    const char* notDeletedHeader;
    const char* saveFailureMessage;
    const char* saveFailureTitle;
};

// This is the same global database that the fixture loads and the KVR_Delete functions change, so
// the helpers see their results.
CKVRDatabase& Database()
{
    return GetGlobalData()->database;
}

const EventKind Programs{
    "Programs",
    KVR_DeletePrograms,
    [](const std::string& name) {
        CKVREventProgram event;
        event.SetName(name);
        Database().AddProgram(&event);
    },
    [](const std::string& name) { return Database().GetProgramFromName(name) != nullptr; },
    [] { return kvr::test::ReadFile(KVRDC_GetDirStartholm() + "/default.kvrprogram"); },
    "The following programs cannot be deleted.  They might be is used.\n\n",
    "The changes could not be saved to the Program Database.  Please, verify the file is not already open.",
    "Error"};

const EventKind Reminders{
    "Reminders",
    KVR_DeleteReminders,
    [](const std::string& name) {
        CKVREventReminder event;
        event.SetName(name);
        Database().AddReminder(&event);
    },
    [](const std::string& name) { return Database().GetReminderFromName(name) != nullptr; },
    [] { return kvr::test::ReadFile(KVRDC_GetDirNudgeway() + "/default.kvrreminder"); },
    "The following reminders cannot be deleted.  They might be is used.\n\n",
    "The changes could not be saved to the Reminder Database.  Please, verify the file is not already open.",
    "Confirmation"};

const EventKind WebUpdates{
    "WebUpdates",
    KVR_DeleteWebUpdates,
    [](const std::string& name) {
        CKVREventWebUpdate event;
        event.SetName(name);
        Database().AddWebUpdate(&event);
    },
    [](const std::string& name) { return Database().GetWebUpdateFromName(name) != nullptr; },
    [] { return kvr::test::ReadFile(KVRDC_GetDirWatchcombe() + "/default.kvrwebupdate"); },
    "The following web updates cannot be deleted.  They might be is used.\n\n",
    "The changes could not be saved to the Web Update Database.  Please, verify the file is not already "
    "open.",
    "Confirmation"};

class DeleteEventsTest : public kvr::test::EventDatabaseFixture, public testing::WithParamInterface<EventKind>
{};

TEST_P(DeleteEventsTest, DeletesAndSavesTheFoundNamesAndListsTheOthersInOneMessage)
{
    const EventKind& kind = GetParam();
    for (const char* name : {"Backup", "Locked", "Free"})
        kind.add(name);
    LockEverywhere("Locked");
    const kvr::test::RecordedMessages recorded;

    // Names match regardless of case, so "backup" removes "Backup". The missing name and the
    // locked one are both left out, and they are listed once, quoted, one per line and spelled as
    // the caller gave them.
    kind.deleteNames({"backup", "Missing", "LOCKED", "Free"}, nullptr);

    EXPECT_FALSE(kind.exists("Backup"));
    EXPECT_FALSE(kind.exists("Free"));
    EXPECT_TRUE(kind.exists("Locked"));
    const std::string saved = kind.savedFile();
    EXPECT_EQ(saved.find("name=Backup"), std::string::npos);
    EXPECT_NE(saved.find("name=Locked"), std::string::npos);
    // The not-deleted list has the title "Error" and a question icon for every kind, unlike the
    // save-failure message.
    const RecordedMessage expected{std::string(kind.notDeletedHeader) + "\"Missing\"\n\"LOCKED\"\n", "Error",
                                   TRELLIS_MB_ICONQUESTION};
    EXPECT_EQ(recorded.messages(), std::vector<RecordedMessage>{expected});
}

TEST_P(DeleteEventsTest, FailedSaveIsReportedAndTheDeletionStays)
{
    const EventKind& kind = GetParam();
    kind.add("Backup");
    // The directories disappear after the fixture has loaded the files, so the deletion in memory
    // still happens and only writing it back fails.
    BreakSaving();
    const kvr::test::RecordedMessages recorded;

    kind.deleteNames({"Backup"}, nullptr);

    EXPECT_FALSE(kind.exists("Backup"));
    const RecordedMessage expected{kind.saveFailureMessage, kind.saveFailureTitle, TRELLIS_MB_ICONSTOP};
    EXPECT_EQ(recorded.messages(), std::vector<RecordedMessage>{expected});
}

TEST_P(DeleteEventsTest, NothingIsSavedWhenNothingWasDeleted)
{
    const EventKind& kind = GetParam();
    BreakSaving();
    const kvr::test::RecordedMessages recorded;

    // Exactly one message shows that no save was attempted, because with the directories gone a
    // save would have added a failure message.
    kind.deleteNames({"Missing"}, nullptr);

    ASSERT_EQ(recorded.messages().size(), 1u);
    EXPECT_EQ(recorded.messages().front().text, std::string(kind.notDeletedHeader) + "\"Missing\"\n");
}

// The name lambda uses each row's name field as the test suffix, such as Reminders.
INSTANTIATE_TEST_SUITE_P(Kinds, DeleteEventsTest, testing::Values(Programs, Reminders, WebUpdates),
                         [](const testing::TestParamInfo<EventKind>& param) { return param.param.name; });

} // namespace

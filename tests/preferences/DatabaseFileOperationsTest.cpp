/*
 * Checks CDatabaseFileOperations on one database kind. It creates, copies, renames, lists, uses
 * and deletes that kind's files in the kind's directory, and reports each refusal or failure as a
 * message. A callback runs after each change. The fixture builds operations on the Reminder kind
 * by default and counts the callback's calls in changes. kvr::test::RecordedMessages captures the
 * messages shown, and answers questions with a given reply. Each test checks the files on disk,
 * the file in use, the settings and that count.
 */
#include "DatabaseFileOperations.h"

#include "core/EventDatabaseFixture.h"
#include "core/RecordedMessages.h"
#include "host/HostTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using kvr::test::RecordedMessage;
using Names = std::vector<std::string>;

// Index 1 is the Reminder kind, the one the first test maps to the Nudgeway directory and
// ".kvrreminder".
const KVR_DATABASEKIND& Reminders()
{
    return KVR_GetDatabaseKinds()[1];
}

class DatabaseFileOperationsTest : public kvr::test::EventDatabaseFixture
{
protected:
    CDatabaseFileOperations Operations(const KVR_DATABASEKIND& kind = Reminders())
    {
        // The callback only counts, so each test can assert how many operations reported a change.
        return CDatabaseFileOperations(kind, nullptr, [this] { ++changes; });
    }

    static fs::path ReminderFile(const std::string& name) { return fs::path(KVRDC_GetDirNudgeway()) / name; }

    // An error as the tests record it: the text, the title "Error" and style 16.
    static RecordedMessage Error(const std::string& text) { return {text, "Error", 16}; }

    kvr::test::ScopedEmptySettings settings;
    int changes = 0;
};

TEST_F(DatabaseFileOperationsTest, EachKindCreatesInItsDirectoryAndUsesItsSetting)
{
    // In the order of KVR_GetDatabaseKinds: each kind's directory getter and the file name "trips"
    // must become.
    const std::pair<std::string (*)(), const char*> expected[] = {
        {KVRDC_GetDirStartholm, "trips.kvrprogram"},
        {KVRDC_GetDirNudgeway, "trips.kvrreminder"},
        {KVRDC_GetDirWatchcombe, "trips.kvrwebupdate"},
    };
    for (std::size_t index = 0; index < std::size(expected); ++index) {
        const KVR_DATABASEKIND& kind = KVR_GetDatabaseKinds()[index];
        CDatabaseFileOperations operations = Operations(kind);
        // Create adds the kind's extension to the typed name and returns the resulting file name.
        EXPECT_EQ(operations.Create("trips"), expected[index].second);
        EXPECT_TRUE(fs::exists(fs::path(expected[index].first()) / expected[index].second)) << kind.title;

        // Use also switches the kind's setting, as getFileName then shows.
        EXPECT_TRUE(operations.Use(expected[index].second));
        EXPECT_EQ(kind.getFileName(), expected[index].second);
        EXPECT_EQ(operations.GetFileInUse(), expected[index].second);
    }
    // Three kinds, each with one Create and one Use, give 6 changes.
    EXPECT_EQ(changes, 6);
}

TEST_F(DatabaseFileOperationsTest, CopyRenameAndListKeepTheFilesAndTheFileInUse)
{
    kvr::test::WriteFile(ReminderFile("default.kvrreminder"), "<reminder>\nname=call\n</reminder>\n\n");
    CDatabaseFileOperations operations = Operations();

    // A name that already ends in the extension, here in capitals, is returned unchanged, with no
    // second extension added.
    EXPECT_EQ(operations.Copy("default.kvrreminder", "Backup.KVRREMINDER"), "Backup.KVRREMINDER");
    EXPECT_EQ(kvr::test::ReadFile(ReminderFile("Backup.KVRREMINDER")),
              "<reminder>\nname=call\n</reminder>\n\n");
    EXPECT_EQ(operations.Rename("Backup.KVRREMINDER", "old"), "old.kvrreminder");
    // Renaming the file in use keeps it in use under its new name.
    EXPECT_EQ(operations.Rename("default.kvrreminder", "home"), "home.kvrreminder");
    EXPECT_EQ(operations.GetFileInUse(), "home.kvrreminder");
    EXPECT_EQ(database().GetReminderFileName(), "home.kvrreminder");

    kvr::test::WriteFile(ReminderFile("notes.txt"), "");
    // Files without the kind's extension, such as notes.txt, are left out of the list.
    EXPECT_EQ(operations.ListFiles(), (Names{"home.kvrreminder", "old.kvrreminder"}));
    // One copy and two renames make 3 changes; listing makes none.
    EXPECT_EQ(changes, 3);
}

TEST_F(DatabaseFileOperationsTest, NamesThatCannotBeFilesOrExistAlreadyAreRefusedWithAMessage)
{
    kvr::test::WriteFile(ReminderFile("work.kvrreminder"), "");
    const std::string badName = " cannot be the name of a database file.  Please, type a name without \"/\", "
                                "\"\\\" or control characters.";
    // Each name is refused by Create, Copy and Rename alike. A bare extension counts as a bad
    // name, and an existing name is refused only after the extension is added.
    const std::pair<std::string, std::string> cases[] = {
        {"", "\"\"" + badName},
        {".", "\".\"" + badName},
        {"..", "\"..\"" + badName},
        {"../escape", "\"../escape\"" + badName},
        {"a\\b", "\"a\\b\"" + badName},
        {"line\nbreak", "\"line\nbreak\"" + badName},
        {".kvrreminder", "\".kvrreminder\"" + badName},
        {"work",
         "A Reminder database named \"work.kvrreminder\" already exists.  Please, choose another name."},
    };
    for (const auto& [name, message] : cases) {
        // A fresh recorder for each name, so each case sees exactly its own three messages.
        const kvr::test::RecordedMessages messages;
        CDatabaseFileOperations operations = Operations();
        EXPECT_FALSE(operations.Create(name)) << name;
        EXPECT_FALSE(operations.Copy("work.kvrreminder", name)) << name;
        EXPECT_FALSE(operations.Rename("work.kvrreminder", name)) << name;
        EXPECT_EQ(messages.messages(), (std::vector{Error(message), Error(message), Error(message)})) << name;
    }
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Operations().ListFiles(), (Names{"default.kvrreminder", "work.kvrreminder"}));
    // "../escape" did not leave the directory: no file appeared in its parent.
    EXPECT_FALSE(fs::exists(fs::path(KVRDC_GetDirNudgeway()).parent_path() / "escape.kvrreminder"));
}

TEST_F(DatabaseFileOperationsTest, FailuresOfTheFileSystemAreToldAndChangeNothing)
{
    CDatabaseFileOperations operations = Operations();
    {
        const kvr::test::RecordedMessages messages;
        // A missing source is refused by Use, Copy and Rename, and each reports the missing file
        // under the name with the extension added.
        EXPECT_FALSE(operations.Use("gone.kvrreminder"));
        EXPECT_FALSE(operations.Copy("gone.kvrreminder", "copy"));
        EXPECT_FALSE(operations.Rename("gone.kvrreminder", "renamed"));
        EXPECT_EQ(
            messages.messages(),
            (std::vector{Error("The Reminder database \"gone.kvrreminder\" cannot be found."),
                         Error("\"gone.kvrreminder\" could not be copied to \"copy.kvrreminder\"."),
                         Error("\"gone.kvrreminder\" could not be renamed to \"renamed.kvrreminder\".")}));
    }
    // Makes saving fail, so Create reports a failure.
    BreakSaving();
    {
        const kvr::test::RecordedMessages messages;
        EXPECT_FALSE(operations.Create("new"));
        EXPECT_EQ(messages.messages(),
                  std::vector{Error("The Reminder database \"new.kvrreminder\" could not be created.")});
    }
    // After the failures, the setting still names the default file.
    EXPECT_EQ(KVR_GetRegNudgewayDatabaseFileName(), "default.kvrreminder");
    EXPECT_EQ(changes, 0);
}

TEST_F(DatabaseFileOperationsTest, DeleteAsksFirstAndNeverTakesTheFileInUse)
{
    kvr::test::WriteFile(ReminderFile("work.kvrreminder"), "");
    CDatabaseFileOperations operations = Operations();
    const RecordedMessage question{"Do you want to delete the Reminder database \"work.kvrreminder\"?  The "
                                   "events it holds will be lost.",
                                   "Confirmation", 292};
    {
        // Answering No to the question keeps the file and returns false.
        const kvr::test::RecordedMessages messages(TRELLIS_IDNO);
        EXPECT_FALSE(operations.Delete("work.kvrreminder"));
        EXPECT_EQ(messages.messages(), std::vector{question});
        EXPECT_TRUE(fs::exists(ReminderFile("work.kvrreminder")));
    }
    {
        const kvr::test::RecordedMessages messages(TRELLIS_IDYES);
        EXPECT_TRUE(operations.Delete("work.kvrreminder"));
        EXPECT_FALSE(fs::exists(ReminderFile("work.kvrreminder")));
        // A name that differs from the file in use only in letter case is another file here.
        kvr::test::WriteFile(ReminderFile("Default.kvrreminder"), "");
        EXPECT_TRUE(operations.Delete("Default.kvrreminder"));
        // Both deletions asked the question once each.
        EXPECT_EQ(messages.messages().size(), 2U);
    }
    // The file in use is refused before anything is asked: the one the database has loaded, and
    // the one the settings name when they differ (after a reload that failed).
    kvr::test::WriteFile(ReminderFile("home.kvrreminder"), "");
    // The settings now name another file than the one the database has loaded, so both names count
    // as in use.
    KVR_SetRegNudgewayDatabaseFileName("home.kvrreminder");
    {
        const kvr::test::RecordedMessages messages(TRELLIS_IDYES);
        EXPECT_FALSE(operations.Delete("default.kvrreminder"));
        EXPECT_FALSE(operations.Delete("home.kvrreminder"));
        const auto refusal = [](const std::string& name) {
            return Error(
                "\"" + name +
                "\" is the Reminder database in use, so it cannot be deleted.  Please, choose another "
                "one first.");
        };
        // Only the refusals are recorded: no question was asked for a file in use.
        EXPECT_EQ(messages.messages(),
                  (std::vector{refusal("default.kvrreminder"), refusal("home.kvrreminder")}));
    }
    EXPECT_TRUE(fs::exists(ReminderFile("default.kvrreminder")));
    EXPECT_TRUE(fs::exists(ReminderFile("home.kvrreminder")));
    // Only the two deletions answered Yes counted as changes.
    EXPECT_EQ(changes, 2);
}

} // namespace

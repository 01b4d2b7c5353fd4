/*
 * Tests of KVR_MakeCopyProgram, KVR_MakeCopyReminder and KVR_MakeCopyWebUpdate. Each takes an
 * event held by the fixture's database, adds a copy under a free name of the form base(n), saves
 * the database file and returns the copy. A parameterized suite pins down how the new name is
 * chosen. Other tests check that the copy equals the source in every field but its name and that
 * null input gives null. They also check that a failed save is reported by one message per
 * database while the copy is still returned.
 */
#include "operations/CopyEvents.h"

#include "EventDatabaseFixture.h"
#include "RecordedMessages.h"
#include "platform/LocalTime.h"
#include "settings/DirectoryCatalog.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using kvr::test::RecordedMessage;

struct CopyNameCase
{
    // The names are added in order and the first is copied, so later names can occupy the counters
    // the copy would otherwise take.
    std::vector<std::string> existing; // program names in the database; the first is copied
    std::string expected;
};

// Lets gtest print a case as source and expected name instead of raw bytes.
void PrintTo(const CopyNameCase& c, std::ostream* out)
{
    *out << "copy of " << c.existing.front() << " -> " << c.expected;
}

class CopyNameTest : public kvr::test::EventDatabaseFixture, public testing::WithParamInterface<CopyNameCase>
{};

TEST_P(CopyNameTest, CopyTakesTheFirstFreeCounterOfTheBaseName)
{
    for (const std::string& name : GetParam().existing) {
        CKVREventProgram program;
        program.SetName(name);
        ASSERT_TRUE(database().AddProgram(&program));
    }
    const CKVREventProgram* copy =
        KVR_MakeCopyProgram(database().GetProgramFromName(GetParam().existing.front()), nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), GetParam().expected);
}

// A trailing counter of digits is replaced, so "Report(12)" gives "Report(1)", and empty
// parentheses are replaced too. Text in parentheses that is not a number, or that has no base
// before it, is kept and a counter added.
INSTANTIATE_TEST_SUITE_P(
    Names, CopyNameTest,
    testing::Values(CopyNameCase{{"Backup"}, "Backup(1)"}, CopyNameCase{{"Backup(1)", "Backup"}, "Backup(2)"},
                    CopyNameCase{{"Report(12)"}, "Report(1)"}, CopyNameCase{{"Mix(a)"}, "Mix(a)(1)"},
                    CopyNameCase{{"(5)"}, "(5)(1)"}, CopyNameCase{{"Total)"}, "Total)(1)"},
                    CopyNameCase{{"Log()"}, "Log(1)"}, CopyNameCase{{"ab"}, "ab(1)"},
                    // Taken names are found without regard to case.
                    CopyNameCase{{"Backup", "backup(1)", "BACKUP(2)"}, "Backup(3)"}));

class CopyEventsTest : public kvr::test::EventDatabaseFixture
{
protected:
    static CKVRTime SomeRunTime()
    {
        CKVRTime runTime;
        runTime.SetDateKind(KVR_DATEKIND::ON);
        runTime.SetTimeKind(KVR_TIMEKIND::EVERYHOUR);
        runTime.SetTime(kvr::MakeLocalTime(2026, 12, 24, 18, 30, 0));
        return runTime;
    }
    static void FillCommonFields(CKVREvent& event)
    {
        event.SetActive(false);
        event.SetCategory("Work");
        event.SetRunTime(SomeRunTime());
    }
};

TEST_F(CopyEventsTest, CopyKeepsEveryFieldButTheNameAndIsSaved)
{
    // A fixed time zone keeps the local time built in SomeRunTime the same on every machine.
    const kvr::test::ScopedTimeZone zone("Europe/Paris");
    CKVREventProgram program;
    FillCommonFields(program);
    program.SetName("Backup");
    program.SetProgramPath("/usr/bin/rsync");
    program.SetProgramArguments("-a src dst");
    CKVREventReminder reminder;
    FillCommonFields(reminder);
    reminder.SetName("Call");
    // The backslash and n are two literal characters in the description, not a line break.
    reminder.SetDescription("Call Ann\\nabout the trip");
    CKVREventWebUpdate webUpdate;
    FillCommonFields(webUpdate);
    webUpdate.SetName("News");
    webUpdate.SetURL("http://example.org/");
    webUpdate.SetURLSecondary("http://example.org/today");
    webUpdate.SetAction(WEBUPDATE_ACTION::KEYWORDS);
    webUpdate.SetExpression("snow;ice");
    webUpdate.SetFilter(WEBUPDATE_FILTERMETHOD::COMMENTS);
    ASSERT_TRUE(database().AddProgram(&program));
    ASSERT_TRUE(database().AddReminder(&reminder));
    ASSERT_TRUE(database().AddWebUpdate(&webUpdate));
    // Records the messages shown from here on, so the test can check that a successful copy shows
    // none.
    const kvr::test::RecordedMessages recorded;

    const CKVREventProgram* programCopy =
        KVR_MakeCopyProgram(database().GetProgramFromName("Backup"), nullptr);
    const CKVREventReminder* reminderCopy =
        KVR_MakeCopyReminder(database().GetReminderFromName("Call"), nullptr);
    const CKVREventWebUpdate* webUpdateCopy =
        KVR_MakeCopyWebUpdate(database().GetWebUpdateFromName("News"), nullptr);

    // The local events get the expected copy names so that the comparisons below check every other
    // field.
    program.SetName("Backup(1)");
    reminder.SetName("Call(1)");
    webUpdate.SetName("News(1)");
    ASSERT_NE(programCopy, nullptr);
    ASSERT_NE(reminderCopy, nullptr);
    ASSERT_NE(webUpdateCopy, nullptr);
    EXPECT_EQ(*programCopy, program);
    EXPECT_EQ(*reminderCopy, reminder);
    EXPECT_EQ(*webUpdateCopy, webUpdate);
    // The returned pointer must be the event the database holds under the new name, not a separate
    // object.
    EXPECT_EQ(programCopy, database().GetProgramFromName("Backup(1)"));
    // Each copy must already be in its database's saved file.
    EXPECT_NE(kvr::test::ReadFile(KVRDC_GetDirStartholm() + "/default.kvrprogram").find("name=Backup(1)"),
              std::string::npos);
    EXPECT_NE(kvr::test::ReadFile(KVRDC_GetDirNudgeway() + "/default.kvrreminder").find("name=Call(1)"),
              std::string::npos);
    EXPECT_NE(kvr::test::ReadFile(KVRDC_GetDirWatchcombe() + "/default.kvrwebupdate").find("name=News(1)"),
              std::string::npos);
    EXPECT_TRUE(recorded.messages().empty());
}

TEST_F(CopyEventsTest, NullSourceGivesNull)
{
    EXPECT_EQ(KVR_MakeCopyProgram(nullptr, nullptr), nullptr);
    EXPECT_EQ(KVR_MakeCopyReminder(nullptr, nullptr), nullptr);
    EXPECT_EQ(KVR_MakeCopyWebUpdate(nullptr, nullptr), nullptr);
    // A null source must not add anything to any of the three databases.
    EXPECT_EQ(database().GetProgramCount() + database().GetReminderCount() + database().GetWebUpdateCount(),
              0);
}

TEST_F(CopyEventsTest, FailedSaveIsReportedAndTheCopyStaysInMemory)
{
    CKVREventProgram program;
    program.SetName("Backup");
    CKVREventReminder reminder;
    reminder.SetName("Call");
    CKVREventWebUpdate webUpdate;
    webUpdate.SetName("News");
    database().AddProgram(&program);
    database().AddReminder(&reminder);
    database().AddWebUpdate(&webUpdate);
    // After BreakSaving every save fails; each copy call must still return its in-memory copy and
    // report one failure.
    BreakSaving();
    const kvr::test::RecordedMessages recorded;

    EXPECT_NE(KVR_MakeCopyProgram(database().GetProgramFromName("Backup"), nullptr), nullptr);
    EXPECT_NE(KVR_MakeCopyReminder(database().GetReminderFromName("Call"), nullptr), nullptr);
    EXPECT_NE(KVR_MakeCopyWebUpdate(database().GetWebUpdateFromName("News"), nullptr), nullptr);

    const std::string advice = ".  Please, verify the file is not already open.";
    // One message per database, in the order of the copy calls, each with the same advice and
    // title.
    EXPECT_EQ(
        recorded.messages(),
        (std::vector<RecordedMessage>{
            {"The changes could not be saved to the Program Database" + advice, "Confirmation", 16},
            {"The changes could not be saved to the Reminder Database" + advice, "Confirmation", 16},
            {"The changes could not be saved to the Web Update Database" + advice, "Confirmation", 16}}));
}

} // namespace

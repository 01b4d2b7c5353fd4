/*
 * Tests CKVRDatabase for its three event kinds: the exact text layout it saves, reading old and
 * malformed files, random token soup for the line parsers, failed loads and saves that must keep
 * both events and files, name uniqueness and name locks, and creating, copying, renaming and
 * deleting database files in each kind's directory. It ends with the calendar queries over the
 * global database. The KVRDatabaseTest fixture fixes the time zone, gives each test a fresh data
 * root and an empty database, and offers static helpers that build events with default run times
 * and map file names into the kind directories.
 */
#include "database/KVRDatabase.h"

#include "database/DatabaseFormat.h"
#include "database/GlobalData.h"
#include "events/EventQueries.h"
#include "events/KVRCalendar.h"
#include "settings/DirectoryCatalog.h"
#include "settings/Settings.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace {

namespace fs = std::filesystem;

class KVRDatabaseTest : public testing::Test
{
public:
    // These helpers are public so that the KindCase lambdas outside the class can reach them.
    static fs::path ProgramFile(const std::string& name) { return fs::path(KVRDC_GetDirStartholm()) / name; }
    static fs::path ReminderFile(const std::string& name) { return fs::path(KVRDC_GetDirNudgeway()) / name; }
    static fs::path WebUpdateFile(const std::string& name)
    {
        return fs::path(KVRDC_GetDirWatchcombe()) / name;
    }

    // The run-time texts read as kind, mode, date and time, as the cases in this file show, such
    // as "EVERYWEEK,FIXED,MONFRI,07:15".
    static CKVRTime RunTime(const std::string& text) { return kvr::ConvertKVRTimeFromString(text); }

    static CKVREventProgram Program(const std::string& name)
    {
        CKVREventProgram program;
        program.SetName(name);
        program.SetRunTime(RunTime("EVERYDAY,FIXED,,08:30"));
        return program;
    }

    static CKVREventReminder Reminder(const std::string& name,
                                      const std::string& runTime = "EVERYDAY,FIXED,,08:30")
    {
        CKVREventReminder reminder;
        reminder.SetName(name);
        reminder.SetRunTime(RunTime(runTime));
        return reminder;
    }

    static CKVREventWebUpdate WebUpdate(const std::string& name)
    {
        CKVREventWebUpdate webUpdate;
        webUpdate.SetName(name);
        webUpdate.SetRunTime(RunTime("EVERYDAY,EVERYHOUR,,00:00"));
        return webUpdate;
    }

protected:
    // Returns names in index order, so tests also check the order in which records were loaded.
    static std::vector<std::string> ReminderNames(CKVRDatabase& database)
    {
        std::vector<std::string> names;
        for (int index = 0; index < database.GetReminderCount(); ++index)
            names.push_back(database.GetReminder(index)->GetName());
        return names;
    }

    // Members are built in declaration order: the time zone and data root exist before the
    // database and are destroyed after it.
    kvr::test::ScopedTimeZone m_zone{"Europe/Paris"};
    kvr::test::ScopedDataRoot m_root;
    CKVRDatabase m_database;
};

TEST_F(KVRDatabaseTest, SavesEachKindInItsExactLayout)
{
    CKVREventProgram program = Program("Backup");
    program.SetCategory("Work");
    program.SetActive(false);
    // The saved text shows the path and arguments trimmed, yet the reloaded program still compares
    // equal to this one.
    program.SetProgramPath("  /usr/bin/rsync\t");
    program.SetProgramArguments(" -a src dst ");

    CKVREventReminder reminder = Reminder("Call Ann", "EVERYWEEK,FIXED,MONFRI,07:15");
    // The backslash-n is literal text and the value holds a second "="; it reads back whole, so
    // only the first "=" separates key from value.
    reminder.SetDescription("first line\\nsecond = line");
    CKVREventReminder transient = Reminder("Shown once");
    // A transient reminder is not written: the saved file and the reloaded names contain "Call
    // Ann" alone.
    transient.SetTransient(true);

    CKVREventWebUpdate site = WebUpdate("News");
    site.SetURL("http://127.0.0.1/news");
    site.SetUpdateMethod(WEBUPDATE_UPDATEMETHOD::SIZE);
    // Which fields are written depends on the action: WEBSITEUPDATE writes updatemethod and
    // filter, KEYWORDS writes urlsecondary, expression and filter, and AUTOMATIC writes only url
    // and action.
    site.SetFilter(WEBUPDATE_FILTERMETHOD::NONE);
    CKVREventWebUpdate keywords = WebUpdate("Jobs");
    keywords.SetURL("http://127.0.0.1/jobs");
    keywords.SetURLSecondary("http://127.0.0.1/jobs/all");
    keywords.SetAction(WEBUPDATE_ACTION::KEYWORDS);
    keywords.SetExpression("qt AND (c++ OR cmake)");
    CKVREventWebUpdate automatic = WebUpdate("Comic");
    automatic.SetAction(WEBUPDATE_ACTION::AUTOMATIC);
    automatic.SetExpression("not written");

    // Loading the files first gives each kind a current file, created empty when missing; without
    // one the saves below would fail.
    ASSERT_TRUE(m_database.LoadProgramFromFile("saved.kvrprogram"));
    ASSERT_TRUE(m_database.LoadReminderFromFile("saved.kvrreminder"));
    ASSERT_TRUE(m_database.LoadWebUpdateFromFile("saved.kvrwebupdate"));
    ASSERT_TRUE(m_database.AddProgram(&program));
    ASSERT_TRUE(m_database.AddReminder(&reminder));
    ASSERT_TRUE(m_database.AddReminder(&transient));
    for (const CKVREventWebUpdate* webUpdate : {&site, &keywords, &automatic})
        ASSERT_TRUE(m_database.AddWebUpdate(webUpdate));
    ASSERT_TRUE(m_database.UpdateToFileProgram());
    ASSERT_TRUE(m_database.UpdateToFileReminder());
    ASSERT_TRUE(m_database.UpdateToFileWebUpdate());

    // Each record is a tag line, then fields in a fixed order (active, category, name, runtime,
    // then the kind's own keys) and a closing tag, every line ending in CRLF and a blank line
    // after each record.
    EXPECT_EQ(kvr::test::ReadFile(ProgramFile("saved.kvrprogram")),
              "<program>\r\nactive=false\r\ncategory=Work\r\nname=Backup\r\nruntime=EVERYDAY,FIXED,,08:30\r\n"
              "programpath=/usr/bin/rsync\r\nprogramarguments=-a src dst\r\n</program>\r\n\r\n");
    EXPECT_EQ(
        kvr::test::ReadFile(ReminderFile("saved.kvrreminder")),
        "<reminder>\r\nactive=true\r\ncategory=\r\nname=Call Ann\r\nruntime=EVERYWEEK,FIXED,MONFRI,07:15\r\n"
        "description=first line\\nsecond = line\r\n</reminder>\r\n\r\n");
    EXPECT_EQ(kvr::test::ReadFile(WebUpdateFile("saved.kvrwebupdate")),
              "<webupdate>\r\nactive=true\r\ncategory=\r\nname=News\r\nruntime=EVERYDAY,EVERYHOUR,,00:00\r\n"
              "url=http://127.0.0.1/news\r\naction=WEBSITEUPDATE\r\nupdatemethod=SIZE\r\nfilter=NONE\r\n"
              "</webupdate>\r\n\r\n"
              "<webupdate>\r\nactive=true\r\ncategory=\r\nname=Jobs\r\nruntime=EVERYDAY,EVERYHOUR,,00:00\r\n"
              "url=http://127.0.0.1/jobs\r\nurlsecondary=http://127.0.0.1/jobs/all\r\naction=KEYWORDS\r\n"
              "expression=qt AND (c++ OR cmake)\r\nfilter=HYPERLINKSCOMMENTS\r\n</webupdate>\r\n\r\n"
              "<webupdate>\r\nactive=true\r\ncategory=\r\nname=Comic\r\nruntime=EVERYDAY,EVERYHOUR,,00:00\r\n"
              "url=\r\naction=AUTOMATIC\r\n</webupdate>\r\n\r\n");

    // Read back, every kept field equal (the automatic web update loses what it did not write).
    CKVRDatabase reloaded;
    // A second database reads the files, so nothing is shared with the one that wrote them.
    ASSERT_TRUE(reloaded.LoadProgramFromFile("saved.kvrprogram"));
    ASSERT_TRUE(reloaded.LoadReminderFromFile("saved.kvrreminder"));
    ASSERT_TRUE(reloaded.LoadWebUpdateFromFile("saved.kvrwebupdate"));
    ASSERT_EQ(reloaded.GetProgramCount(), 1);
    EXPECT_EQ(*reloaded.GetProgram(0), program);
    EXPECT_EQ(ReminderNames(reloaded), std::vector<std::string>{"Call Ann"});
    EXPECT_EQ(*reloaded.GetReminder(0), reminder);
    ASSERT_EQ(reloaded.GetWebUpdateCount(), 3);
    EXPECT_EQ(*reloaded.GetWebUpdate(0), site);
    EXPECT_EQ(*reloaded.GetWebUpdate(1), keywords);
    const CKVREventWebUpdate* comic = reloaded.GetWebUpdate(2);
    // Fields that were never written come back as defaults: an empty expression, the CONTENT
    // update method and the HYPERLINKSCOMMENTS filter, which is also the filter written for Jobs,
    // where none was set.
    EXPECT_EQ(comic->GetExpression(), "");
    EXPECT_EQ(comic->GetUpdateMethod(), WEBUPDATE_UPDATEMETHOD::CONTENT);
    EXPECT_EQ(comic->GetFilter(), WEBUPDATE_FILTERMETHOD::HYPERLINKSCOMMENTS);
}

TEST_F(KVRDatabaseTest, ReadsOldReminderTagsAndLineFeedFiles)
{
    // The older <event> tag and plain LF line ends are both accepted when reading.
    kvr::test::WriteFile(ReminderFile("old.kvrreminder"),
                         "<event>\nactive=false\nname=Dentist\nruntime=ON,FIXED,24/12/05,10:00\n"
                         "description=Bring the card\nexpression=a=b\n</event>\n");
    ASSERT_TRUE(m_database.LoadReminderFromFile("old.kvrreminder"));
    ASSERT_EQ(m_database.GetReminderCount(), 1);
    const CKVREventReminder* dentist = m_database.GetReminder(0);
    EXPECT_FALSE(dentist->IsActive());
    EXPECT_EQ(dentist->GetDescription(), "Bring the card");
    EXPECT_TRUE(dentist->RunTime().IsDue(2005, 12, 24, 10, 0));
    ASSERT_TRUE(m_database.UpdateToFileReminder());
    // rfind at position 0 tests the start of the file: saving rewrites the record with the
    // <reminder> tag and CRLF ends.
    EXPECT_EQ(kvr::test::ReadFile(ReminderFile("old.kvrreminder")).rfind("<reminder>\r\n", 0), 0u);
}

// what only describes the case; no name generator is given, so instances are numbered.
struct MalformedCase
{
    const char* what;
    std::string bytes;
    std::vector<std::string> names;
};

class MalformedFileTest : public KVRDatabaseTest, public testing::WithParamInterface<MalformedCase>
{};

TEST_P(MalformedFileTest, LoadsWhatIsWellFormedAndIgnoresTheRest)
{
    kvr::test::WriteFile(ReminderFile("bad.kvrreminder"), GetParam().bytes);
    ASSERT_TRUE(m_database.LoadReminderFromFile("bad.kvrreminder"));
    EXPECT_EQ(ReminderNames(m_database), GetParam().names);
    // Even a badly formed file becomes the current file of its kind.
    EXPECT_EQ(m_database.GetReminderFileName(), "bad.kvrreminder");
}

// Builds one well-formed record in CRLF form, with optional extra lines placed before the closing
// tag.
std::string Record(const std::string& name, const std::string& extra = "")
{
    return "<reminder>\r\nname=" + name + "\r\n" + extra + "</reminder>\r\n";
}

// Rules shown by the cases: lines outside a record and other kinds' tags are skipped; a second
// opening tag continues the open record, so its later name wins; names repeated in another case
// are dropped and the first is kept; a record counts only once its closing line is complete, even
// without the final LF; a tag with trailing blanks is not a tag; bytes, NULs included, are kept as
// they are; the byte-order mark is skipped only at the very start of the file.
INSTANTIATE_TEST_SUITE_P(
    Inputs, MalformedFileTest,
    testing::Values(
        MalformedCase{"empty", "", {}}, MalformedCase{"blank lines", "\r\n\n\r\n", {}},
        MalformedCase{
            "stray lines, unknown keys and other kinds' tags",
            "hello\r\nname=Outside\r\n<program>\r\nname=Program\r\n</program>\r\n" +
                Record("A", "colour=red\r\nprogrampath=/bin/true\r\n<webupdate>\r\n</webupdate>\r\n"),
            {"A"}},
        MalformedCase{"second opening tag continues the record",
                      "<reminder>\r\nname=First\r\n<reminder>\r\nname=Second\r\n</reminder>\r\n",
                      {"Second"}},
        MalformedCase{"closing tag without a record", "</reminder>\r\n" + Record("A"), {"A"}},
        MalformedCase{"names differing in case",
                      Record("Backup") + Record("BACKUP") + Record("backup2"),
                      {"Backup", "backup2"}},
        MalformedCase{"name without =", "<reminder>\r\nname\r\n</reminder>\r\n", {""}},
        MalformedCase{"unclosed last record", Record("A") + "<reminder>\r\nname=B\r\n", {"A"}},
        MalformedCase{"truncated inside a tag", Record("A") + "<reminder>\r\nname=B\r\n</remi", {"A"}},
        MalformedCase{
            "truncated between CR and LF", Record("A") + "<reminder>\r\nname=B\r\n</reminder>\r", {"A", "B"}},
        MalformedCase{
            "tags with trailing blanks are not tags", "<reminder> \r\nname=A\r\n</reminder>\r\n", {}},
        MalformedCase{"bytes kept as they are",
                      Record(std::string("caf\xE9 \x01\x7F", 7)),
                      {std::string("caf\xE9 \x01\x7F", 7)}},
        MalformedCase{"NUL bytes inside values", Record(std::string("a\0b", 3)), {std::string("a\0b", 3)}},
        MalformedCase{
            "binary noise", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\xFF\xFE<reminder>=\n\0", 31), {}},
        MalformedCase{
            "a bad run time falls back", Record("A", "runtime=\xFF\xFE,,,,,,,\r\nactive=yes\r\n"), {"A"}},
        MalformedCase{"a very long line", Record(std::string(100000, 'x')), {std::string(100000, 'x')}},
        MalformedCase{"UTF-8 byte-order mark", "\xEF\xBB\xBF" + Record("A") + Record("B"), {"A", "B"}},
        MalformedCase{"byte-order mark elsewhere", Record("A") + "\xEF\xBB\xBF" + Record("B"), {"A"}}));

// Files assembled at random from the format's own tokens and from noise: whatever the mix, the
// parsers finish and every record they hand out has been closed by its tag.
TEST(RecordParserTest, TokenSoupNeverBreaksTheParsers)
{
    const kvr::test::ScopedTimeZone zone("Europe/Paris");
    const std::vector<std::string> tokens = {"<program>",
                                             "</program>",
                                             "<reminder>",
                                             "</reminder>",
                                             "<event>",
                                             "</event>",
                                             "<webupdate>",
                                             "</webupdate>",
                                             "name=",
                                             "name",
                                             "active=true",
                                             "runtime=",
                                             "runtime=ON,FIXED,",
                                             "runtime=EVERYXDAYS,",
                                             "EVERYWEEK,",
                                             ",,,,",
                                             "99/99/99:999",
                                             "url=",
                                             "action=KEYWORDS",
                                             "filter=",
                                             "=",
                                             "\r",
                                             "\n",
                                             "\r\n",
                                             std::string("\0", 1),
                                             "\xFF\xFE",
                                             " ",
                                             "description=x"};
    // A fixed seed makes every run build the same 2000 files, so a failure can be reproduced.
    std::mt19937 random(20051224);
    for (int file = 0; file < 2000; ++file) {
        std::string bytes;
        // Each file has 0 to 59 pieces, and about one piece in four is a single random byte
        // instead of a token.
        const int pieces = static_cast<int>(random() % 60);
        for (int piece = 0; piece < pieces; ++piece) {
            if (random() % 4 == 0)
                bytes += static_cast<char>(random() % 256);
            else
                bytes += tokens[random() % tokens.size()];
        }
        // The lines are views into bytes, which stays alive until the end of this iteration.
        std::vector<std::string_view> lines;
        kvr::FillRecordArrayFromBytes(bytes, lines);
        int records = 0;
        // All three loaders read the same lines, and each counts only the records it hands out.
        kvr::LoadProgramsFromLines(lines, [&records](CKVREventProgram&&) { ++records; });
        kvr::LoadRemindersFromLines(lines, [&records](CKVREventReminder&&) { ++records; });
        kvr::LoadWebUpdatesFromLines(lines, [&records](CKVREventWebUpdate&& webUpdate) {
            ++records;
            // Writing the run time back checks that a run time parsed from noise can still be
            // turned into text.
            kvr::ConvertKVRTimeToString(webUpdate.RunTime());
        });
        // Every line starting with "</" counts, of any kind; since each handed-out record needs a
        // closing line of its own, the three kinds together cannot exceed this count.
        const auto closingTags = std::count_if(
            lines.begin(), lines.end(), [](std::string_view line) { return line.substr(0, 2) == "</"; });
        EXPECT_LE(records, closingTags);
    }
}

TEST_F(KVRDatabaseTest, MissingFileIsCreatedEmpty)
{
    // The event added first shows that loading replaces what was in memory, even when the file
    // does not exist yet.
    const CKVREventReminder stale = Reminder("Stale");
    ASSERT_TRUE(m_database.AddReminder(&stale));
    ASSERT_TRUE(m_database.LoadReminderFromFile("new.kvrreminder"));
    EXPECT_EQ(m_database.GetReminderCount(), 0);
    EXPECT_TRUE(fs::exists(ReminderFile("new.kvrreminder")));
    EXPECT_EQ(m_database.GetReminderFileName(), "new.kvrreminder");
}

// The operations of one kind, so that one table covers the three.
struct KindCase
{
    // Member-function pointers let one test body call the methods of whichever kind the row names.
    const char* kind;
    fs::path (*file)(const std::string& name);
    bool (CKVRDatabase::*load)(const std::string&);
    bool (CKVRDatabase::*save)();
    std::string (CKVRDatabase::*fileName)() const;
    bool (*add)(CKVRDatabase& database, const std::string& name);
    int (CKVRDatabase::*count)() const;
};

class FailedLoadTest : public KVRDatabaseTest, public testing::WithParamInterface<KindCase>
{};

// Loading another file that cannot be read (here a directory in its place) must not leave the
// database pointing at the current file with the events emptied: the next save would overwrite
// the user's file with nothing but what was added since.
TEST_P(FailedLoadTest, KeepsTheEventsAndTheCurrentFile)
{
    const KindCase& kind = GetParam();
    // "a" does not exist yet, so it is created empty and becomes the current file.
    ASSERT_TRUE((m_database.*kind.load)("a"));
    for (int index = 0; index < 50; ++index)
        ASSERT_TRUE(kind.add(m_database, "Event " + std::to_string(index)));
    ASSERT_TRUE((m_database.*kind.save)());
    // A directory in place of "b" makes that load fail.
    fs::create_directory(kind.file("b"));

    EXPECT_FALSE((m_database.*kind.load)("b"));
    EXPECT_EQ((m_database.*kind.count)(), 50);
    EXPECT_EQ((m_database.*kind.fileName)(), "a");

    // The next save goes to "a", which still holds the 50 events, so nothing is lost.
    ASSERT_TRUE(kind.add(m_database, "Added"));
    ASSERT_TRUE((m_database.*kind.save)());
    // Reloading "a" gives 51: the 50 kept through the failed load plus the one added after it.
    ASSERT_TRUE((m_database.*kind.load)("a"));
    EXPECT_EQ((m_database.*kind.count)(), 51);
    EXPECT_TRUE(fs::is_directory(kind.file("b")));
}

// file is a plain function pointer, so captureless lambdas wrap the static helpers; the row's kind
// field names each instance.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FailedLoadTest,
    testing::Values(
        KindCase{"programs", [](const std::string& name) { return KVRDatabaseTest::ProgramFile(name); },
                 &CKVRDatabase::LoadProgramFromFile, &CKVRDatabase::UpdateToFileProgram,
                 &CKVRDatabase::GetProgramFileName,
                 [](CKVRDatabase& database, const std::string& name) {
                     const CKVREventProgram program = KVRDatabaseTest::Program(name);
                     return database.AddProgram(&program);
                 },
                 &CKVRDatabase::GetProgramCount},
        KindCase{"reminders", [](const std::string& name) { return KVRDatabaseTest::ReminderFile(name); },
                 &CKVRDatabase::LoadReminderFromFile, &CKVRDatabase::UpdateToFileReminder,
                 &CKVRDatabase::GetReminderFileName,
                 [](CKVRDatabase& database, const std::string& name) {
                     const CKVREventReminder reminder = KVRDatabaseTest::Reminder(name);
                     return database.AddReminder(&reminder);
                 },
                 &CKVRDatabase::GetReminderCount},
        KindCase{"webupdates", [](const std::string& name) { return KVRDatabaseTest::WebUpdateFile(name); },
                 &CKVRDatabase::LoadWebUpdateFromFile, &CKVRDatabase::UpdateToFileWebUpdate,
                 &CKVRDatabase::GetWebUpdateFileName,
                 [](CKVRDatabase& database, const std::string& name) {
                     const CKVREventWebUpdate webUpdate = KVRDatabaseTest::WebUpdate(name);
                     return database.AddWebUpdate(&webUpdate);
                 },
                 &CKVRDatabase::GetWebUpdateCount}),
    [](const testing::TestParamInfo<KindCase>& kind) { return std::string(kind.param.kind); });

TEST_F(KVRDatabaseTest, FailedSaveLeavesTheOldFileWhole)
{
    ASSERT_TRUE(m_database.LoadProgramFromFile("default.kvrprogram"));
    const CKVREventProgram first = Program("First");
    ASSERT_TRUE(m_database.AddProgram(&first));
    ASSERT_TRUE(m_database.UpdateToFileProgram());
    const std::string saved = kvr::test::ReadFile(ProgramFile("default.kvrprogram"));

    // The disk fills at 4 KiB: once with a file the writer still buffers whole (under 16 KiB),
    // once with a larger one.
    int programs = 1;
    // programs carries over between rounds: the first adds Program 1 to 39 for 40 in all, the
    // second adds 40 to 199 for 200 in all.
    for (const int count : {40, 200}) {
        for (; programs < count; ++programs) {
            const CKVREventProgram more = Program("Program " + std::to_string(programs));
            ASSERT_TRUE(m_database.AddProgram(&more));
        }
        {
            // The limit lasts only for this block, so the file can be read back after it without a
            // limit.
            const kvr::test::ScopedFileSizeLimit fullDisk(4096);
            EXPECT_FALSE(m_database.UpdateToFileProgram()) << count;
        }
        // After a failed save the file is unchanged, byte for byte, from the last good save.
        EXPECT_EQ(kvr::test::ReadFile(ProgramFile("default.kvrprogram")), saved) << count;
        EXPECT_EQ(std::distance(fs::directory_iterator(KVRDC_GetDirStartholm()), fs::directory_iterator()), 1)
            << "no temporary file is left behind";
    }
}

TEST_F(KVRDatabaseTest, SavingWithoutACurrentFileFails)
{
    // A fresh database has loaded no file, so it has nowhere to save.
    EXPECT_FALSE(m_database.UpdateToFileWebUpdate());
}

TEST_F(KVRDatabaseTest, EventsAreCopiedUniqueByNameAndDeletedByPointer)
{
    CKVREventWebUpdate news = WebUpdate("News");
    ASSERT_TRUE(m_database.AddWebUpdate(&news));
    // The change after the add is not seen in the stored event: the database keeps its own copy.
    news.SetURL("http://127.0.0.1/changed-after-add");
    EXPECT_FALSE(m_database.AddWebUpdate(&news));
    const CKVREventWebUpdate upper = WebUpdate("NEWS");
    // Names are unique regardless of case, so "NEWS" is refused as well.
    EXPECT_FALSE(m_database.AddWebUpdate(&upper));

    CKVREventWebUpdate* stored = m_database.GetWebUpdateFromName("nEwS");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetURL(), "");
    EXPECT_EQ(m_database.GetWebUpdateFromName("News2"), nullptr);

    // Adding others leaves a held event where it is.
    for (int index = 0; index < 100; ++index) {
        const CKVREventWebUpdate other = WebUpdate("Other " + std::to_string(index));
        ASSERT_TRUE(m_database.AddWebUpdate(&other));
    }
    // After 100 more adds the held pointer is still element 0, so adding does not move stored
    // events.
    EXPECT_EQ(m_database.GetWebUpdate(0), stored);

    // Deletion matches by address, not by name, so the caller's object with the same name is
    // refused.
    EXPECT_FALSE(m_database.DeleteWebUpdate(&news)); // the caller's object is not an element
    EXPECT_TRUE(m_database.DeleteWebUpdate(stored));
    EXPECT_EQ(m_database.GetWebUpdateCount(), 100);
    EXPECT_EQ(m_database.GetWebUpdate(0)->GetName(), "Other 0");
    // Once the event is deleted its name is free again, so "NEWS" can now be added.
    EXPECT_TRUE(m_database.AddWebUpdate(&upper));
}

TEST_F(KVRDatabaseTest, NameLocksIgnoreCaseAndSurviveClear)
{
    EXPECT_TRUE(m_database.LockWebUpdate("News"));
    // Locking a name already locked fails.
    EXPECT_FALSE(m_database.LockWebUpdate("News"));
    EXPECT_TRUE(m_database.IsWebUpdateLocked("NEWS"));
    EXPECT_FALSE(m_database.IsReminderLocked("News")); // each kind has its own list
    EXPECT_TRUE(m_database.LockProgram("Backup"));
    EXPECT_TRUE(m_database.LockReminder("Backup"));

    ASSERT_TRUE(m_database.LoadProgramFromFile("default.kvrprogram"));
    // Clear drops the current file name but keeps the name locks of every kind.
    m_database.Clear();
    EXPECT_EQ(m_database.GetProgramFileName(), "");
    EXPECT_EQ(m_database.GetProgramLockedCount(), 1);
    EXPECT_EQ(m_database.GetReminderLockedCount(), 1);

    EXPECT_TRUE(m_database.UnlockWebUpdate("news"));
    EXPECT_EQ(m_database.GetWebUpdateLockedCount(), 0);
    // A second unlock of the same name fails because it is no longer locked.
    EXPECT_FALSE(m_database.UnlockWebUpdate("news"));
}

TEST_F(KVRDatabaseTest, DatabaseFilesAreCreatedCopiedAndDeletedInTheKindsDirectory)
{
    ASSERT_TRUE(m_database.LoadReminderFromFile("default.kvrreminder"));
    const CKVREventReminder reminder = Reminder("Dentist");
    ASSERT_TRUE(m_database.AddReminder(&reminder));
    ASSERT_TRUE(m_database.UpdateToFileReminder());

    // AddDB creates an empty file and refuses a name that already exists.
    EXPECT_TRUE(m_database.AddDBReminder("holidays.kvrreminder"));
    EXPECT_EQ(kvr::test::ReadFile(ReminderFile("holidays.kvrreminder")), "");
    EXPECT_FALSE(m_database.AddDBReminder("holidays.kvrreminder"));

    EXPECT_TRUE(m_database.MakeCopyDBReminder("default.kvrreminder", "copy.kvrreminder"));
    EXPECT_EQ(kvr::test::ReadFile(ReminderFile("copy.kvrreminder")),
              kvr::test::ReadFile(ReminderFile("default.kvrreminder")));
    // A copy refuses an existing target and a missing source, and leaves the target as it was.
    EXPECT_FALSE(m_database.MakeCopyDBReminder("default.kvrreminder", "holidays.kvrreminder"));
    EXPECT_FALSE(m_database.MakeCopyDBReminder("missing.kvrreminder", "other.kvrreminder"));
    EXPECT_EQ(kvr::test::ReadFile(ReminderFile("holidays.kvrreminder")), "");
    {
        // A copy cut short (a full disk) leaves no file, nor anything beside.
        const kvr::test::ScopedFileSizeLimit fullDisk(16);
        // A 16-byte limit cuts the copy short, since the source holds a whole record.
        EXPECT_FALSE(m_database.MakeCopyDBReminder("default.kvrreminder", "cut.kvrreminder"));
    }
    // Three files remain: default, holidays and copy.
    EXPECT_EQ(std::distance(fs::directory_iterator(KVRDC_GetDirNudgeway()), fs::directory_iterator()), 3);

    // The current file of the kind cannot be deleted.
    EXPECT_FALSE(m_database.DeleteDBReminder("default.kvrreminder"));
    EXPECT_TRUE(fs::exists(ReminderFile("default.kvrreminder")));
    EXPECT_TRUE(m_database.DeleteDBReminder("copy.kvrreminder"));
    EXPECT_FALSE(fs::exists(ReminderFile("copy.kvrreminder")));
    EXPECT_FALSE(m_database.DeleteDBReminder("copy.kvrreminder"));

    // The other kinds use their own directories.
    EXPECT_TRUE(m_database.AddDBProgram("tools.kvrprogram"));
    EXPECT_TRUE(fs::exists(ProgramFile("tools.kvrprogram")));
    EXPECT_TRUE(m_database.AddDBWebUpdate("sites.kvrwebupdate"));
    EXPECT_TRUE(fs::exists(WebUpdateFile("sites.kvrwebupdate")));
}

TEST_F(KVRDatabaseTest, RenamingTheCurrentFileStoresTheNewNameInTheSettings)
{
    // The settings store must be open with a key set so that the rename can store the new name in
    // it.
    ASSERT_TRUE(KVR_RegInitRegistry());
    KVR_SetRegistryKey("Tarnwell");
    ASSERT_TRUE(m_database.LoadReminderFromFile("default.kvrreminder"));
    ASSERT_TRUE(m_database.AddDBReminder("other.kvrreminder"));

    // The rename is refused when the target exists or the source is missing.
    EXPECT_FALSE(m_database.RenameDBReminder("default.kvrreminder", "other.kvrreminder")); // target exists
    EXPECT_FALSE(m_database.RenameDBReminder("missing.kvrreminder", "new.kvrreminder"));
    // Renaming a file that is not the current one leaves the stored setting as it was.
    EXPECT_TRUE(m_database.RenameDBReminder("other.kvrreminder", "spare.kvrreminder"));
    EXPECT_EQ(KVR_GetRegNudgewayDatabaseFileName(), "default.kvrreminder");

    // Renaming the current file updates both the database's file name and the setting.
    EXPECT_TRUE(m_database.RenameDBReminder("default.kvrreminder", "mine.kvrreminder"));
    EXPECT_EQ(m_database.GetReminderFileName(), "mine.kvrreminder");
    EXPECT_EQ(KVR_GetRegNudgewayDatabaseFileName(), "mine.kvrreminder");
    EXPECT_TRUE(fs::exists(ReminderFile("mine.kvrreminder")));
    EXPECT_FALSE(fs::exists(ReminderFile("default.kvrreminder")));

    // Each kind stores its own setting, read through its own getter.
    ASSERT_TRUE(m_database.LoadProgramFromFile("default.kvrprogram"));
    ASSERT_TRUE(m_database.RenameDBProgram("default.kvrprogram", "tools.kvrprogram"));
    EXPECT_EQ(KVR_GetRegStartholmDatabaseFileName(), "tools.kvrprogram");
    ASSERT_TRUE(m_database.LoadWebUpdateFromFile("default.kvrwebupdate"));
    ASSERT_TRUE(m_database.RenameDBWebUpdate("default.kvrwebupdate", "sites.kvrwebupdate"));
    EXPECT_EQ(KVR_GetRegWatchcombeDatabaseFileName(), "sites.kvrwebupdate");
    KVR_RegUnInitRegistry();
}

// Names that differ only in letter case are different files here: neither the rename nor the
// delete of one touches the current file of the other.
TEST_F(KVRDatabaseTest, FilesWhoseNamesDifferInCaseAreDifferentFiles)
{
    ASSERT_TRUE(KVR_RegInitRegistry());
    KVR_SetRegistryKey("Tarnwell");
    // The setting starts as "default", so the checks below can show it was left alone.
    KVR_SetRegNudgewayDatabaseFileName("default");
    ASSERT_TRUE(m_database.LoadReminderFromFile("default"));
    ASSERT_TRUE(m_database.AddDBReminder("Default"));
    ASSERT_TRUE(m_database.AddDBReminder("DEFAULT"));

    // "Default" is a file of its own, so renaming it leaves the current file "default" and its
    // setting untouched.
    EXPECT_TRUE(m_database.RenameDBReminder("Default", "other"));
    EXPECT_EQ(m_database.GetReminderFileName(), "default");
    EXPECT_EQ(KVR_GetRegNudgewayDatabaseFileName(), "default");
    EXPECT_TRUE(m_database.DeleteDBReminder("DEFAULT"));
    EXPECT_TRUE(fs::exists(ReminderFile("default")));
    EXPECT_FALSE(fs::exists(ReminderFile("DEFAULT")));
    KVR_RegUnInitRegistry();
}

// A delete removes one regular file of the kind's directory, or nothing.
TEST_F(KVRDatabaseTest, DeleteRefusesWhatIsNotAFileOfTheKindsDirectory)
{
    ASSERT_TRUE(m_database.LoadReminderFromFile("default.kvrreminder"));
    const fs::path directory = KVRDC_GetDirNudgeway();
    const fs::path outside = m_root.path() / "outside.kvrreminder";
    kvr::test::WriteFile(outside, "keep");
    fs::create_directory(directory / "folder");
    fs::create_symlink(outside, directory / "link.kvrreminder");
    fs::create_directory(directory / "sub");
    kvr::test::WriteFile(directory / "sub" / "inner.kvrreminder", "keep");
    kvr::test::WriteFile(directory / "a", "keep");

    // The names cover a path out of the directory, a directory, a symbolic link, a path into a
    // subdirectory with either separator, "." and "..", the empty name and a name with an embedded
    // NUL.
    for (const std::string& name : std::vector<std::string>{
             "../outside.kvrreminder", "folder", "link.kvrreminder", "sub/inner.kvrreminder",
             "sub\\inner.kvrreminder", ".", "..", "", std::string("a\0b", 3)})
        EXPECT_FALSE(m_database.DeleteDBReminder(name)) << name;

    // Nothing is removed: neither the file outside, the link's target, the nested file, nor the
    // file "a" that the NUL name starts with.
    EXPECT_EQ(kvr::test::ReadFile(outside), "keep");
    EXPECT_TRUE(fs::is_directory(directory / "folder"));
    EXPECT_TRUE(fs::is_symlink(directory / "link.kvrreminder"));
    EXPECT_EQ(kvr::test::ReadFile(directory / "sub" / "inner.kvrreminder"), "keep");
    EXPECT_EQ(kvr::test::ReadFile(directory / "a"), "keep");
}

TEST_F(KVRDatabaseTest, CalendarEventListsAddNoReminders)
{
    // Files in the Dunmere directory, even one holding a well-formed reminder record, add nothing
    // when reminders load.
    kvr::test::WriteFile(fs::path(KVRDC_GetDirDunmere()) / "Holidays.txt",
                         "<reminder>\r\nname=X\r\n</reminder>\r\n");
    kvr::test::WriteFile(fs::path(KVRDC_GetDirDunmere()) / "Noise.txt", std::string("\0\xFF\r\r\n", 5));
    ASSERT_TRUE(m_database.LoadReminderFromFile("default.kvrreminder"));
    EXPECT_EQ(m_database.GetReminderCount(), 0);
}

TEST_F(KVRDatabaseTest, CalendarQueriesListTheGlobalEventsOfADay)
{
    // The calendar queries read the global database, so the test uses it and clears it at both
    // ends to leave it empty for other tests.
    CKVRDatabase& database = GetGlobalData()->database;
    ASSERT_EQ(GetGlobalData(), GetGlobalData());
    database.Clear();
    CKVREventReminder weekdays = Reminder("Weekdays", "EVERYWORKDAY,FIXED,,08:00");
    CKVREventReminder christmas = Reminder("Christmas", "EVERYYEAR,FIXED,24/12,18:00");
    CKVREventReminder inactive = Reminder("Inactive", "EVERYDAY,FIXED,,08:00");
    inactive.SetActive(false);
    for (const CKVREventReminder* reminder : {&weekdays, &christmas, &inactive})
        ASSERT_TRUE(database.AddReminder(reminder));
    CKVREventWebUpdate daily = WebUpdate("Daily");
    ASSERT_TRUE(database.AddWebUpdate(&daily));

    // The vector starts with a stray element to show the query replaces its contents instead of
    // appending.
    std::vector<CKVREventReminder*> reminders{nullptr};
    // With false the inactive reminder is listed too, so Friday gives Weekdays and Inactive, at
    // indexes 0 and 2.
    KVR_GetReminder(2005, 12, 23, reminders, false); // a Friday
    ASSERT_EQ(reminders.size(), 2u);
    EXPECT_EQ(reminders[0], database.GetReminder(0));
    EXPECT_EQ(reminders[1], database.GetReminder(2));
    // With true only active events are listed: Weekdays on the Friday, Christmas on the 24th.
    KVR_GetReminder(2005, 12, 23, reminders, true);
    EXPECT_EQ(reminders, std::vector<CKVREventReminder*>{database.GetReminder(0)});
    KVR_GetReminder(2005, 12, 24, reminders, true);
    EXPECT_EQ(reminders, std::vector<CKVREventReminder*>{database.GetReminder(1)});
    // The last day of 1999 and the first of 2036 return nothing, even for reminders set for every
    // workday or every day.
    for (const auto& [year, month, day] : {std::tuple{1999, 12, 31}, {2036, 1, 1}}) {
        KVR_GetReminder(year, month, day, reminders, false);
        EXPECT_TRUE(reminders.empty());
    }

    std::vector<CKVREventWebUpdate*> webUpdates;
    // The daily web update is still found on the last day of 2035 and no longer on the first day
    // of 2036.
    KVR_GetWebUpdate(2035, 12, 31, webUpdates, true);
    EXPECT_EQ(webUpdates, std::vector<CKVREventWebUpdate*>{database.GetWebUpdate(0)});
    KVR_GetWebUpdate(2036, 1, 1, webUpdates, true);
    EXPECT_TRUE(webUpdates.empty());
    database.Clear();
}

} // namespace

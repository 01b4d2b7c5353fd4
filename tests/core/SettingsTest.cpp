/*
 * Tests the KVR_ settings accessors against a real QSettings INI store that each test gets fresh
 * in a temporary directory. The fixture points the native user store at that directory, opens the
 * registry and sets the key, so values land in Tarnwell/Kelvora.conf. The helpers open that file
 * with their own QSettings, so a test can check the stored text apart from what the accessors
 * return, and can plant values the accessors never write. The tables hold key names and defaults
 * for plain text, boolean and integer settings. Later tests cover the read rules: clamping,
 * folding, time parsing, fitting to the screen, and writes from another thread.
 */
#include "settings/Settings.h"

#include "platform/LocalTime.h"
#include "platform/ProcessInfo.h"
#include "support/TestSupport.h"

#include <QGuiApplication>
#include <QLibrary>
#include <QScreen>
#include <QSettings>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <tuple>

namespace {

// Each accessor pair with the key it must use in the store and its default on an empty store.
struct TextCase
{
    // The key as it appears in the INI file, with its section before the slash.
    const char* key;
    std::string (*get)();
    void (*set)(const std::string&);
    const char* defaultValue;
};

struct BoolCase
{
    const char* key;
    bool (*get)();
    void (*set)(bool);
    bool defaultValue;
};

struct IntCase
{
    const char* key;
    int (*get)();
    int defaultValue;
};

// Each entry names the setting's key and the default an empty store must yield.
const TextCase textCases[] = {
    {"AssistantWebUpdate/DatabaseFileName", KVR_GetRegWatchcombeDatabaseFileName,
     KVR_SetRegWatchcombeDatabaseFileName, "default.kvrwebupdate"},
    {"AssistantWebUpdate/SoundFileName", KVR_GetRegWatchcombeSoundFileName, KVR_SetRegWatchcombeSoundFileName,
     "UpdateNotice - Default.wav"},
    {"AssistantFileGrabber/LastURLToBrowse", KVR_GetRegScrapfellLastURLToBrowse,
     KVR_SetRegScrapfellLastURLToBrowse, ""},
    {"AssistantProgramLauncher/DatabaseFileName", KVR_GetRegStartholmDatabaseFileName,
     KVR_SetRegStartholmDatabaseFileName, "default.kvrprogram"},
    {"AssistantProgramLauncher/SoundFileName", KVR_GetRegStartholmSoundFileName,
     KVR_SetRegStartholmSoundFileName, "[ No Sound ]"},
    {"AssistantReminder/DatabaseFileName", KVR_GetRegNudgewayDatabaseFileName,
     KVR_SetRegNudgewayDatabaseFileName, "default.kvrreminder"},
    {"AssistantReminder/SoundFileName", KVR_GetRegNudgewaySoundFileName, KVR_SetRegNudgewaySoundFileName,
     "UpdateNotice - Default.wav"},
    {"AssistantReminder/SnoozedReminders", KVR_GetRegNudgewaySnoozedReminders,
     KVR_SetRegNudgewaySnoozedReminders, ""},
    {"AssistantToDoList/LastListName", KVR_GetRegTasklowLastListName, KVR_SetRegTasklowLastListName, ""},
    {"AssistantUnitConverter/LastUnitCategory", KVR_GetRegAssistLastUnitCategory,
     KVR_SetRegAssistLastUnitCategory, "Distance"},
    {"AssistantUnitConverter/LastUnitSelLeft", KVR_GetRegAssistLastUnitSelLeft,
     KVR_SetRegAssistLastUnitSelLeft, ""},
    {"AssistantUnitConverter/LastUnitSelRight", KVR_GetRegAssistLastUnitSelRight,
     KVR_SetRegAssistLastUnitSelRight, ""},
    {"AssistantUnitConverter/LastUnitValueLeft", KVR_GetRegAssistLastUnitValueLeft,
     KVR_SetRegAssistLastUnitValueLeft, ""},
    {"AssistantUnitConverter/LastUnitValueRight", KVR_GetRegAssistLastUnitValueRight,
     KVR_SetRegAssistLastUnitValueRight, ""},
    {"Preferences/DateFormat", KVR_GetRegPrefDateFormat, KVR_SetRegPrefDateFormat, "YYYY/MM/DD"},
    {"Preferences/TimeFormat", KVR_GetRegPrefTimeFormat, KVR_SetRegPrefTimeFormat, "HH:MM"},
};

// The web-update confirmation setter returns a bool, so it cannot be stored as a void(bool)
// pointer directly and goes through a lambda.
const BoolCase boolCases[] = {
    {"FirstExecution", KVR_GetRegFirstExecution, KVR_SetRegFirstExecution, true},
    {"AssistantWebUpdate/ViewMode", KVR_GetRegWatchcombeExConfirmationEnable,
     [](bool enable) { KVR_SetRegWatchcombeExConfirmationEnable(enable); }, true},
    {"AssistantCalendar/ShowReminder", KVR_GetRegDunmereShowReminder, KVR_SetRegDunmereShowReminder, true},
    {"AssistantCalendar/ShowWebUpdate", KVR_GetRegDunmereShowWebUpdate, KVR_SetRegDunmereShowWebUpdate,
     false},
    {"AssistantCalendar/ShowOnlyActiveEvents", KVR_GetRegDunmereShowOnlyActiveEvents,
     KVR_SetRegDunmereShowOnlyActiveEvents, true},
    {"AssistantCalendar/ShowTooltipInfo", KVR_GetRegDunmereShowTooltipInfo, KVR_SetRegDunmereShowTooltipInfo,
     true},
    {"AssistantCalendar/LastExportReminder", KVR_GetRegDunmereExpLastExportReminders,
     KVR_SetRegDunmereExpLastExportReminders, true},
    {"AssistantClipboard/StayOnTop", KVR_GetRegCopyholtStayOnTop, KVR_SetRegCopyholtStayOnTop, false},
    {"AssistantClipboard/AddNewBuffersAutomatically", KVR_GetRegCopyholtAddNewBuffersAutomatically,
     KVR_SetRegCopyholtAddNewBuffersAutomatically, false},
    {"AssistantToDoList/ShowToDoListKVRStarts", KVR_GetRegTasklowShowToDoListKVRStarts,
     KVR_SetRegTasklowShowToDoListKVRStarts, false},
    {"AssistantToDoList/StayOnTop", KVR_GetRegTasklowStayOnTop, KVR_SetRegTasklowStayOnTop, false},
    {"AssistantUnitConverter/StayOnTop", KVR_GetRegGaugefordStayOnTop, KVR_SetRegGaugefordStayOnTop, false},
    {"Preferences/ShowKVRWindowsStart", KVR_GetRegPrefShowKVRWindowsStart, KVR_SetRegPrefShowKVRWindowsStart,
     true},
    {"Preferences/DesktopNotifications", KVR_GetRegPrefDesktopNotifications,
     KVR_SetRegPrefDesktopNotifications, true},
};

// Only the defaults are checked from this table; the write and read rules of these integers have
// tests of their own below.
const IntCase intCases[] = {
    {"MainWndShowState", KVR_GetRegMainWndShowState, 0},
    {"AssistantCalendar/ViewMode", KVR_GetRegDunmereViewMode, 3},
    {"AssistantCalendar/LastExpDateSel", KVR_GetRegDunmereExpLastDateSel, 0},
    {"AssistantClipboard/HistoryMaxBuffers", KVR_GetRegCopyholtHistoryMaxBuffers, 200},
    {"AssistantClipboard/HistoryMaxMegabytes", KVR_GetRegCopyholtHistoryMaxMegabytes, 128},
};

// A window rectangle given by its edges, right and bottom exclusive.
QRect Edges(int left, int top, int right, int bottom)
{
    return {left, top, right - left, bottom - top};
}

// Every test gets an empty store of its own in a temporary directory, under the organisation
// the host sets, in a fixed time zone.
class SettingsTest : public testing::Test
{
protected:
    // QSettings::setPath only affects QSettings objects created afterwards, so it must come before
    // the registry is opened.
    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(m_directory.path().string()));
        ASSERT_TRUE(KVR_RegInitRegistry());
        // The key becomes the folder under the temporary directory that StoreFile looks in.
        KVR_SetRegistryKey("Tarnwell");
    }

    // Tests that close the store reopen it before they end, so this close always meets an open
    // store.
    void TearDown() override { KVR_RegUnInitRegistry(); }

    // The file the store keeps its values in (the native format is an INI file on this platform).
    QString StoreFile() const
    {
        return QString::fromStdString((m_directory.path() / "Tarnwell" / "Kelvora.conf").string());
    }

    // A fresh QSettings rereads the file on each call, so this shows what the accessors really
    // wrote; a missing key yields an invalid QVariant.
    QVariant Stored(const char* key) const
    {
        const QSettings file(StoreFile(), QSettings::IniFormat);
        return file.value(QString::fromLatin1(key));
    }

    bool IsStored(const char* key) const
    {
        const QSettings file(StoreFile(), QSettings::IniFormat);
        return file.contains(QString::fromLatin1(key));
    }

    // Puts a value into the store as another program (or an older version) might have left it.
    void Store(const char* key, const QVariant& value) const
    {
        QSettings file(StoreFile(), QSettings::IniFormat);
        file.setValue(QString::fromLatin1(key), value);
        // Writes the file now so the accessor's next read finds the value.
        file.sync();
    }

    kvr::test::TemporaryDirectory m_directory;
    // A fixed zone makes the local-time texts and MakeLocalTime agree on every machine.
    kvr::test::ScopedTimeZone m_zone{"Europe/Berlin"};
};

TEST_F(SettingsTest, EmptyStoreYieldsEveryDefault)
{
    for (const TextCase& setting : textCases)
        EXPECT_EQ(setting.get(), setting.defaultValue) << setting.key;
    for (const BoolCase& setting : boolCases)
        EXPECT_EQ(setting.get(), setting.defaultValue) << setting.key;
    for (const IntCase& setting : intCases)
        EXPECT_EQ(setting.get(), setting.defaultValue) << setting.key;
    // The page index has a default of 2 and, as a later test shows, always reads 2.
    EXPECT_EQ(KVR_GetRegMainDlgPageIndex(), 2u);
    EXPECT_EQ(KVR_GetRegCopyholtPosition(), QRect(0, 0, 0, 0));
    EXPECT_EQ(KVR_GetRegTasklowPosition(), QRect(0, 0, 0, 0));
    // Times default to midnight on 1 January 2000 in local time.
    EXPECT_EQ(KVR_GetRegLastRunningTime(), kvr::MakeLocalTime(2000, 1, 1, 0, 0, 0));
    EXPECT_EQ(KVR_GetLastMainWndShownTime(), kvr::MakeLocalTime(2000, 1, 1, 0, 0, 0));
}

// The folders the calendar exports to, the file grabber downloads to and the clipboard saves to
// start in the user's own folders (the test main's temporary home), never in a folder shared with every user.
TEST_F(SettingsTest, FolderDefaultsAreTheUsersOwnFolders)
{
    // The folder defaults are built from HOME, so the expected paths come from the same variable.
    const std::filesystem::path home = std::getenv("HOME");
    struct FolderCase
    {
        const char* key;
        std::string (*get)();
        void (*set)(const std::string&);
        std::filesystem::path defaultFolder;
    };
    const FolderCase cases[] = {
        {"AssistantCalendar/LastExpPath", KVR_GetRegDunmereExpLastExpPath, KVR_SetRegDunmereExpLastExpPath,
         home / "Documents"},
        {"AssistantFileGrabber/LastDownloadDir", KVR_GetRegScrapfellLastDownloadDir,
         KVR_SetRegScrapfellLastDownloadDir, home / "Downloads" / "FileGrabberAssistDownload"},
        {"AssistantClipboard/LastSaveDir", KVR_GetRegCopyholtLastSaveDir, KVR_SetRegCopyholtLastSaveDir,
         home / "Documents"},
    };
    for (const FolderCase& folder : cases) {
        // Compared as strings, so the default must match the path text exactly, without a trailing
        // separator.
        EXPECT_EQ(folder.get(), folder.defaultFolder.string()) << folder.key;
        folder.set("/srv/exports");
        EXPECT_EQ(folder.get(), "/srv/exports") << folder.key;
        EXPECT_EQ(Stored(folder.key).toString(), QStringLiteral("/srv/exports")) << folder.key;
        folder.set(""); // no folder at all is no choice: the default again
        EXPECT_EQ(folder.get(), folder.defaultFolder.string()) << folder.key;
    }
}

// All values are written before any is read back, so two accessors sharing a key by mistake
// show up as one overwriting the other.
TEST_F(SettingsTest, EverySettingKeepsItsOwnValueUnderItsKey)
{
    // Writing every value before reading any lets a shared key show up as the later write
    // replacing the earlier one.
    for (const TextCase& setting : textCases)
        setting.set(std::string("value of ") + setting.key);
    for (const BoolCase& setting : boolCases)
        setting.set(!setting.defaultValue);
    KVR_SetRegMainWndShowState(7); // the show state only keeps 0, 1 and 7
    KVR_SetRegDunmereViewMode(41);
    KVR_SetRegDunmereExpLastDateSel(42);

    for (const TextCase& setting : textCases) {
        EXPECT_EQ(setting.get(), std::string("value of ") + setting.key);
        EXPECT_EQ(Stored(setting.key).toString().toStdString(), std::string("value of ") + setting.key);
    }
    for (const BoolCase& setting : boolCases) {
        EXPECT_EQ(setting.get(), !setting.defaultValue) << setting.key;
        // Booleans are stored as the integers 0 and 1, so a setting whose default is true now
        // holds 0.
        EXPECT_EQ(Stored(setting.key).toInt(), setting.defaultValue ? 0 : 1) << setting.key;
    }
    EXPECT_EQ(KVR_GetRegMainWndShowState(), 7);
    EXPECT_EQ(KVR_GetRegDunmereViewMode(), 41);
    EXPECT_EQ(KVR_GetRegDunmereExpLastDateSel(), 42);
    EXPECT_EQ(Stored("AssistantCalendar/ViewMode").toInt(), 41);
}

TEST_F(SettingsTest, ValuesSurviveClosingAndReopeningTheStore)
{
    KVR_SetRegNudgewayDatabaseFileName("family.kvrreminder");
    KVR_SetRegCopyholtPosition(Edges(10, 20, 310, 220));
    // Closing the store makes reads fall back to defaults until it is opened again.
    KVR_RegUnInitRegistry();
    EXPECT_EQ(KVR_GetRegNudgewayDatabaseFileName(), "default.kvrreminder"); // closed: defaults only

    KVR_RegInitRegistry();
    // The key must be set again after reopening, or the values stored under Tarnwell would not be
    // found.
    KVR_SetRegistryKey("Tarnwell");
    EXPECT_EQ(KVR_GetRegNudgewayDatabaseFileName(), "family.kvrreminder");
    EXPECT_EQ(KVR_GetRegCopyholtPosition(), Edges(10, 20, 310, 220));
}

TEST_F(SettingsTest, ClosedStoreIgnoresWritesAndReportsTheFailure)
{
    KVR_RegUnInitRegistry();
    KVR_SetRegStartholmDatabaseFileName("lost.kvrprogram");
    // The setter reports the failed write by returning false, while the text setter before it
    // returns nothing to check.
    EXPECT_FALSE(KVR_SetRegWatchcombeExConfirmationEnable(false));
    EXPECT_EQ(KVR_GetRegStartholmDatabaseFileName(), "default.kvrprogram");
    EXPECT_TRUE(KVR_GetRegWatchcombeExConfirmationEnable());
    // A write to a closed store must not create the file.
    EXPECT_FALSE(std::filesystem::exists(StoreFile().toStdString()));
    // Reopens so that TearDown closes an open store, as in every other test.
    KVR_RegInitRegistry();
}

TEST_F(SettingsTest, TextsKeepTheirBytes)
{
    // Bytes that are not valid UTF-8 and bytes that are must both come back byte for byte, with no
    // conversion in either direction.
    const std::string latin1 = "Caf\xe9 \xab list \xbb";
    const std::string utf8 = "Caf\xc3\xa9";
    KVR_SetRegTasklowLastListName(latin1);
    KVR_SetRegAssistLastUnitCategory(utf8);
    EXPECT_EQ(KVR_GetRegTasklowLastListName(), latin1);
    EXPECT_EQ(KVR_GetRegAssistLastUnitCategory(), utf8);
}

TEST_F(SettingsTest, ConfirmationSwitchAndCalendarViewModeShareTheValueNameInTheirOwnSections)
{
    // The calendar mode starts at 0 so the later write of 5 is a real change, and its not reaching
    // the confirmation switch proves the sections are kept apart.
    KVR_SetRegDunmereViewMode(0);
    EXPECT_TRUE(KVR_SetRegWatchcombeExConfirmationEnable(false));
    EXPECT_FALSE(KVR_GetRegWatchcombeExConfirmationEnable());
    EXPECT_EQ(KVR_GetRegDunmereViewMode(), 0);
    KVR_SetRegDunmereViewMode(5);
    EXPECT_FALSE(KVR_GetRegWatchcombeExConfirmationEnable());
    EXPECT_EQ(Stored("AssistantWebUpdate/ViewMode").toInt(), 0);
    EXPECT_EQ(Stored("AssistantCalendar/ViewMode").toInt(), 5);
}

TEST_F(SettingsTest, ConfirmationAccessorsCanBeResolvedByTheirPlainNames)
{
    // The library is looked for in bin beside the test's own parent folder: for a test at
    // build/tests/x this is build/bin/Basalt.
    const std::filesystem::path programDirectory =
        std::filesystem::path(kvr::ExecutablePath()).parent_path().parent_path() / "bin";
    QLibrary basalt(QString::fromStdString((programDirectory / "Basalt").string()));
    ASSERT_TRUE(basalt.load()) << basalt.errorString().toStdString();
    // The accessors can be found by their unmangled names, so they are exported with C linkage.
    EXPECT_NE(basalt.resolve("KVR_GetRegWatchcombeExConfirmationEnable"), nullptr);
    EXPECT_NE(basalt.resolve("KVR_SetRegWatchcombeExConfirmationEnable"), nullptr);
}

TEST_F(SettingsTest, FileGrabberDownloadLimitIsABytesCountWhoseDefaultIsNoLimit)
{
    EXPECT_EQ(KVR_GetRegScrapfellDownloadLimit(), 0);
    // 5 << 30 is 5368709120, which does not fit in 32 bits, so the round trip proves the value is
    // kept as 64-bit.
    const std::int64_t fiveGigabytes = std::int64_t{5} << 30;
    KVR_SetRegScrapfellDownloadLimit(fiveGigabytes);
    EXPECT_EQ(KVR_GetRegScrapfellDownloadLimit(), fiveGigabytes);
    EXPECT_EQ(Stored("AssistantFileGrabber/DownloadLimit").toLongLong(), fiveGigabytes);
    // A negative count and a text that is not a number both read as 0, the no-limit default.
    Store("AssistantFileGrabber/DownloadLimit", -1);
    EXPECT_EQ(KVR_GetRegScrapfellDownloadLimit(), 0);
    Store("AssistantFileGrabber/DownloadLimit", QStringLiteral("much"));
    EXPECT_EQ(KVR_GetRegScrapfellDownloadLimit(), 0);
}

TEST_F(SettingsTest, AnyStoredBooleanOtherThanZeroReadsTrue)
{
    // Only a stored zero, as a number or as the text "0", reads false; any other number and a
    // non-numeric text read true.
    const std::pair<QVariant, bool> cases[] = {
        {0, false}, {QStringLiteral("0"), false},  {1, true}, {5, true},
        {-1, true}, {QStringLiteral("yes"), true},
    };
    for (const auto& [stored, expected] : cases) {
        Store("AssistantCalendar/ShowTooltipInfo", stored);
        EXPECT_EQ(KVR_GetRegDunmereShowTooltipInfo(), expected) << stored.toString().toStdString();
    }
}

TEST_F(SettingsTest, UnreadableNumbersAndRectanglesYieldTheDefault)
{
    Store("AssistantCalendar/ViewMode", QStringLiteral("week"));
    Store("AssistantToDoList/Position", QStringLiteral("somewhere"));
    // A text that is not a number yields the view mode's default of 3, and a text that is not a
    // rectangle yields the empty rectangle.
    EXPECT_EQ(KVR_GetRegDunmereViewMode(), 3);
    EXPECT_EQ(KVR_GetRegTasklowPosition(), QRect(0, 0, 0, 0));
}

TEST_F(SettingsTest, ClipboardHistoryBoundsReadOutOfRangeValuesAsTheNearestBound)
{
    // Buffers are kept within 1..100000 and megabytes within 1..4096: 5000 keeps 5000 buffers but
    // reads 4096 megabytes, and 2000000 reads 100000 and 4096.
    const std::tuple<int, int, int> cases[] = {
        // stored, buffers read, megabytes read
        {0, 1, 1}, {-5, 1, 1}, {300, 300, 300}, {5000, 5000, 4096}, {2000000, 100000, 4096},
    };
    for (const auto& [stored, buffers, megabytes] : cases) {
        KVR_SetRegCopyholtHistoryMaxBuffers(stored);
        KVR_SetRegCopyholtHistoryMaxMegabytes(stored);
        EXPECT_EQ(KVR_GetRegCopyholtHistoryMaxBuffers(), buffers) << stored;
        EXPECT_EQ(KVR_GetRegCopyholtHistoryMaxMegabytes(), megabytes) << stored;
    }
}

TEST_F(SettingsTest, MainWindowShowStateFoldsUnknownValuesToZero)
{
    // Only 0, 1 and 7 are kept on reading; any other value, even one between them, reads 0.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {7, 7}, {3, 0}, {2, 0}, {-1, 0}, {14, 0}};
    for (const auto& [stored, expected] : cases) {
        KVR_SetRegMainWndShowState(stored);
        // The setter stores the value as given; the folding to 0 happens only on reading.
        EXPECT_EQ(Stored("MainWndShowState").toInt(), stored);
        EXPECT_EQ(KVR_GetRegMainWndShowState(), expected) << stored;
    }
}

TEST_F(SettingsTest, MainDialogPageIndexIsStoredButAlwaysReadsTwo)
{
    KVR_SetRegMainDlgPageIndex(0);
    EXPECT_EQ(Stored("MainDlgPageIndex").toUInt(), 0u);
    EXPECT_EQ(KVR_GetRegMainDlgPageIndex(), 2u);
}

TEST_F(SettingsTest, CalendarEventListsAreAlwaysEnabledAndNothingIsStored)
{
    // Disabling an event list stores nothing and changes nothing: every list, even one with an
    // empty name, reads enabled.
    KVR_SetRegDunmereEventEnable("Birthdays", false);
    EXPECT_TRUE(KVR_GetRegDunmereEventEnable("Birthdays"));
    EXPECT_TRUE(KVR_GetRegDunmereEventEnable(""));
    EXPECT_FALSE(std::filesystem::exists(StoreFile().toStdString()));
}

TEST_F(SettingsTest, TimesAreStoredAsLocalTextToTheMinuteOrTheDay)
{
    // The 42 seconds are dropped when stored: the running time keeps the minute and the shown time
    // keeps only the day.
    const std::time_t time = kvr::MakeLocalTime(2026, 7, 4, 9, 5, 42);
    KVR_SetRegLastRunningTime(time);
    KVR_SetLastMainWndShownTime(time);
    EXPECT_EQ(Stored("LastRunningTime").toString(), QStringLiteral("2026/07/04-09:05"));
    EXPECT_EQ(Stored("MainWndShowTime").toString(), QStringLiteral("2026/07/04"));
    EXPECT_EQ(KVR_GetRegLastRunningTime(), kvr::MakeLocalTime(2026, 7, 4, 9, 5, 0));
    EXPECT_EQ(KVR_GetLastMainWndShownTime(), kvr::MakeLocalTime(2026, 7, 4, 0, 0, 0));
}

TEST_F(SettingsTest, StoredTimesAreReadWithTheYearClampAndTheShortTextRule)
{
    // Entries that cannot be read yield the current time, so that time is fixed here to make those
    // cases comparable.
    const kvr::test::ScopedFixedTime now(kvr::MakeLocalTime(2026, 12, 12, 15, 30, 17));
    struct Case
    {
        const char* key;
        const char* stored;
        std::time_t expected;
    };
    // Years outside 2000..2035 become 2000 and keep their other fields; text shorter than the full
    // form (16 characters, or 10 for a day) yields now; longer text, other separators and padded
    // fields are still read; a month of 13, 30 February and hour 24 roll over into the next month
    // or day; digits stop at the first non-digit, so "1x" is month 1 and "20x6" is year 20,
    // clamped to 2000.
    const Case cases[] = {
        {"LastRunningTime", "1999/12/31-23:59", kvr::MakeLocalTime(2000, 12, 31, 23, 59, 0)},
        {"LastRunningTime", "2036/03/01-08:15", kvr::MakeLocalTime(2000, 3, 1, 8, 15, 0)},
        {"LastRunningTime", "2035/03/29-02:30", kvr::MakeLocalTime(2035, 3, 29, 2, 30, 0)},
        {"LastRunningTime", "2026/12/12-07:45 and more", kvr::MakeLocalTime(2026, 12, 12, 7, 45, 0)},
        {"LastRunningTime", "2026/12/12-7:45", kvr::CurrentTime()},
        {"LastRunningTime", "", kvr::CurrentTime()},
        {"LastRunningTime", "2026/13/12-07:45", kvr::MakeLocalTime(2027, 1, 12, 7, 45, 0)},
        {"LastRunningTime", "2026/02/30-07:45", kvr::MakeLocalTime(2026, 3, 2, 7, 45, 0)},
        {"LastRunningTime", "2026/12/12-24:00", kvr::MakeLocalTime(2026, 12, 13, 0, 0, 0)},
        {"LastRunningTime", "2026/ 4/ 5- 6: 7", kvr::MakeLocalTime(2026, 4, 5, 6, 7, 0)},
        {"MainWndShowTime", "1987/06/15", kvr::MakeLocalTime(2000, 6, 15, 0, 0, 0)},
        {"MainWndShowTime", "2026/12/1", kvr::CurrentTime()},
        {"MainWndShowTime", "2026-12-11", kvr::MakeLocalTime(2026, 12, 11, 0, 0, 0)},
        {"MainWndShowTime", "2026/1x/11", kvr::MakeLocalTime(2026, 1, 11, 0, 0, 0)},
        {"MainWndShowTime", "20x6/12/11", kvr::MakeLocalTime(2000, 12, 11, 0, 0, 0)},
    };
    for (const Case& test : cases) {
        Store(test.key, QString::fromLatin1(test.stored));
        const std::time_t read = std::string(test.key) == "LastRunningTime" ? KVR_GetRegLastRunningTime()
                                                                            : KVR_GetLastMainWndShownTime();
        // Both sides are formatted as text so a failure shows readable local times and not raw
        // seconds.
        EXPECT_EQ(kvr::FormatLocalTime(read, "%Y/%m/%d %H:%M:%S"),
                  kvr::FormatLocalTime(test.expected, "%Y/%m/%d %H:%M:%S"))
            << test.key << " = " << test.stored;
    }
}

// Counts the events that reach settings objects on the thread that runs the filter.
class SettingsEventCounter : public QObject
{
public:
    // The filter only counts; it never blocks an event, so the settings objects behave as without
    // it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (qobject_cast<QSettings*>(watched) != nullptr)
            ++count;
        return QObject::eventFilter(watched, event);
    }
    int count = 0;
};

// The scheduler thread stores its last running time while the user-interface thread runs its event
// loop and reads settings. No part of those writes may be left to the user-interface thread: a
// deferred flush there would touch the store while the scheduler thread does.
TEST_F(SettingsTest, WritesFromAnotherThreadLeaveNothingToTheUserInterfaceThread)
{
    int argc = 1;
    char name[] = "SettingsTest";
    char* argv[] = {name, nullptr};
    // An application object is needed for processEvents to run an event loop and for an
    // application-wide event filter.
    QCoreApplication application(argc, argv);
    SettingsEventCounter counter;
    application.installEventFilter(&counter);

    // Written on this thread before the other thread starts, so the reads in the loop below always
    // expect this value.
    KVR_SetRegPrefDateFormat("DD/MM/YY");
    const std::time_t start = kvr::MakeLocalTime(2026, 7, 4, 9, 0, 0);
    constexpr int writes = 50;
    std::atomic<bool> done = false;
    // Writes 50 running times a minute apart, from 9:00 to 9:49, while this thread keeps
    // processing events.
    std::thread scheduler([&] {
        for (int minute = 0; minute < writes; ++minute)
            KVR_SetRegLastRunningTime(start + minute * 60);
        done = true;
    });
    // Processing events while the writes happen gives any event the other thread's writes post
    // here the chance to run.
    while (!done) {
        QCoreApplication::processEvents();
        EXPECT_EQ(KVR_GetRegPrefDateFormat(), "DD/MM/YY");
    }
    scheduler.join();
    QCoreApplication::processEvents();

    // No event reached any settings object on this thread, so every write was finished on the
    // thread that made it.
    EXPECT_EQ(counter.count, 0);
    // The last write is start + 49 * 60, 9:49, which is already a whole minute and so reads back
    // unchanged.
    EXPECT_EQ(KVR_GetRegLastRunningTime(), start + (writes - 1) * 60);
    EXPECT_EQ(Stored("Preferences/DateFormat").toString(), QStringLiteral("DD/MM/YY"));
}

TEST_F(SettingsTest, PositionsAreFittedToThePrimaryScreen)
{
    // Neither stored rectangle is changed on writing; fitting happens only when a position is
    // read.
    KVR_SetRegTasklowPosition(Edges(-50, 100, 250, 300));
    KVR_SetRegCopyholtPosition(Edges(5000, 4000, 5400, 4300));
    // Without a GUI the desktop is unknown: only negative edges are brought to 0.
    EXPECT_EQ(KVR_GetRegTasklowPosition(), Edges(0, 100, 250, 300));
    EXPECT_EQ(KVR_GetRegCopyholtPosition(), Edges(5000, 4000, 5400, 4300));

    int argc = 1;
    char name[] = "SettingsTest";
    char* argv[] = {name, nullptr};
    // With a GUI application the primary screen is known, so reading now fits the window to it.
    const QGuiApplication application(argc, argv);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int screenRight = screen.x() + screen.width();
    const int screenBottom = screen.y() + screen.height();
    // The 400 by 300 window past the screen is moved to end one short of its right and bottom
    // edges.
    EXPECT_EQ(KVR_GetRegCopyholtPosition(),
              Edges(screenRight - 400, screenBottom - 300, screenRight - 1, screenBottom - 1));
    // The store still holds the rectangle as written, since fitting only changes what is read.
    EXPECT_EQ(Stored("AssistantClipboard/Position").toRect(), Edges(5000, 4000, 5400, 4300));
}

} // namespace

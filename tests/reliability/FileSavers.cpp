#include "FileSavers.h"

#include "BufferSaving.h"
#include "HtmlExport.h"
#include "ICalendarFile.h"
#include "LinkListFile.h"
#include "ListExchange.h"
#include "TaskList.h"
#include "database/DatabaseFormat.h"
#include "database/KVRDatabase.h"
#include "platform/StartAtLogin.h"
#include "settings/DirectoryCatalog.h"
#include "settings/Settings.h"
#include "settings/UserDataRoot.h"
#include "support/TestSupport.h"
#include "webupdate/WebUpdateManager.h"

#include <QSettings>
#include <stdexcept>

namespace kvr::test {
namespace {

/// The number of events (or the kilobytes of text) of each version: different, so that a file cut
/// short or mixed from both could not pass for either.
constexpr int sizes[2] = {300, 500};

/// Makes directory the data root, with the directories of the event files and snapshots.
void UseDataRoot(const std::filesystem::path& directory)
{
    if (!KVRDC_SetDirRootFromCommandLine((directory / "Kelvora").string(), "Kelvora"))
        throw std::runtime_error("cannot set the data root");
    for (const std::string& path : {KVRDC_GetDirStartholm(), KVRDC_GetDirNudgeway(), KVRDC_GetDirWatchcombe(),
                                    KVRDC_GetDirWebUpdateDownload(), KVRDC_GetDirDunmere()})
        std::filesystem::create_directories(path);
}

/// A kind's file of the event database, holding 300 or 500 events.
template <typename Event>
class DatabaseSaver : public FileSaver
{
public:
    struct Kind
    {
        std::string (*directory)();
        bool (CKVRDatabase::*load)(const std::string&);
        bool (CKVRDatabase::*add)(const Event*);
        int (CKVRDatabase::*count)() const;
        Event* (CKVRDatabase::*get)(int);
        bool (CKVRDatabase::*remove)(const Event*);
        bool (CKVRDatabase::*save)();
    };

    DatabaseSaver(const std::filesystem::path& directory, const Kind& kind) : m_kind(kind)
    {
        UseDataRoot(directory);
        if (!(m_database.*kind.load)("default"))
            throw std::runtime_error("cannot load the database file");
    }

    std::filesystem::path File() const override { return m_kind.directory() + "/default"; }

    bool Save(int version) override
    {
        while ((m_database.*m_kind.count)() > 0)
            (m_database.*m_kind.remove)((m_database.*m_kind.get)(0));
        for (int index = 0; index < sizes[version]; ++index) {
            Event event;
            event.SetName("Event " + std::to_string(index) + " of version " + std::to_string(version));
            event.SetCategory("Saved while a kill may come at any moment");
            // A fixed run time: the default is the present minute, and the test and its child
            // must write the same bytes whenever they save.
            event.SetRunTime(kvr::ConvertKVRTimeFromString("EVERYDAY,FIXED,,09:00"));
            (m_database.*m_kind.add)(&event);
        }
        return (m_database.*m_kind.save)();
    }

private:
    Kind m_kind;
    CKVRDatabase m_database;
};

/// The content snapshot of a web update, saved by executing it on one of two local pages.
class SnapshotSaver : public FileSaver
{
public:
    explicit SnapshotSaver(const std::filesystem::path& directory) : m_directory(directory)
    {
        UseDataRoot(directory);
        for (int version = 0; version < 2; ++version)
            WriteFile(Page(version),
                      std::string(static_cast<std::size_t>(sizes[version]) * 1024, 'a' + version));
        m_webUpdate.SetName("Watched page");
        m_webUpdate.SetFilter(WEBUPDATE_FILTERMETHOD::NONE);
    }

    std::filesystem::path File() const override
    {
        return KVRDC_GetDirWebUpdateDownload() + "/Watched page/Data.dat";
    }

    bool Save(int version) override
    {
        m_webUpdate.SetURL(Page(version).string());
        const KVR_WEBUPDATEMGR_RESULT result = m_manager.ExecuteWebUpdate(&m_webUpdate, true);
        return result.state == KVR_WURESULT_CONTENTCHANGED || result.state == KVR_WURESULT_NOMODIFICATION;
    }

private:
    std::filesystem::path Page(int version) const { return m_directory / ("page" + std::to_string(version)); }

    std::filesystem::path m_directory;
    CKVREventWebUpdate m_webUpdate;
    CWebUpdateManager m_manager;
};

/// The snapshot a content change replaces, kept as the web update's previous version (absent
/// while it is renewed): version 0 is the page of the other version replaced by the page of this
/// one, so the snapshot kept is the other page's.
class PreviousSnapshotSaver : public SnapshotSaver
{
public:
    using SnapshotSaver::SnapshotSaver;

    std::filesystem::path File() const override
    {
        return KVRDC_GetDirWebUpdateDownload() + "/Watched page/Previous.dat";
    }
    bool Save(int version) override
    {
        return SnapshotSaver::Save(1 - version) && SnapshotSaver::Save(version);
    }
    bool MayBeAbsent() const override { return true; }
};

/// The settings file, with a long text setting written in one of two lengths.
class SettingsSaver : public FileSaver
{
public:
    SettingsSaver()
    {
        KVR_RegInitRegistry();
        KVR_SetRegistryKey("Tarnwell");
    }
    ~SettingsSaver() override { KVR_RegUnInitRegistry(); }
    SettingsSaver(const SettingsSaver&) = delete;
    SettingsSaver& operator=(const SettingsSaver&) = delete;

    std::filesystem::path File() const override
    {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tarnwell"),
                         QStringLiteral("Kelvora"))
            .fileName()
            .toStdString();
    }

    bool Save(int version) override
    {
        KVR_SetRegScrapfellLastURLToBrowse(
            "http://127.0.0.1/" + std::string(static_cast<std::size_t>(sizes[version]) * 20, 'a' + version));
        return true;
    }
};

/// The autostart entry, starting one of two programs.
class AutostartSaver : public FileSaver
{
public:
    std::filesystem::path File() const override { return KVR_GetStartAtLoginEntryPath(); }

    bool Save(int version) override
    {
        return KVR_ApplyStartAtLogin(true, "/opt/kelvora " + std::to_string(sizes[version]) + "/Kelvora");
    }
};

/// A copy of a program database file, made anew from one of two files each time.
class DatabaseCopySaver : public FileSaver
{
public:
    explicit DatabaseCopySaver(const std::filesystem::path& directory)
    {
        UseDataRoot(directory);
        for (int version = 0; version < 2; ++version) {
            WriteFile(KVRDC_GetDirStartholm() + "/source" + std::to_string(version),
                      std::string(static_cast<std::size_t>(sizes[version]) * 1024, 'a' + version));
        }
    }

    std::filesystem::path File() const override { return KVRDC_GetDirStartholm() + "/copy"; }
    bool MayBeAbsent() const override { return true; }

    bool Save(int version) override
    {
        std::filesystem::remove(File());
        return m_database.MakeCopyDBProgram("source" + std::to_string(version), "copy");
    }

private:
    CKVRDatabase m_database;
};

/// A picture of the shipped data tree laid out in a user's data root, from one of two program
/// directories each time.
class SeededFileSaver : public FileSaver
{
public:
    explicit SeededFileSaver(const std::filesystem::path& directory) : m_directory(directory)
    {
        for (int version = 0; version < 2; ++version) {
            UseProgramDirectory(version);
            std::filesystem::create_directories(KVRDC_GetDirCategory());
            WriteFile(KVRDC_GetDirCategory() + "/Shipped.bmp",
                      std::string(static_cast<std::size_t>(sizes[version]) * 1024, 'a' + version));
        }
    }

    std::filesystem::path File() const override
    {
        return m_directory / "user" / "Categories" / "Shipped.bmp";
    }
    bool MayBeAbsent() const override { return true; }

    bool Save(int version) override
    {
        UseProgramDirectory(version);
        std::filesystem::remove(File());
        return KVR_SeedDataTree((m_directory / "user").string());
    }

private:
    void UseProgramDirectory(int version) const
    {
        const std::filesystem::path program = m_directory / ("program" + std::to_string(version)) / "Kelvora";
        if (!KVRDC_SetDirRootFromCommandLine(program.string(), "Kelvora"))
            throw std::runtime_error("cannot set the program directory");
    }

    std::filesystem::path m_directory;
};

/// The tasks of a to-do list version: the first 300 or 500 of the same tasks.
kvr::tasklow::TaskSnapshot Tasks(std::size_t first, std::size_t end)
{
    kvr::tasklow::TaskSnapshot tasks;
    for (std::size_t index = first; index < end; ++index)
        tasks.push_back({index % 3 == 0, "Task " + std::to_string(index) + " saved while a kill may come"});
    return tasks;
}

/// A to-do list, changed as the user changes it: 200 tasks appended to 300, then undone and redone
/// in turn, each change saved by the list at once.
class ToDoListSaver : public FileSaver
{
public:
    explicit ToDoListSaver(const std::filesystem::path& directory) : m_file(directory / "Errands")
    {
        WriteFile(m_file, {});
        if (!m_list.Load(m_file.string()) ||
            m_list.Append(Tasks(0, sizes[0])) != kvr::tasklow::ChangeResult::Saved)
            throw std::runtime_error("cannot make the to-do list");
    }

    std::filesystem::path File() const override { return m_file; }

    bool Save(int version) override
    {
        const bool isLonger = m_list.GetTasks().size() == static_cast<std::size_t>(sizes[1]);
        if (isLonger == (version == 1))
            return true;
        kvr::tasklow::ChangeResult result = kvr::tasklow::ChangeResult::Unchanged;
        if (version == 0)
            result = m_list.Undo();
        else if (m_list.GetHistory().CanRedo())
            result = m_list.Redo();
        else
            result = m_list.Append(Tasks(sizes[0], sizes[1]));
        return result == kvr::tasklow::ChangeResult::Saved;
    }

private:
    std::filesystem::path m_file;
    kvr::tasklow::TaskList m_list;
};

/// A to-do list exported as an HTML page, with 300 or 500 tasks.
class ToDoExportSaver : public FileSaver
{
public:
    explicit ToDoExportSaver(const std::filesystem::path& directory) : m_file(directory / "Errands.html") {}

    std::filesystem::path File() const override { return m_file; }

    bool Save(int version) override
    {
        return kvr::tasklow::WriteExportFile(m_file.string(), kvr::tasklow::ExchangeFormat::Html, "Errands",
                                             Tasks(0, sizes[version]));
    }

private:
    std::filesystem::path m_file;
};

/// A file grabber's link list of 300 or 500 addresses.
class LinkListSaver : public FileSaver
{
public:
    explicit LinkListSaver(const std::filesystem::path& directory) : m_file(directory / "Links.txt") {}

    std::filesystem::path File() const override { return m_file; }

    bool Save(int version) override
    {
        std::vector<std::string> urls;
        for (int index = 0; index < sizes[version]; ++index)
            urls.push_back("http://files.example/saved/while/a/kill/may/come/" + std::to_string(index) +
                           ".zip");
        return kvr::filegrabber::SaveLinkList(m_file.string(), urls);
    }

private:
    std::filesystem::path m_file;
};

/// A clipboard buffer's text of 300 or 500 KiB saved as a text file (its HTML, sound and picture
/// are saved through the same write).
class ClipboardBufferSaver : public FileSaver
{
public:
    explicit ClipboardBufferSaver(const std::filesystem::path& directory) : m_file(directory / "Buffer.txt")
    {
        for (int version = 0; version < 2; ++version) {
            m_buffers[version] =
                CCopyholtBuffer({{TRELLIS_CF_TEXT, "text/plain",
                                  QByteArray(sizes[version] * 1024, static_cast<char>('a' + version))}});
        }
    }

    std::filesystem::path File() const override { return m_file; }

    bool Save(int version) override
    {
        return SaveBuffer(m_buffers[version], COPYHOLT_SAVEKIND::TEXT, m_file.string()) ==
               COPYHOLT_SAVERESULT::SAVED;
    }

private:
    std::filesystem::path m_file;
    CCopyholtBuffer m_buffers[2];
};

/// The name of a reminder of a version, long enough that the versions differ plainly in size.
std::string ReminderName(int index, int version)
{
    return "Reminder " + std::to_string(index) + " of version " + std::to_string(version) +
           ", saved while a kill may come";
}

/// A month of the calendar exported as an HTML page (the export writes one page per unit and no
/// other file), listing 10 or 16 reminders a day.
class CalendarPageSaver : public FileSaver
{
public:
    explicit CalendarPageSaver(const std::filesystem::path& directory)
    {
        m_request.mode = kvr::calendar::CalendarViewMode::Month;
        m_request.units = {{2026, 12, 1, 12, 0, 0}};
        m_request.directory = (directory / "Calendar").string();
    }

    std::filesystem::path File() const override
    {
        return kvr::calendar::PageFileName(m_request.directory, m_request.mode, m_request.units[0]);
    }

    bool Save(int version) override
    {
        const kvr::calendar::DayReminders reminders = [version](int, int, int) {
            std::vector<std::string> names;
            for (int index = 0; index < sizes[version] / 30; ++index)
                names.push_back(ReminderName(index, version));
            return names;
        };
        const std::atomic<bool> cancel{false};
        std::atomic<int> done{0};
        return kvr::calendar::ExportHtmlPages(m_request, m_grid, reminders, cancel, done).Succeeded();
    }

private:
    kvr::calendar::HtmlExportRequest m_request;
    kvr::calendar::DayGrid m_grid;
};

/// The reminders exported as an iCalendar file, 300 or 500 of them.
class ICalendarSaver : public FileSaver
{
public:
    explicit ICalendarSaver(const std::filesystem::path& directory) : m_file(directory / "Reminders.ics")
    {
        for (int version = 0; version < 2; ++version) {
            for (int index = 0; index < sizes[version]; ++index) {
                CKVREventReminder reminder;
                reminder.SetName(ReminderName(index, version));
                reminder.SetRunTime(kvr::ConvertKVRTimeFromString("EVERYDAY,FIXED,,09:00"));
                m_reminders[version].push_back(reminder);
            }
        }
    }

    std::filesystem::path File() const override { return m_file; }

    bool Save(int version) override
    {
        // A fixed creation time: the test and its child must write the same bytes.
        std::string reason;
        return kvr::calendar::WriteICalendarFile(m_file.string(), m_reminders[version], 0, reason);
    }

private:
    std::filesystem::path m_file;
    std::vector<CKVREventReminder> m_reminders[2];
};

} // namespace

const std::vector<std::string>& FileSaverKinds()
{
    static const std::vector<std::string> kinds = {
        "program database",  "reminder database", "web update database", "snapshot",
        "previous snapshot", "settings",          "autostart entry",     "database copy",
        "seeded data file",  "to-do list",        "to-do export",        "link list",
        "clipboard buffer",  "calendar page",     "iCalendar export"};
    return kinds;
}

std::unique_ptr<FileSaver> MakeFileSaver(const std::string& kind, const std::filesystem::path& directory)
{
    if (kind == "program database")
        return std::make_unique<DatabaseSaver<CKVREventProgram>>(
            directory,
            DatabaseSaver<CKVREventProgram>::Kind{KVRDC_GetDirStartholm, &CKVRDatabase::LoadProgramFromFile,
                                                  &CKVRDatabase::AddProgram, &CKVRDatabase::GetProgramCount,
                                                  &CKVRDatabase::GetProgram, &CKVRDatabase::DeleteProgram,
                                                  &CKVRDatabase::UpdateToFileProgram});
    if (kind == "reminder database")
        return std::make_unique<DatabaseSaver<CKVREventReminder>>(
            directory,
            DatabaseSaver<CKVREventReminder>::Kind{
                KVRDC_GetDirNudgeway, &CKVRDatabase::LoadReminderFromFile, &CKVRDatabase::AddReminder,
                &CKVRDatabase::GetReminderCount, &CKVRDatabase::GetReminder, &CKVRDatabase::DeleteReminder,
                &CKVRDatabase::UpdateToFileReminder});
    if (kind == "web update database")
        return std::make_unique<DatabaseSaver<CKVREventWebUpdate>>(
            directory,
            DatabaseSaver<CKVREventWebUpdate>::Kind{
                KVRDC_GetDirWatchcombe, &CKVRDatabase::LoadWebUpdateFromFile, &CKVRDatabase::AddWebUpdate,
                &CKVRDatabase::GetWebUpdateCount, &CKVRDatabase::GetWebUpdate, &CKVRDatabase::DeleteWebUpdate,
                &CKVRDatabase::UpdateToFileWebUpdate});
    if (kind == "snapshot")
        return std::make_unique<SnapshotSaver>(directory);
    if (kind == "previous snapshot")
        return std::make_unique<PreviousSnapshotSaver>(directory);
    if (kind == "settings")
        return std::make_unique<SettingsSaver>();
    if (kind == "autostart entry")
        return std::make_unique<AutostartSaver>();
    if (kind == "database copy")
        return std::make_unique<DatabaseCopySaver>(directory);
    if (kind == "seeded data file")
        return std::make_unique<SeededFileSaver>(directory);
    if (kind == "to-do list")
        return std::make_unique<ToDoListSaver>(directory);
    if (kind == "to-do export")
        return std::make_unique<ToDoExportSaver>(directory);
    if (kind == "link list")
        return std::make_unique<LinkListSaver>(directory);
    if (kind == "clipboard buffer")
        return std::make_unique<ClipboardBufferSaver>(directory);
    if (kind == "calendar page")
        return std::make_unique<CalendarPageSaver>(directory);
    if (kind == "iCalendar export")
        return std::make_unique<ICalendarSaver>(directory);
    throw std::invalid_argument("no saver of the kind " + kind);
}

} // namespace kvr::test

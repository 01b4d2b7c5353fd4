/*
 * Keeps the program, reminder and web update events in three owned lists, each loaded from and
 * saved to a text file in its kind's directory. A load reads and parses the whole file into a
 * fresh list outside any lock, then swaps it in under the exclusive events lock along with the
 * current file name. A save turns the list into text and replaces the file as a whole.
 * m_eventsMutex guards the lists and current file names, while m_lockedNamesMutex guards only the
 * name-lock lists, so the two never wait on each other.
 */
#include "database/KVRDatabase.h"

#include "database/DatabaseFiles.h"
#include "database/DatabaseFormat.h"
#include "operations/DataLists.h"
#include "platform/SafeFileWrite.h"
#include "platform/TextNoCase.h"
#include "settings/DirectoryCatalog.h"
#include "settings/Settings.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string_view>
#include <unordered_set>

namespace {

/// Hash and equality of names without regard to case, for sets of names.
struct FoldedNameHash
{
    // Each byte is folded before it is mixed in, so names that differ only in letter case hash
    // alike; the set needs every pair FoldedNameEqual calls equal to land on the same hash.
    std::size_t operator()(std::string_view name) const
    {
        std::size_t hash = 14695981039346656037ull; // FNV-1a
        for (const char c : name)
            hash = (hash ^ static_cast<unsigned char>(kvr::FoldCase(c))) * 1099511628211ull;
        return hash;
    }
};

// Pairs with FoldedNameHash so a set treats "Backup" and "BACKUP" as one name.
struct FoldedNameEqual
{
    bool operator()(std::string_view first, std::string_view second) const
    {
        return kvr::EqualsNoCase(first, second);
    }
};

template <typename Event>
using EventList = std::vector<std::unique_ptr<Event>>;

// Linear scan that returns the first case-insensitive match, or null for an empty list or no
// match.
template <typename Event>
Event* FindByName(const EventList<Event>& events, const std::string& name)
{
    for (const auto& event : events) {
        if (kvr::EqualsNoCase(event->Name(), name))
            return event.get();
    }
    return nullptr;
}

// Matches by pointer identity, not by name, so a copy of a stored event is not found and gives
// false. Erasing destroys the event; the other events' objects stay where they are, and only their
// owning pointers shift in the vector.
template <typename Event>
bool DeleteEvent(EventList<Event>& events, const Event* event)
{
    const auto found = std::find_if(events.begin(), events.end(),
                                    [event](const auto& owned) { return owned.get() == event; });
    if (found == events.end())
        return false;
    events.erase(found);
    return true;
}

/// Collects parsed records as events, in order, dropping a record whose name an earlier one took.
template <typename Event>
class UniqueEventCollector
{
public:
    // Holds a reference, so the list must outlive the collector.
    explicit UniqueEventCollector(EventList<Event>& events) : m_events(events) {}

    // Records "Backup", "backup", "Report" in that order keep "Backup" and "Report"; the second is
    // dropped because the first already took the name.
    void operator()(Event&& record)
    {
        // A duplicate is allocated too and is freed when event goes out of scope at the end of the
        // call.
        auto event = std::make_unique<Event>(std::move(record));
        // The set views the names of the kept events, which no longer move.
        if (m_names.insert(event->Name()).second)
            m_events.push_back(std::move(event));
    }

private:
    EventList<Event>& m_events;
    std::unordered_set<std::string_view, FoldedNameHash, FoldedNameEqual> m_names;
};

bool IsNameLocked(const std::vector<std::string>& lockedNames, const std::string& name)
{
    return std::any_of(lockedNames.begin(), lockedNames.end(),
                       [&name](const std::string& locked) { return kvr::EqualsNoCase(locked, name); });
}

// Changes nothing when the name is locked in any letter case: with "Daily" locked, LockName
// "DAILY" gives false.
bool LockName(std::vector<std::string>& lockedNames, const std::string& name)
{
    if (IsNameLocked(lockedNames, name))
        return false;
    lockedNames.push_back(name);
    return true;
}

// Removes the first match; LockName never stores a name twice, so at most one can exist. Lock
// "Daily", then unlock "DAILY" gives true, and a second unlock gives false.
bool UnlockName(std::vector<std::string>& lockedNames, const std::string& name)
{
    const auto found =
        std::find_if(lockedNames.begin(), lockedNames.end(),
                     [&name](const std::string& locked) { return kvr::EqualsNoCase(locked, name); });
    if (found == lockedNames.end())
        return false;
    lockedNames.erase(found);
    return true;
}

bool AddDBFile(const std::string& directory, const std::string& fileName)
{
    return kvr::CreateEmptyFile(kvr::DatabaseFilePath(directory, fileName));
}

// Both names are resolved in the same directory.
bool CopyDBFile(const std::string& directory, const std::string& source, const std::string& target)
{
    return kvr::CopyToNewFile(kvr::DatabaseFilePath(directory, source),
                              kvr::DatabaseFilePath(directory, target));
}

// symlink_status makes a link count as existing even when its target is missing. A status that
// cannot be read yields no type, which exists() reports as false.
bool FileExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// The name checks come first, so a name such as ".." is refused before any path is built.
// IsSameFile refuses the current file, matched in letter case the way the file system matches it.
bool DeleteDBFile(const std::string& directory, const std::string& fileName, const std::string& currentName)
{
    if (!kvr::IsPlainFileName(fileName) || kvr::IsSameFile(directory, fileName, currentName))
        return false;
    const std::string path = kvr::DatabaseFilePath(directory, fileName);
    std::error_code error;
    // Only a database file goes: never a directory, nor a link (or what it points to).
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error)))
        return false;
    // A failed removal gives false through the error code instead of throwing; the error itself is
    // not passed on.
    return std::filesystem::remove(path, error);
}

/// Reads and parses a kind's file, or creates it empty when it cannot be read. False when neither
/// works.
template <typename Event, typename Parser>
bool ReadEventFile(const std::string& directory, const std::string& fileName, Parser parse,
                   EventList<Event>& events)
{
    const std::string path = kvr::DatabaseFilePath(directory, fileName);
    std::string bytes;
    // When the file cannot be read, creating it empty counts as success, and the kind then loads
    // with no events.
    if (!kvr::ReadFileBytes(path, bytes))
        return kvr::CreateEmptyFile(path);
    // The lines are views into bytes, so bytes must stay alive until parsing ends, as it does
    // within this function.
    std::vector<std::string_view> lines;
    kvr::FillRecordArrayFromBytes(bytes, lines);
    UniqueEventCollector<Event> collector(events);
    // std::ref keeps one collector, and its name set, across every record the parser hands over,
    // even if the parser copies its callback.
    parse(lines, std::ref(collector));
    return true;
}

} // namespace

// The lock is returned by move, so it is held until the caller's object goes out of scope.
std::shared_lock<std::shared_mutex> CKVRDatabase::LockForReading() const
{
    return std::shared_lock(m_eventsMutex);
}

std::unique_lock<std::shared_mutex> CKVRDatabase::LockForWriting() const
{
    return std::unique_lock(m_eventsMutex);
}

// Takes no lock: the user-interface thread is the only writer, and other threads call it while
// they hold LockForReading.
int CKVRDatabase::GetProgramCount() const
{
    return static_cast<int>(m_programs.size());
}

CKVREventProgram* CKVRDatabase::GetProgram(int index)
{
    return m_programs[static_cast<std::size_t>(index)].get();
}

CKVREventProgram* CKVRDatabase::GetProgramFromName(const std::string& name)
{
    return FindByName(m_programs, name);
}

// The duplicate check and the copy run before the lock, so readers are blocked only for the
// push_back. Adding "BACKUP" when "Backup" exists gives false and copies nothing.
bool CKVRDatabase::AddProgram(const CKVREventProgram* event)
{
    if (FindByName(m_programs, event->Name()) != nullptr)
        return false;
    auto copy = std::make_unique<CKVREventProgram>(*event);
    const std::unique_lock lock(m_eventsMutex);
    m_programs.push_back(std::move(copy));
    return true;
}

// The exclusive lock keeps any reader from walking the list while the event is destroyed.
bool CKVRDatabase::DeleteProgram(const CKVREventProgram* event)
{
    const std::unique_lock lock(m_eventsMutex);
    return DeleteEvent(m_programs, event);
}

int CKVRDatabase::GetReminderCount() const
{
    return static_cast<int>(m_reminders.size());
}

CKVREventReminder* CKVRDatabase::GetReminder(int index)
{
    return m_reminders[static_cast<std::size_t>(index)].get();
}

CKVREventReminder* CKVRDatabase::GetReminderFromName(const std::string& name)
{
    return FindByName(m_reminders, name);
}

bool CKVRDatabase::AddReminder(const CKVREventReminder* event)
{
    if (FindByName(m_reminders, event->Name()) != nullptr)
        return false;
    auto copy = std::make_unique<CKVREventReminder>(*event);
    const std::unique_lock lock(m_eventsMutex);
    m_reminders.push_back(std::move(copy));
    return true;
}

bool CKVRDatabase::DeleteReminder(const CKVREventReminder* event)
{
    const std::unique_lock lock(m_eventsMutex);
    return DeleteEvent(m_reminders, event);
}

int CKVRDatabase::GetWebUpdateCount() const
{
    return static_cast<int>(m_webUpdates.size());
}

CKVREventWebUpdate* CKVRDatabase::GetWebUpdate(int index)
{
    return m_webUpdates[static_cast<std::size_t>(index)].get();
}

CKVREventWebUpdate* CKVRDatabase::GetWebUpdateFromName(const std::string& name)
{
    return FindByName(m_webUpdates, name);
}

bool CKVRDatabase::AddWebUpdate(const CKVREventWebUpdate* event)
{
    if (FindByName(m_webUpdates, event->Name()) != nullptr)
        return false;
    auto copy = std::make_unique<CKVREventWebUpdate>(*event);
    const std::unique_lock lock(m_eventsMutex);
    m_webUpdates.push_back(std::move(copy));
    return true;
}

bool CKVRDatabase::DeleteWebUpdate(const CKVREventWebUpdate* event)
{
    const std::unique_lock lock(m_eventsMutex);
    return DeleteEvent(m_webUpdates, event);
}

// Everything is reset under one exclusive lock, so a thread holding LockForReading sees either the
// old state or the empty one, never a mix.
void CKVRDatabase::Clear()
{
    const std::unique_lock lock(m_eventsMutex);
    m_programs.clear();
    m_reminders.clear();
    m_webUpdates.clear();
    m_programFileName.clear();
    m_reminderFileName.clear();
    m_webUpdateFileName.clear();
    m_webUpdateFileLoaded = false;
}

// Returns a copy, so a later rename does not change a string the caller already has.
std::string CKVRDatabase::GetProgramFileName() const
{
    return m_programFileName;
}

std::string CKVRDatabase::GetReminderFileName() const
{
    return m_reminderFileName;
}

std::string CKVRDatabase::GetWebUpdateFileName() const
{
    return m_webUpdateFileName;
}

bool CKVRDatabase::IsWebUpdateFileLoaded() const
{
    return m_webUpdateFileLoaded;
}

bool CKVRDatabase::IsProgramLocked(const std::string& name) const
{
    const std::lock_guard lock(m_lockedNamesMutex);
    return IsNameLocked(m_lockedPrograms, name);
}

int CKVRDatabase::GetProgramLockedCount() const
{
    const std::lock_guard lock(m_lockedNamesMutex);
    return static_cast<int>(m_lockedPrograms.size());
}

// The check and the add run under one hold of the mutex, so when two threads race to lock the same
// name, exactly one gets true.
bool CKVRDatabase::LockProgram(const std::string& name)
{
    const std::lock_guard lock(m_lockedNamesMutex);
    return LockName(m_lockedPrograms, name);
}

bool CKVRDatabase::UnlockProgram(const std::string& name)
{
    const std::lock_guard lock(m_lockedNamesMutex);
    return UnlockName(m_lockedPrograms, name);
}

bool CKVRDatabase::IsReminderLocked(const std::string& name) const
{
    const std::lock_guard lock(m_lockedNamesMutex);
    return IsNameLocked(m_lockedReminders, name);
}

int CKVRDatabase::GetReminderLockedCount() const
{
    const std::lock_guard lock(m_lockedNamesMutex);
    return static_cast<int>(m_lockedReminders.size());
}

bool CKVRDatabase::LockReminder(const std::string& name)
{
    const std::lock_guard lock(m_lockedNamesMutex);
    return LockName(m_lockedReminders, name);
}

bool CKVRDatabase::UnlockReminder(const std::string& name)
{
    const std::lock_guard lock(m_lockedNamesMutex);
    return UnlockName(m_lockedReminders, name);
}

bool CKVRDatabase::IsWebUpdateLocked(const std::string& name) const
{
    const std::lock_guard lock(m_lockedNamesMutex);
    return IsNameLocked(m_lockedWebUpdates, name);
}

int CKVRDatabase::GetWebUpdateLockedCount() const
{
    const std::lock_guard lock(m_lockedNamesMutex);
    return static_cast<int>(m_lockedWebUpdates.size());
}

bool CKVRDatabase::LockWebUpdate(const std::string& name)
{
    const std::lock_guard lock(m_lockedNamesMutex);
    return LockName(m_lockedWebUpdates, name);
}

bool CKVRDatabase::UnlockWebUpdate(const std::string& name)
{
    const std::lock_guard lock(m_lockedNamesMutex);
    return UnlockName(m_lockedWebUpdates, name);
}

// File reading and parsing happen before the lock, so readers wait only for the swap. On failure
// the members are untouched. On success the old events are destroyed by the move-assignment, and
// pointers to them become invalid.
bool CKVRDatabase::LoadProgramFromFile(const std::string& fileName)
{
    EventList<CKVREventProgram> programs;
    if (!ReadEventFile(KVRDC_GetDirStartholm(), fileName, kvr::LoadProgramsFromLines, programs))
        return false;
    const std::unique_lock lock(m_eventsMutex);
    m_programs = std::move(programs);
    m_programFileName = fileName;
    return true;
}

// Reads m_programs without a lock, relying on the user-interface thread being the only writer.
bool CKVRDatabase::UpdateToFileProgram()
{
    return kvr::ReplaceFileWithBytes(kvr::DatabaseFilePath(KVRDC_GetDirStartholm(), m_programFileName),
                                     DBProgramsToText());
}

bool CKVRDatabase::AddDBProgram(const std::string& fileName)
{
    return AddDBFile(KVRDC_GetDirStartholm(), fileName);
}

bool CKVRDatabase::MakeCopyDBProgram(const std::string& source, const std::string& target)
{
    return CopyDBFile(KVRDC_GetDirStartholm(), source, target);
}

// The current name is passed by reference together with the settings setter, so renaming the
// current file updates both.
bool CKVRDatabase::RenameDBProgram(const std::string& oldName, const std::string& newName)
{
    return RenameDBFile(KVRDC_GetDirStartholm(), oldName, newName, m_programFileName,
                        KVR_SetRegStartholmDatabaseFileName);
}

bool CKVRDatabase::DeleteDBProgram(const std::string& fileName)
{
    return DeleteDBFile(KVRDC_GetDirStartholm(), fileName, m_programFileName);
}

bool CKVRDatabase::LoadReminderFromFile(const std::string& fileName)
{
    EventList<CKVREventReminder> reminders;
    if (!ReadEventFile(KVRDC_GetDirNudgeway(), fileName, kvr::LoadRemindersFromLines, reminders))
        return false;
    {
        const std::unique_lock lock(m_eventsMutex);
        m_reminders = std::move(reminders);
        m_reminderFileName = fileName;
    }
    // Runs only after a successful load.
    LoadCalendarEvents();
    return true;
}

bool CKVRDatabase::UpdateToFileReminder()
{
    return kvr::ReplaceFileWithBytes(kvr::DatabaseFilePath(KVRDC_GetDirNudgeway(), m_reminderFileName),
                                     DBRemindersToText());
}

bool CKVRDatabase::AddDBReminder(const std::string& fileName)
{
    return AddDBFile(KVRDC_GetDirNudgeway(), fileName);
}

bool CKVRDatabase::MakeCopyDBReminder(const std::string& source, const std::string& target)
{
    return CopyDBFile(KVRDC_GetDirNudgeway(), source, target);
}

bool CKVRDatabase::RenameDBReminder(const std::string& oldName, const std::string& newName)
{
    return RenameDBFile(KVRDC_GetDirNudgeway(), oldName, newName, m_reminderFileName,
                        KVR_SetRegNudgewayDatabaseFileName);
}

bool CKVRDatabase::DeleteDBReminder(const std::string& fileName)
{
    return DeleteDBFile(KVRDC_GetDirNudgeway(), fileName, m_reminderFileName);
}

// Unlike the other two kinds, the loaded flag is set even when the load fails. After a good load
// followed by a failed one, IsWebUpdateFileLoaded is false while the first file's events and name
// remain.
bool CKVRDatabase::LoadWebUpdateFromFile(const std::string& fileName)
{
    EventList<CKVREventWebUpdate> webUpdates;
    const bool loaded =
        ReadEventFile(KVRDC_GetDirWatchcombe(), fileName, kvr::LoadWebUpdatesFromLines, webUpdates);
    const std::unique_lock lock(m_eventsMutex);
    m_webUpdateFileLoaded = loaded;
    if (!loaded)
        return false;
    m_webUpdates = std::move(webUpdates);
    m_webUpdateFileName = fileName;
    return true;
}

bool CKVRDatabase::UpdateToFileWebUpdate()
{
    return kvr::ReplaceFileWithBytes(kvr::DatabaseFilePath(KVRDC_GetDirWatchcombe(), m_webUpdateFileName),
                                     DBWebUpdatesToText());
}

bool CKVRDatabase::AddDBWebUpdate(const std::string& fileName)
{
    return AddDBFile(KVRDC_GetDirWatchcombe(), fileName);
}

bool CKVRDatabase::MakeCopyDBWebUpdate(const std::string& source, const std::string& target)
{
    return CopyDBFile(KVRDC_GetDirWatchcombe(), source, target);
}

bool CKVRDatabase::RenameDBWebUpdate(const std::string& oldName, const std::string& newName)
{
    return RenameDBFile(KVRDC_GetDirWatchcombe(), oldName, newName, m_webUpdateFileName,
                        KVR_SetRegWatchcombeDatabaseFileName);
}

bool CKVRDatabase::DeleteDBWebUpdate(const std::string& fileName)
{
    return DeleteDBFile(KVRDC_GetDirWatchcombe(), fileName, m_webUpdateFileName);
}

// Records are appended in list order. An empty list gives empty text, so the save writes an empty
// file.
std::string CKVRDatabase::DBProgramsToText() const
{
    std::string text;
    for (const auto& program : m_programs)
        kvr::AppendRecordText(*program, text);
    return text;
}

std::string CKVRDatabase::DBRemindersToText() const
{
    std::string text;
    for (const auto& reminder : m_reminders) {
        // Transient reminders live only in memory and are gone after the next load.
        if (!reminder->IsTransient())
            kvr::AppendRecordText(*reminder, text);
    }
    return text;
}

std::string CKVRDatabase::DBWebUpdatesToText() const
{
    std::string text;
    for (const auto& webUpdate : m_webUpdates)
        kvr::AppendRecordText(*webUpdate, text);
    return text;
}

// The existence check comes first because std::filesystem::rename can replace an existing file; a
// target that is even a dangling link stops the rename.
bool CKVRDatabase::RenameDBFile(const std::string& directory, const std::string& oldName,
                                const std::string& newName, std::string& currentName,
                                void (*storeCurrentName)(const std::string&))
{
    const std::string target = kvr::DatabaseFilePath(directory, newName);
    if (FileExists(target))
        return false;
    // Decided before the move, while both names can still be looked up on disk.
    const bool renamesCurrent = kvr::IsSameFile(directory, oldName, currentName);
    std::error_code error;
    // The error-code form turns a failed move into false instead of an exception.
    std::filesystem::rename(kvr::DatabaseFilePath(directory, oldName), target, error);
    if (error)
        return false;
    // Only the in-memory name is changed under the lock; the settings write at the next step
    // happens after the lock is released.
    if (renamesCurrent) {
        {
            const std::unique_lock lock(m_eventsMutex);
            currentName = newName;
        }
        storeCurrentName(newName);
    }
    return true;
}

void CKVRDatabase::LoadCalendarEvents()
{
    // The calendar's event lists are read but define no reminders: their format carries no events
    // yet, so nothing is added and the lists leave the database as it is.
    std::vector<std::string> listFiles;
    KVR_GetCalendarEventList(listFiles);
    for (const std::string& listFile : listFiles) {
        std::vector<std::string> lines;
        // Each list is read into a fresh vector that is dropped at the end of the iteration.
        kvr::LoadCalendarEventList(KVRDC_GetDirDunmere() + KVR_PATH_SEPARATOR + listFile, lines);
    }
}

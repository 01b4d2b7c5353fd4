#pragma once

#include "events/KVREventProgram.h"
#include "events/KVREventReminder.h"
#include "events/KVREventWebUpdate.h"

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

/// Every program, reminder and web update event in memory, each kind kept in a text file of its own
/// in the kind's directory of the directory catalog (the kind's "current file"). The process has one
/// instance, in the global record (GetGlobalData).
///
/// Ownership: the database owns its events; Add… stores a copy. Pointers handed out stay valid
/// until that event is deleted or its kind is cleared or reloaded; adding or deleting other events
/// does not move an event.
///
/// Names are unique within a kind and compared without regard to (ASCII) letter case.
///
/// Threads: the user-interface thread is the only one that changes events. Every member that
/// changes the events or the current file names takes the database lock exclusively inside, so
/// such members must not be called while the caller holds LockForReading or LockForWriting.
/// - Any other thread (the scheduler, web update workers) reads events only while it holds
///   LockForReading(), and copies what it needs beyond that.
/// - The user-interface thread holds LockForWriting() while it changes an event through a pointer
///   (SetName, SetRunTime, ...); it may read without a lock, since no other thread writes.
/// The name locks (Lock…, Unlock…, Is…Locked) are an application-level protocol that keeps an event
/// from being changed or deleted while an editor or a worker holds it; they are guarded by a mutex
/// of their own and may be used from any thread at any time. The database does not enforce them.
class CKVRDatabase
{
public:
    CKVRDatabase() = default;
    virtual ~CKVRDatabase() = default;
    CKVRDatabase(const CKVRDatabase&) = delete;
    CKVRDatabase& operator=(const CKVRDatabase&) = delete;

    /// A shared lock on the events, for readers on threads other than the user-interface thread.
    std::shared_lock<std::shared_mutex> LockForReading() const;
    /// An exclusive lock on the events, for the user-interface thread while it changes an event
    /// through a pointer.
    std::unique_lock<std::shared_mutex> LockForWriting() const;

    // Events in memory. Get…(index) requires 0 <= index < Get…Count().

    int GetProgramCount() const;
    CKVREventProgram* GetProgram(int index);
    /// The event whose name equals name without regard to case, or null.
    CKVREventProgram* GetProgramFromName(const std::string& name);
    /// Appends a copy of the event; false when an event of that name exists.
    bool AddProgram(const CKVREventProgram* event);
    /// Deletes the event a pointer from GetProgram/GetProgramFromName points to; false for any other.
    bool DeleteProgram(const CKVREventProgram* event);

    int GetReminderCount() const;
    CKVREventReminder* GetReminder(int index);
    CKVREventReminder* GetReminderFromName(const std::string& name);
    bool AddReminder(const CKVREventReminder* event);
    bool DeleteReminder(const CKVREventReminder* event);

    int GetWebUpdateCount() const;
    CKVREventWebUpdate* GetWebUpdate(int index);
    CKVREventWebUpdate* GetWebUpdateFromName(const std::string& name);
    bool AddWebUpdate(const CKVREventWebUpdate* event);
    bool DeleteWebUpdate(const CKVREventWebUpdate* event);

    /// Empties the three kinds and their current file names; the name locks are kept.
    void Clear();

    /// The current file names (without directory); empty until a load.
    std::string GetProgramFileName() const;
    std::string GetReminderFileName() const;
    std::string GetWebUpdateFileName() const;
    /// Whether the web updates in memory are a whole file's: the last LoadWebUpdateFromFile
    /// succeeded and Clear has not run since. Whatever is decided from the absence of a web update
    /// (such as removing its snapshot) waits for this.
    bool IsWebUpdateFileLoaded() const;

    // Name locks, compared without regard to case.

    bool IsProgramLocked(const std::string& name) const;
    int GetProgramLockedCount() const;
    /// False when the name is locked already.
    bool LockProgram(const std::string& name);
    /// False when the name is not locked.
    bool UnlockProgram(const std::string& name);

    bool IsReminderLocked(const std::string& name) const;
    int GetReminderLockedCount() const;
    bool LockReminder(const std::string& name);
    bool UnlockReminder(const std::string& name);

    bool IsWebUpdateLocked(const std::string& name) const;
    int GetWebUpdateLockedCount() const;
    bool LockWebUpdate(const std::string& name);
    bool UnlockWebUpdate(const std::string& name);

    // Files of the kind's directory.

    /// Replaces the kind's events with those of the file, which becomes the current file. A file
    /// that does not exist is created empty. False when the file can neither be read nor created:
    /// the events and the current file stay as they were, so a later save never writes them over a
    /// file the user did not load. Malformed content never stops a load.
    bool LoadProgramFromFile(const std::string& fileName);
    /// Writes the kind's events to the current file. The file is replaced as a whole: on any failure
    /// it keeps its previous content and the result is false.
    bool UpdateToFileProgram();
    /// Creates an empty file; false when it exists or cannot be created.
    bool AddDBProgram(const std::string& fileName);
    /// Copies source to target; false when target exists or the copy fails.
    bool MakeCopyDBProgram(const std::string& source, const std::string& target);
    /// Renames a file; false when newName exists or the move fails. Renaming the current file (the
    /// same file on disk: letter case counts as the file system counts it) makes newName current and
    /// stores it in the settings.
    bool RenameDBProgram(const std::string& oldName, const std::string& newName);
    /// Deletes a regular file of the kind's directory; false for the current file, for a name that
    /// is not a plain file name (a separator, "." or ".."), for a directory or a link, and when the
    /// deletion fails.
    bool DeleteDBProgram(const std::string& fileName);

    /// As for programs; loading reminders also reads the calendar event lists.
    bool LoadReminderFromFile(const std::string& fileName);
    /// Transient reminders are not written.
    bool UpdateToFileReminder();
    bool AddDBReminder(const std::string& fileName);
    bool MakeCopyDBReminder(const std::string& source, const std::string& target);
    bool RenameDBReminder(const std::string& oldName, const std::string& newName);
    bool DeleteDBReminder(const std::string& fileName);

    bool LoadWebUpdateFromFile(const std::string& fileName);
    bool UpdateToFileWebUpdate();
    bool AddDBWebUpdate(const std::string& fileName);
    bool MakeCopyDBWebUpdate(const std::string& source, const std::string& target);
    bool RenameDBWebUpdate(const std::string& oldName, const std::string& newName);
    bool DeleteDBWebUpdate(const std::string& fileName);

private:
    /// The file text of the kind's events.
    std::string DBProgramsToText() const;
    std::string DBRemindersToText() const;
    std::string DBWebUpdatesToText() const;
    void LoadCalendarEvents();
    bool RenameDBFile(const std::string& directory, const std::string& oldName, const std::string& newName,
                      std::string& currentName, void (*storeCurrentName)(const std::string&));

    mutable std::shared_mutex m_eventsMutex;
    std::string m_programFileName;
    std::string m_reminderFileName;
    std::string m_webUpdateFileName;
    bool m_webUpdateFileLoaded = false;
    std::vector<std::unique_ptr<CKVREventProgram>> m_programs;
    std::vector<std::unique_ptr<CKVREventReminder>> m_reminders;
    std::vector<std::unique_ptr<CKVREventWebUpdate>> m_webUpdates;

    mutable std::mutex m_lockedNamesMutex;
    std::vector<std::string> m_lockedPrograms;
    std::vector<std::string> m_lockedReminders;
    std::vector<std::string> m_lockedWebUpdates;
};

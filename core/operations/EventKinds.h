/*
 * Three traits structs give DeleteEvents and MakeCopy the event type, the user messages and static
 * wrappers. The wrappers forward lookup, lock test, add, delete and save to the matching
 * CKVRDatabase calls. Each template picks a struct with its Kind parameter and calls only these
 * members, and between them the two templates use every one.
 */
#pragma once

#include "database/GlobalData.h"

#include <string>

/// What the shared event operations need to know about each kind of event, so that deleting and
/// copying are written once for the three kinds.
namespace kvr {

struct ProgramKind
{
    using Event = CKVREventProgram;
    // Shown when a save fails, both after a deletion and after a copy; MakeCopy always titles it
    // "Confirmation".
    static constexpr const char* SaveFailureMessage =
        "The changes could not be saved to the Program Database.  Please, verify the file is not already "
        "open.";
    // Title of the failed-save message after a deletion; only this kind uses "Error", the other
    // two use "Confirmation".
    static constexpr const char* DeleteSaveFailureTitle = "Error";
    // Starts the not-deleted message; DeleteEvents appends each name quoted on its own line, which
    // is why the header ends with a blank line.
    static constexpr const char* NotDeletedHeader =
        "The following programs cannot be deleted.  They might be is used.\n\n";

    // Null when no program has that name: DeleteEvents counts that name as not deleted, and
    // MakeCopy's predicate treats the name as free.
    static Event* FromName(CKVRDatabase& database, const std::string& name)
    {
        return database.GetProgramFromName(name);
    }
    static bool IsLocked(const CKVRDatabase& database, const std::string& name)
    {
        return database.IsProgramLocked(name);
    }
    // Passes the address of the caller's event; MakeCopy hands it a local and never keeps this
    // address, looking the event up by name afterwards.
    static bool Add(CKVRDatabase& database, const Event& event) { return database.AddProgram(&event); }
    static bool Delete(CKVRDatabase& database, const Event* event) { return database.DeleteProgram(event); }
    static bool Save(CKVRDatabase& database) { return database.UpdateToFileProgram(); }
};

struct ReminderKind
{
    using Event = CKVREventReminder;
    static constexpr const char* SaveFailureMessage =
        "The changes could not be saved to the Reminder Database.  Please, verify the file is not already "
        "open.";
    static constexpr const char* DeleteSaveFailureTitle = "Confirmation";
    static constexpr const char* NotDeletedHeader =
        "The following reminders cannot be deleted.  They might be is used.\n\n";

    static Event* FromName(CKVRDatabase& database, const std::string& name)
    {
        return database.GetReminderFromName(name);
    }
    static bool IsLocked(const CKVRDatabase& database, const std::string& name)
    {
        return database.IsReminderLocked(name);
    }
    static bool Add(CKVRDatabase& database, const Event& event) { return database.AddReminder(&event); }
    static bool Delete(CKVRDatabase& database, const Event* event) { return database.DeleteReminder(event); }
    static bool Save(CKVRDatabase& database) { return database.UpdateToFileReminder(); }
};

struct WebUpdateKind
{
    using Event = CKVREventWebUpdate;
    static constexpr const char* SaveFailureMessage =
        "The changes could not be saved to the Web Update "
        "Database.  Please, verify the file is not already open.";
    static constexpr const char* DeleteSaveFailureTitle = "Confirmation";
    static constexpr const char* NotDeletedHeader =
        "The following web updates cannot be deleted.  They might be is used.\n\n";

    static Event* FromName(CKVRDatabase& database, const std::string& name)
    {
        return database.GetWebUpdateFromName(name);
    }
    static bool IsLocked(const CKVRDatabase& database, const std::string& name)
    {
        return database.IsWebUpdateLocked(name);
    }
    static bool Add(CKVRDatabase& database, const Event& event) { return database.AddWebUpdate(&event); }
    static bool Delete(CKVRDatabase& database, const Event* event) { return database.DeleteWebUpdate(event); }
    static bool Save(CKVRDatabase& database) { return database.UpdateToFileWebUpdate(); }
};

} // namespace kvr

/*
 * Deletes events of the three kinds from the global database by name through one template that
 * takes a kind from EventKinds.h. Each name is looked up, checked for a lock and deleted. The kind
 * is saved once at the end, and only if something was deleted. The names left over are listed in a
 * single message.
 */
#include "operations/DeleteEvents.h"

#include "MessageDialog.h"
#include "operations/EventKinds.h"

namespace {

template <typename Kind>
void DeleteEvents(const std::vector<std::string>& names, QWidget* parent)
{
    CKVRDatabase& database = GetGlobalData()->database;
    std::vector<std::string> notDeleted;
    bool deleted = false;
    for (const std::string& name : names) {
        const typename Kind::Event* event = Kind::FromName(database, name);
        // The order matters: a missing name stops before IsLocked and Delete are asked, and a
        // locked event is never passed to Delete.
        if (event == nullptr || Kind::IsLocked(database, name) || !Kind::Delete(database, event))
            notDeleted.push_back(name);
        else
            deleted = true;
    }

    if (deleted && !Kind::Save(database))
        Trellis_MessageDialog(Kind::SaveFailureMessage, Kind::DeleteSaveFailureTitle, TRELLIS_MB_ICONSTOP,
                              parent);
    if (!notDeleted.empty()) {
        std::string text = Kind::NotDeletedHeader;
        for (const std::string& name : notDeleted)
            text += '"' + name + "\"\n";
        Trellis_MessageDialog(text, "Error", TRELLIS_MB_ICONQUESTION, parent);
    }
}

} // namespace

void KVR_DeletePrograms(const std::vector<std::string>& names, QWidget* parent)
{
    DeleteEvents<kvr::ProgramKind>(names, parent);
}

void KVR_DeleteReminders(const std::vector<std::string>& names, QWidget* parent)
{
    DeleteEvents<kvr::ReminderKind>(names, parent);
}

void KVR_DeleteWebUpdates(const std::vector<std::string>& names, QWidget* parent)
{
    DeleteEvents<kvr::WebUpdateKind>(names, parent);
}

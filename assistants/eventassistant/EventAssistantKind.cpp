/*
 * Implements CEventAssistantKind once, as a template over a per-kind "extras" struct. Each
 * override forwards either to the core kind traits (FromName, IsLocked, Add, Save and the failure
 * texts) or to the struct's static functions for locks, notices, counts, deletion, copying and the
 * execute request. Three such structs cover programs, reminders and web updates, and each factory
 * function at the end instantiates one with the texts handed in. Every call reaches the global
 * database anew, so a kind object holds no state but its texts.
 */
#include "EventAssistantKind.h"

#include "MessageNames.h"
#include "operations/CopyEvents.h"
#include "operations/DeleteEvents.h"
#include "operations/EventKinds.h"
#include "operations/PopupNotices.h"

namespace {

// What the core's kind traits do not say: name locks, notices, the shared operations on several
// events and the execute request.
struct ProgramExtras
{
    using Kind = kvr::ProgramKind;
    static bool Lock(CKVRDatabase& database, const std::string& name) { return database.LockProgram(name); }
    static bool Unlock(CKVRDatabase& database, const std::string& name)
    {
        return database.UnlockProgram(name);
    }
    // Programs have no notices, so a program is held only while its name is locked.
    static bool IsShownInNotices(const std::string&) { return false; }
    static int Count(const CKVRDatabase& database) { return database.GetProgramCount(); }
    static CKVREventProgram* At(CKVRDatabase& database, int index) { return database.GetProgram(index); }
    static void Delete(const std::vector<std::string>& names, QWidget* parent)
    {
        KVR_DeletePrograms(names, parent);
    }
    static CKVREventProgram* MakeCopy(const CKVREventProgram& event, QWidget* parent)
    {
        return KVR_MakeCopyProgram(&event, parent);
    }
    // The request name GetExecuteMessageName hands out, asking the host to add a notice for the
    // program.
    static constexpr const char* ExecuteMessageName = kvr::AddNoticeProgramMessageName;
};

struct ReminderExtras
{
    using Kind = kvr::ReminderKind;
    static bool Lock(CKVRDatabase& database, const std::string& name) { return database.LockReminder(name); }
    static bool Unlock(CKVRDatabase& database, const std::string& name)
    {
        return database.UnlockReminder(name);
    }
    static bool IsShownInNotices(const std::string& name) { return KVR_IsPopupReminderNoticeCount(name); }
    static int Count(const CKVRDatabase& database) { return database.GetReminderCount(); }
    static CKVREventReminder* At(CKVRDatabase& database, int index) { return database.GetReminder(index); }
    static void Delete(const std::vector<std::string>& names, QWidget* parent)
    {
        KVR_DeleteReminders(names, parent);
    }
    static CKVREventReminder* MakeCopy(const CKVREventReminder& event, QWidget* parent)
    {
        return KVR_MakeCopyReminder(&event, parent);
    }
    static constexpr const char* ExecuteMessageName = kvr::AddNoticeReminderMessageName;
};

struct WebUpdateExtras
{
    using Kind = kvr::WebUpdateKind;
    static bool Lock(CKVRDatabase& database, const std::string& name) { return database.LockWebUpdate(name); }
    static bool Unlock(CKVRDatabase& database, const std::string& name)
    {
        return database.UnlockWebUpdate(name);
    }
    static bool IsShownInNotices(const std::string& name) { return KVR_IsPopupWebUpdateNoticeCount(name); }
    static int Count(const CKVRDatabase& database) { return database.GetWebUpdateCount(); }
    static CKVREventWebUpdate* At(CKVRDatabase& database, int index) { return database.GetWebUpdate(index); }
    static void Delete(const std::vector<std::string>& names, QWidget* parent)
    {
        KVR_DeleteWebUpdates(names, parent);
    }
    static CKVREventWebUpdate* MakeCopy(const CKVREventWebUpdate& event, QWidget* parent)
    {
        return KVR_MakeCopyWebUpdate(&event, parent);
    }
    static constexpr const char* ExecuteMessageName = kvr::AddNoticeWebUpdateMessageName;
};

// The static_casts below rely on the interface's rule that events passed in are of the kind's own
// class; casting an event of another class this way is undefined behaviour.
template <typename Extras>
class EventAssistantKind final : public CEventAssistantKind
{
    using Kind = typename Extras::Kind;
    using Event = typename Kind::Event;

public:
    using CEventAssistantKind::CEventAssistantKind;

    int GetCount() const override { return Extras::Count(Database()); }
    CKVREvent* GetEvent(int index) const override { return Extras::At(Database(), index); }
    CKVREvent* GetEventFromName(const std::string& name) const override
    {
        return Kind::FromName(Database(), name);
    }

    bool IsLocked(const std::string& name) const override { return Kind::IsLocked(Database(), name); }
    bool Lock(const std::string& name) const override { return Extras::Lock(Database(), name); }
    bool Unlock(const std::string& name) const override { return Extras::Unlock(Database(), name); }
    bool IsShownInNotices(const std::string& name) const override { return Extras::IsShownInNotices(name); }

    // NewEvent takes the defaults of the class's default constructor; CopyEvent uses the same
    // class's copy constructor.
    std::unique_ptr<CKVREvent> NewEvent() const override { return std::make_unique<Event>(); }
    std::unique_ptr<CKVREvent> CopyEvent(const CKVREvent& event) const override
    {
        return std::make_unique<Event>(static_cast<const Event&>(event));
    }
    void AssignEvent(CKVREvent& target, const CKVREvent& source) const override
    {
        // Assigning through the concrete class copies every field of the kind, not only the
        // CKVREvent part a base-class assignment would be limited to.
        static_cast<Event&>(target) = static_cast<const Event&>(source);
    }

    bool Add(const CKVREvent& event) const override
    {
        // A false result here is what the edit dialog reports as a taken name.
        return Kind::Add(Database(), static_cast<const Event&>(event));
    }
    bool Save() const override { return Kind::Save(Database()); }
    const char* GetSaveFailureMessage() const override { return Kind::SaveFailureMessage; }
    // The kind's delete-save title also serves as the title for any save failure reported through
    // this object.
    const char* GetSaveFailureTitle() const override { return Kind::DeleteSaveFailureTitle; }
    void Delete(const std::vector<std::string>& names, QWidget* parent) const override
    {
        Extras::Delete(names, parent);
    }
    CKVREvent* MakeCopy(const CKVREvent& event, QWidget* parent) const override
    {
        return Extras::MakeCopy(static_cast<const Event&>(event), parent);
    }
    const char* GetExecuteMessageName() const override { return Extras::ExecuteMessageName; }

private:
    // Looked up on every call rather than stored, so the object keeps no database pointer.
    static CKVRDatabase& Database() { return GetGlobalData()->database; }
};

} // namespace

// The texts are moved into the new object, which the caller then owns.
std::unique_ptr<CEventAssistantKind> KVR_MakeProgramAssistantKind(KVR_EVENTASSISTANT_TEXTS texts)
{
    return std::make_unique<EventAssistantKind<ProgramExtras>>(std::move(texts));
}

std::unique_ptr<CEventAssistantKind> KVR_MakeReminderAssistantKind(KVR_EVENTASSISTANT_TEXTS texts)
{
    return std::make_unique<EventAssistantKind<ReminderExtras>>(std::move(texts));
}

std::unique_ptr<CEventAssistantKind> KVR_MakeWebUpdateAssistantKind(KVR_EVENTASSISTANT_TEXTS texts)
{
    return std::make_unique<EventAssistantKind<WebUpdateExtras>>(std::move(texts));
}

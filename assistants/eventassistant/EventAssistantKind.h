#pragma once

#include <memory>
#include <string>
#include <vector>

class CKVREvent;
class QWidget;

/// The texts and numbers that tell one event assistant's windows from another's. Each assistant
/// fills one and hands it to its kind (KVR_Make…AssistantKind).
struct KVR_EVENTASSISTANT_TEXTS
{
    /// The list window: title, window icon (a TRELLIS_BITMAP_… number) and help topic.
    std::string listTitle;
    int windowIcon = 0;
    unsigned int listHelpTopic = 0;

    /// The list's context menu: "Edit Web Update", "Delete Web Update", "Add Web Update",
    /// "Execute Web Update" ("Make Copy" is the same for every kind).
    std::string editCommand;
    std::string deleteCommand;
    std::string addCommand;
    std::string executeCommand;
    /// The question before a deletion; the quoted names follow it, one a line.
    std::string deleteQuestion;

    /// The edit dialog: title and help topic.
    std::string editTitle;
    unsigned int editHelpTopic = 0;
    /// Tool-tips of the edit dialog's name, category, "Active" and run-time controls.
    std::string nameTip;
    std::string categoryTip;
    std::string activeTip;
    std::string runTimeTip;
    /// The warning when the name is taken by another event of the kind.
    std::string duplicateName;
    /// The information when the event's notice is on screen and OK cannot save it; empty for a
    /// kind without notices.
    std::string shownInNotices;

    /// Whether the list window's "Edit" and "Delete" buttons, double click, F2 and the Delete key
    /// leave an event alone while it is held (locked, or its notice shown). The context menu and
    /// the check box always do.
    bool buttonsRespectHold = true;
};

/// One kind of event as its assistant's windows see it: the kind's records in the global
/// database, their name locks and shown notices, the shared operations on them, and the texts of
/// the kind's windows. Pointers it hands out point into the database (see CKVRDatabase); events
/// passed in and out are of the kind's own class (CKVREventWebUpdate for web updates, ...).
/// User-interface thread only.
class CEventAssistantKind
{
public:
    explicit CEventAssistantKind(KVR_EVENTASSISTANT_TEXTS texts) : m_texts(std::move(texts)) {}
    virtual ~CEventAssistantKind() = default;
    CEventAssistantKind(const CEventAssistantKind&) = delete;
    CEventAssistantKind& operator=(const CEventAssistantKind&) = delete;

    const KVR_EVENTASSISTANT_TEXTS& GetTexts() const { return m_texts; }

    virtual int GetCount() const = 0;
    /// Requires 0 <= index < GetCount().
    virtual CKVREvent* GetEvent(int index) const = 0;
    /// The event of that name (letter case ignored), or null.
    virtual CKVREvent* GetEventFromName(const std::string& name) const = 0;

    virtual bool IsLocked(const std::string& name) const = 0;
    /// False when the name is locked already.
    virtual bool Lock(const std::string& name) const = 0;
    virtual bool Unlock(const std::string& name) const = 0;
    /// Whether the event's notice is on screen; never for a kind without notices.
    virtual bool IsShownInNotices(const std::string& name) const = 0;
    /// Locked, or shown in the notices: the user may neither change nor delete it now.
    bool IsHeld(const std::string& name) const { return IsLocked(name) || IsShownInNotices(name); }

    /// A new event of the kind, with the class's defaults.
    virtual std::unique_ptr<CKVREvent> NewEvent() const = 0;
    /// A copy of an event of the kind.
    virtual std::unique_ptr<CKVREvent> CopyEvent(const CKVREvent& event) const = 0;
    /// Copies every field of source into target, both of the kind.
    virtual void AssignEvent(CKVREvent& target, const CKVREvent& source) const = 0;

    /// Stores a copy in the database; false when the name is taken.
    virtual bool Add(const CKVREvent& event) const = 0;
    /// Writes the kind's file; false when it could not be written.
    virtual bool Save() const = 0;
    /// The message and title that tell the user a save failed.
    virtual const char* GetSaveFailureMessage() const = 0;
    virtual const char* GetSaveFailureTitle() const = 0;
    /// Deletes the events of those names and saves (the core's KVR_Delete…, which reports what it
    /// could not do).
    virtual void Delete(const std::vector<std::string>& names, QWidget* parent) const = 0;
    /// Copies the event under a free name and saves (KVR_MakeCopy…); the copy, or null.
    virtual CKVREvent* MakeCopy(const CKVREvent& event, QWidget* parent) const = 0;
    /// The request that asks the host to carry the event out ("Kelvora_AddNoticeWebUpdate", ...).
    virtual const char* GetExecuteMessageName() const = 0;

private:
    KVR_EVENTASSISTANT_TEXTS m_texts;
};

/// The kinds of the three event assistants, over the global database.
std::unique_ptr<CEventAssistantKind> KVR_MakeProgramAssistantKind(KVR_EVENTASSISTANT_TEXTS texts);
std::unique_ptr<CEventAssistantKind> KVR_MakeReminderAssistantKind(KVR_EVENTASSISTANT_TEXTS texts);
std::unique_ptr<CEventAssistantKind> KVR_MakeWebUpdateAssistantKind(KVR_EVENTASSISTANT_TEXTS texts);

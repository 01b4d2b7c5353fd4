#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

/// The reminder notices the user snoozed, each with the time it returns. Every change is written
/// to the settings at once (KVR_SetRegNudgewaySnoozedReminders), so snoozed notices survive a
/// restart. Names are compared without regard to case, as event names are.
class CKVRSnoozedReminders
{
public:
    /// Replaces what is held by what the settings hold; lines that cannot be read are dropped.
    void Load();

    /// Snoozes the notice of the reminder until the time given; a second snooze of a name moves it.
    void Snooze(const std::string& name, std::time_t until);
    /// Forgets the snooze of the reminder, if any.
    void Remove(const std::string& name);
    /// Takes out the reminders whose time has come at now, earliest first.
    std::vector<std::string> TakeDue(std::time_t now);

    /// When the notice of the reminder returns; nothing when it is not snoozed.
    std::optional<std::time_t> GetReturnTime(const std::string& name) const;
    int GetCount() const { return static_cast<int>(m_snoozed.size()); }

private:
    struct Snoozed
    {
        std::time_t until;
        std::string name;
    };

    void Save() const;

    std::vector<Snoozed> m_snoozed;
};

/*
 * Holds the snoozed reminder names with their return times in a vector and mirrors it into one
 * settings string after every change, one line per snooze made of the time, a tab and the name.
 * Load parses that string back. Snooze, Remove and TakeDue rewrite it through Save, and names
 * match without regard to case.
 */
#include "notices/SnoozedReminders.h"

#include "platform/TextNoCase.h"
#include "settings/Settings.h"

#include <algorithm>
#include <charconv>
#include <string_view>

void CKVRSnoozedReminders::Load()
{
    m_snoozed.clear();
    const std::string stored = KVR_GetRegNudgewaySnoozedReminders();
    std::string_view rest = stored;
    while (!rest.empty()) {
        // end is clamped to the size so that end + 1 below cannot wrap from npos to zero, which
        // would leave rest unchanged and loop forever on a last line without a newline.
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        const std::size_t tab = line.find('\t');
        // A line needs a tab followed by a non-empty name; a line holding only "600\t" is skipped.
        if (tab == std::string_view::npos || tab + 1 == line.size())
            continue;
        std::time_t until = 0;
        const auto [stop, error] = std::from_chars(line.data(), line.data() + tab, until);
        // The number must fill everything before the tab: "12x\tA" stops at x and is dropped, as
        // is a time too large for time_t.
        if (error == std::errc() && stop == line.data() + tab)
            m_snoozed.push_back({until, std::string(line.substr(tab + 1))});
    }
}

void CKVRSnoozedReminders::Snooze(const std::string& name, std::time_t until)
{
    // Removing first keeps one entry per name, so snoozing "Tea" and then "TEA" leaves only the
    // second time.
    std::erase_if(m_snoozed,
                  [&name](const Snoozed& snoozed) { return kvr::EqualsNoCase(snoozed.name, name); });
    m_snoozed.push_back({until, name});
    Save();
}

void CKVRSnoozedReminders::Remove(const std::string& name)
{
    // Saves only when something was removed, so forgetting a name that was not snoozed writes
    // nothing.
    if (std::erase_if(m_snoozed,
                      [&name](const Snoozed& snoozed) { return kvr::EqualsNoCase(snoozed.name, name); }) > 0)
        Save();
}

std::vector<std::string> CKVRSnoozedReminders::TakeDue(std::time_t now)
{
    std::vector<Snoozed> due;
    std::erase_if(m_snoozed, [now, &due](const Snoozed& snoozed) {
        // A return time equal to now counts as due.
        if (snoozed.until > now)
            return false;
        due.push_back(snoozed);
        return true;
    });
    if (due.empty())
        return {};
    Save();
    // stable_sort keeps vector order among equal times, so snoozes due at the same second come out
    // in the order they were made.
    std::stable_sort(due.begin(), due.end(),
                     [](const Snoozed& a, const Snoozed& b) { return a.until < b.until; });
    std::vector<std::string> names;
    for (Snoozed& snoozed : due)
        names.push_back(std::move(snoozed.name));
    return names;
}

std::optional<std::time_t> CKVRSnoozedReminders::GetReturnTime(const std::string& name) const
{
    const auto found = std::find_if(m_snoozed.begin(), m_snoozed.end(), [&name](const Snoozed& snoozed) {
        return kvr::EqualsNoCase(snoozed.name, name);
    });
    return found == m_snoozed.end() ? std::nullopt : std::optional<std::time_t>(found->until);
}

// Writes the whole list each time, in vector order and in the format Load reads; an empty list
// stores an empty string.
void CKVRSnoozedReminders::Save() const
{
    std::string stored;
    for (const Snoozed& snoozed : m_snoozed)
        stored += std::to_string(snoozed.until) + '\t' + snoozed.name + '\n';
    KVR_SetRegNudgewaySnoozedReminders(stored);
}

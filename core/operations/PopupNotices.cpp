/*
 * Keeps the names of the reminder and web update notices on screen in two file-local NoticeNames
 * lists, one per kind, each behind four functions. NoticeNames holds a vector searched in order
 * with kvr::EqualsNoCase. So Add refuses a name that differs only in case, and Remove deletes
 * whichever spelling was stored.
 */
#include "operations/PopupNotices.h"

#include "platform/TextNoCase.h"

#include <algorithm>
#include <vector>

namespace {

// A list of names, each at most once without regard to case.
class NoticeNames
{
public:
    int Count() const { return static_cast<int>(m_names.size()); }
    bool Contains(const std::string& name) const { return Find(name) != m_names.end(); }

    // The spelling added first is the one kept: adding "Lunch" and then "LUNCH" keeps "Lunch", and
    // the second call returns false.
    bool Add(const std::string& name)
    {
        if (Contains(name))
            return false;
        m_names.push_back(name);
        return true;
    }

    bool Remove(const std::string& name)
    {
        const auto found = Find(name);
        if (found == m_names.end())
            return false;
        // Only the first match is erased; Add keeps names unique without regard to case, so there
        // is no second match.
        m_names.erase(found);
        return true;
    }

private:
    std::vector<std::string>::const_iterator Find(const std::string& name) const
    {
        return std::ranges::find_if(
            m_names, [&name](const std::string& shown) { return kvr::EqualsNoCase(shown, name); });
    }

    std::vector<std::string> m_names;
};

NoticeNames shownReminderNotices;
NoticeNames shownWebUpdateNotices;

} // namespace

int KVR_GetPopupReminderNoticeCount()
{
    return shownReminderNotices.Count();
}

bool KVR_IsPopupReminderNoticeCount(const std::string& name)
{
    return shownReminderNotices.Contains(name);
}

bool KVR_AddPopupReminderNoticeCount(const std::string& name)
{
    return shownReminderNotices.Add(name);
}

bool KVR_RemovePopupReminderNoticeCount(const std::string& name)
{
    return shownReminderNotices.Remove(name);
}

int KVR_GetPopupWebUpdateNoticeCount()
{
    return shownWebUpdateNotices.Count();
}

bool KVR_IsPopupWebUpdateNoticeCount(const std::string& name)
{
    return shownWebUpdateNotices.Contains(name);
}

bool KVR_AddPopupWebUpdateNoticeCount(const std::string& name)
{
    return shownWebUpdateNotices.Add(name);
}

bool KVR_RemovePopupWebUpdateNoticeCount(const std::string& name)
{
    return shownWebUpdateNotices.Remove(name);
}

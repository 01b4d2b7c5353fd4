/*
 * Keeps a list of names under one mutex, and every search compares them without regard to case, so
 * "News" and "NEWS" count as one entry. Add refuses a name that matches one already present, and
 * Remove erases the single match.
 */
#include "handlers/RunningWebUpdates.h"

#include "platform/TextNoCase.h"

#include <algorithm>

namespace {

// The predicate holds name by reference, so it is used only inside the call whose argument it
// checks.
auto SameName(const std::string& name)
{
    return [&name](const std::string& running) { return kvr::EqualsNoCase(running, name); };
}

} // namespace

bool CKVRRunningWebUpdates::Add(const std::string& name)
{
    const std::lock_guard lock(m_mutex);
    if (std::any_of(m_names.begin(), m_names.end(), SameName(name)))
        return false;
    m_names.push_back(name);
    return true;
}

bool CKVRRunningWebUpdates::Remove(const std::string& name)
{
    const std::lock_guard lock(m_mutex);
    const auto found = std::find_if(m_names.begin(), m_names.end(), SameName(name));
    if (found == m_names.end())
        return false;
    m_names.erase(found);
    return true;
}

bool CKVRRunningWebUpdates::IsRunning(const std::string& name) const
{
    const std::lock_guard lock(m_mutex);
    return std::any_of(m_names.begin(), m_names.end(), SameName(name));
}

int CKVRRunningWebUpdates::GetCount() const
{
    const std::lock_guard lock(m_mutex);
    return static_cast<int>(m_names.size());
}

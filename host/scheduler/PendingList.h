#pragma once

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

/// One batch list of the scheduler: the due events of one kind to post, in the order they were
/// found, each name at most once. Names are compared exactly (case-sensitive bytes). The list owns
/// no event: it keeps each event's address with a copy of its name, so that the receiver of the
/// posted request can check that the event still exists under that name.
template <typename Event>
class CKVRPendingList
{
public:
    struct Entry
    {
        Event* event;
        std::string name;
    };

    /// Appends the event unless an event of the same name is in the list already; returns whether
    /// it was appended.
    bool AddPendingByName(Event* event, std::string name)
    {
        if (!m_names.insert(name).second)
            return false;
        m_entries.push_back({event, std::move(name)});
        return true;
    }

    const std::vector<Entry>& GetEntries() const { return m_entries; }

    void Clear()
    {
        m_entries.clear();
        m_names.clear();
    }

private:
    std::vector<Entry> m_entries;
    // The names of m_entries, so that a catch-up over thousands of due events stays linear.
    std::unordered_set<std::string> m_names;
};

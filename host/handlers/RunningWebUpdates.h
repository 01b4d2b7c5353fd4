#pragma once

#include <mutex>
#include <string>
#include <vector>

/// The names of the web updates whose worker is executing, compared without regard to case: a
/// web update runs at most once at a time. Changed under a mutex of its own.
class CKVRRunningWebUpdates
{
public:
    /// Adds name; false, changing nothing, when it is running already.
    bool Add(const std::string& name);
    /// Removes name; false when it was not running.
    bool Remove(const std::string& name);
    bool IsRunning(const std::string& name) const;
    int GetCount() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_names;
};

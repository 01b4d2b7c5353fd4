#pragma once

#include "events/KVRTime.h"

#include <string>
#include <utility>

/// The common part of the three scheduled events: a program to start, a reminder to show or a web
/// page to watch. The name is the event's identity within its kind, compared without regard to case.
class CKVREvent
{
public:
    CKVREvent() = default;
    virtual ~CKVREvent() = default;
    CKVREvent(const CKVREvent&) = default;
    CKVREvent& operator=(const CKVREvent&) = default;
    CKVREvent(CKVREvent&&) = default;
    CKVREvent& operator=(CKVREvent&&) = default;

    bool operator==(const CKVREvent&) const = default;

    /// Inactive events are kept but never fire.
    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    std::string GetCategory() const { return m_category; }
    void SetCategory(std::string category) { m_category = std::move(category); }
    std::string GetName() const { return m_name; }
    /// The name without a copy.
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    /// One line: line breaks are held as the two characters backslash and "n".
    std::string GetDescription() const { return m_description; }
    void SetDescription(std::string description) { m_description = std::move(description); }
    CKVRTime GetRunTime() const { return m_runTime; }
    void SetRunTime(const CKVRTime& runTime) { m_runTime = runTime; }
    /// The run time without a copy, for the scheduler's per-minute checks.
    const CKVRTime& RunTime() const { return m_runTime; }

private:
    bool m_active = true;
    std::string m_category;
    std::string m_name;
    std::string m_description;
    CKVRTime m_runTime;
};

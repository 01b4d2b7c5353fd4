#pragma once

#include "events/KVREvent.h"

#include <string>

/// A program started at its run times.
class CKVREventProgram : public CKVREvent
{
public:
    bool operator==(const CKVREventProgram&) const = default;

    std::string GetProgramPath() const { return m_programPath; }
    /// Stores the path without leading and trailing white space.
    void SetProgramPath(const std::string& programPath);
    std::string GetProgramArguments() const { return m_programArguments; }
    /// Stores the arguments without leading and trailing white space.
    void SetProgramArguments(const std::string& programArguments);

private:
    std::string m_programPath;
    std::string m_programArguments;
};

/*
 * Stores program paths and arguments with leading and trailing white space removed, through one
 * local helper.
 */
#include "events/KVREventProgram.h"

namespace {

std::string Trimmed(const std::string& text)
{
    constexpr const char* whiteSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(whiteSpace);
    // An empty or all-blank string returns empty here; without this check, substr would be given
    // npos and throw.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}

} // namespace

void CKVREventProgram::SetProgramPath(const std::string& programPath)
{
    m_programPath = Trimmed(programPath);
}

void CKVREventProgram::SetProgramArguments(const std::string& programArguments)
{
    m_programArguments = Trimmed(programArguments);
}

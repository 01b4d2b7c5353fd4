/*
 * Reports how the running process was started: its command line as one text and the absolute path
 * of its executable. On Windows both come from system calls, and elsewhere from /proc/self.
 */
#include "platform/ProcessInfo.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#ifdef _WIN32
#include <windows.h>
#endif

namespace kvr {

std::string ProcessCommandLine()
{
#ifdef _WIN32
    return GetCommandLineA();
#else
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string commandLine;
    std::size_t start = 0;
    // Each argument in the raw data ends with a NUL byte; a last argument without one runs to the
    // end of the data.
    while (start < raw.size()) {
        std::size_t end = raw.find('\0', start);
        if (end == std::string::npos)
            end = raw.size();
        const std::string argument = raw.substr(start, end - start);
        if (!commandLine.empty())
            commandLine += ' ';
        if (argument.find(' ') != std::string::npos)
            commandLine += '"' + argument + '"';
        else
            commandLine += argument;
        start = end + 1;
    }
    return commandLine;
#endif
}

std::string ExecutablePath()
{
#ifdef _WIN32
    char buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    return std::string(buffer, length);
#else
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    // A link that cannot be read gives an empty text.
    return error ? std::string() : path.string();
#endif
}

} // namespace kvr

#include "settings/DirectoryCatalog.h"

#include "platform/ProcessInfo.h"
#include "platform/TextNoCase.h"

#include <cctype>
#include <filesystem>
#include <mutex>

namespace {

std::mutex rootMutex;
std::string root;

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// The first position where name stands as a whole path component: after the start, a quote or a
// separator, and before the end, a quote or white space. A plain substring search would stop at a
// directory that merely begins with the program's name ("/opt/kelvora-1.0/Kelvora").
std::size_t FindProgramName(const std::string& commandLine, const std::string& name)
{
    for (std::size_t position = commandLine.find(name); position != std::string::npos;
         position = commandLine.find(name, position + 1)) {
        const bool startsComponent =
            position == 0 || commandLine[position - 1] == '"' || IsSeparator(commandLine[position - 1]);
        const std::size_t end = position + name.size();
        const bool endsComponent = end == commandLine.size() || commandLine[end] == '"' ||
                                   std::isspace(static_cast<unsigned char>(commandLine[end]));
        if (startsComponent && endsComponent)
            return position;
    }
    return std::string::npos;
}

std::string Subdirectory(const char* name)
{
    return KVRDC_GetDirRoot() + KVR_PATH_SEPARATOR + name;
}

} // namespace

bool KVRDC_SetDirRoot(const std::string& programFileName)
{
    return KVRDC_SetDirRootFromCommandLine(kvr::ProcessCommandLine(), programFileName);
}

bool KVRDC_SetDirRootFromCommandLine(const std::string& commandLine, const std::string& programFileName)
{
    if (programFileName.empty())
        return false;
    const std::size_t position =
        FindProgramName(kvr::LowerCase(commandLine), kvr::LowerCase(programFileName));
    if (position == std::string::npos)
        return false;

    std::string directory = commandLine.substr(0, position);
    if (!directory.empty() && directory.front() == '"')
        directory.erase(0, 1);
    while (directory.size() > 1 && IsSeparator(directory.back()))
        directory.pop_back();

    std::filesystem::path path;
    if (directory.empty())
        path = std::filesystem::path(kvr::ExecutablePath()).parent_path();
    else
        path = std::filesystem::absolute(directory);
    if (path.empty())
        return false;

    const std::lock_guard lock(rootMutex);
    root = path.lexically_normal().string();
    while (root.size() > 1 && IsSeparator(root.back()))
        root.pop_back();
    return true;
}

std::string KVRDC_GetDirRoot()
{
    const std::lock_guard lock(rootMutex);
    return root;
}

std::string KVRDC_GetDirCategory()
{
    return Subdirectory("Categories");
}
std::string KVRDC_GetDirMedia()
{
    return Subdirectory("Media");
}
std::string KVRDC_GetDirWebFrameData()
{
    return Subdirectory("WebFrameData");
}
std::string KVRDC_GetDirWebUpdateDownload()
{
    return Subdirectory("WebUpdateDownload");
}
std::string KVRDC_GetDirDunmere()
{
    return Subdirectory("Dunmere");
}
std::string KVRDC_GetDirScrapfell()
{
    return Subdirectory("Scrapfell");
}
std::string KVRDC_GetDirStartholm()
{
    return Subdirectory("Startholm");
}
std::string KVRDC_GetDirNudgeway()
{
    return Subdirectory("Nudgeway");
}
std::string KVRDC_GetDirTasklow()
{
    return Subdirectory("Tasklow");
}
std::string KVRDC_GetDirGaugeford()
{
    return Subdirectory("Gaugeford");
}
std::string KVRDC_GetDirWatchcombe()
{
    return Subdirectory("Watchcombe");
}

/*
 * Keeps the program directory and the data root behind one mutex and builds each data directory's
 * path from the root and a fixed name. KVRDC_SetDirRootFromCommandLine finds the program file name
 * in the command line and takes the text before it as the directory. It then resolves a link or a
 * relative path and sets both values. KVRDC_SetDirDataRoot later moves only the root, and every
 * getter reads the root under the lock each time it is called.
 */
#include "settings/DirectoryCatalog.h"

#include "platform/ProcessInfo.h"
#include "platform/TextNoCase.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <mutex>

namespace {

// The enumerators index dataDirNames, so the two must list the directories in the same order;
// DataDirCount sizes the array.
enum DataDir : std::size_t
{
    CategoryDir,
    MediaDir,
    WebFrameDataDir,
    WebUpdateDownloadDir,
    DunmereDir,
    ScrapfellDir,
    StartholmDir,
    NudgewayDir,
    TasklowDir,
    GaugefordDir,
    WatchcombeDir,
    DataDirCount,
};

constexpr std::array<const char*, DataDirCount> dataDirNames{
    "Categories", "Media",    "WebFrameData", "WebUpdateDownload", "Dunmere",    "Scrapfell",
    "Startholm",  "Nudgeway", "Tasklow",      "Gaugeford",         "Watchcombe",
};

// Guards programDirectory and root, which stay empty until a root is set.
std::mutex rootMutex;
std::string programDirectory;
std::string root;

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

std::string WithoutTrailingSeparators(std::string path)
{
    // Stops at one character, so a root of "/" stays "/" instead of becoming empty.
    while (path.size() > 1 && IsSeparator(path.back()))
        path.pop_back();
    return path;
}

// The first position where name stands as a whole path component: after the start, a quote or a
// separator, and before the end, a quote or white space. A plain substring search would stop at a
// directory that merely begins with the program's name ("/opt/kelvora-1.0/Kelvora").
std::size_t FindProgramName(const std::string& commandLine, const std::string& name)
{
    // Each search starts one past the previous hit, so a later occurrence is still tried after an
    // earlier one fails the component test.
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

std::string Subdirectory(DataDir directory)
{
    return KVRDC_GetDirRoot() + KVR_PATH_SEPARATOR + dataDirNames[directory];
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
    // Only the search is done on lowered copies; lowering keeps every byte in place, so position
    // also indexes the original commandLine, and the root keeps its case.
    const std::size_t position =
        FindProgramName(kvr::LowerCase(commandLine), kvr::LowerCase(programFileName));
    if (position == std::string::npos)
        return false;

    // For "\"C:\\Apps\\Kelvora.exe\" /start" with "Kelvora.exe", this is "\"C:\\Apps\\"; dropping
    // the quote and trailing separators leaves "C:\\Apps".
    std::string directory = commandLine.substr(0, position);
    if (!directory.empty() && directory.front() == '"')
        directory.erase(0, 1);
    directory = WithoutTrailingSeparators(directory);

    std::filesystem::path path;
    if (directory.empty()) {
        path = std::filesystem::path(kvr::ExecutablePath()).parent_path();
    } else {
        path = std::filesystem::absolute(directory);
        // Started through a link (a command in /usr/bin or ~/bin): the program directory is the
        // one the link leads to, where the libraries and the data tree are.
        const std::filesystem::path program = path / commandLine.substr(position, programFileName.size());
        std::error_code error;
        // If is_symlink or canonical reports an error, path stays the directory the command line
        // named.
        if (std::filesystem::is_symlink(program, error)) {
            const std::filesystem::path target = std::filesystem::canonical(program, error);
            if (!error)
                path = target.parent_path();
        }
    }
    if (path.empty())
        return false;

    // The lock is taken only for the writes, so the filesystem calls above run without it, and
    // both values change together.
    const std::lock_guard lock(rootMutex);
    programDirectory = WithoutTrailingSeparators(path.lexically_normal().string());
    root = programDirectory;
    return true;
}

// The program directory is untouched; a later KVRDC_SetDirRoot sets the root back to the program
// directory.
void KVRDC_SetDirDataRoot(const std::string& directory)
{
    const std::string absolute =
        WithoutTrailingSeparators(std::filesystem::absolute(directory).lexically_normal().string());
    const std::lock_guard lock(rootMutex);
    root = absolute;
}

std::string KVRDC_GetDirRoot()
{
    const std::lock_guard lock(rootMutex);
    return root;
}

std::string KVRDC_GetDirProgram()
{
    const std::lock_guard lock(rootMutex);
    return programDirectory;
}

// The span views the static array, so it stays valid for the life of the program.
std::span<const char* const> KVRDC_GetDataDirNames()
{
    return dataDirNames;
}

std::string KVRDC_GetDirCategory()
{
    return Subdirectory(CategoryDir);
}
std::string KVRDC_GetDirMedia()
{
    return Subdirectory(MediaDir);
}
std::string KVRDC_GetDirWebFrameData()
{
    return Subdirectory(WebFrameDataDir);
}
std::string KVRDC_GetDirWebUpdateDownload()
{
    return Subdirectory(WebUpdateDownloadDir);
}
std::string KVRDC_GetDirDunmere()
{
    return Subdirectory(DunmereDir);
}
std::string KVRDC_GetDirScrapfell()
{
    return Subdirectory(ScrapfellDir);
}
std::string KVRDC_GetDirStartholm()
{
    return Subdirectory(StartholmDir);
}
std::string KVRDC_GetDirNudgeway()
{
    return Subdirectory(NudgewayDir);
}
std::string KVRDC_GetDirTasklow()
{
    return Subdirectory(TasklowDir);
}
std::string KVRDC_GetDirGaugeford()
{
    return Subdirectory(GaugefordDir);
}
std::string KVRDC_GetDirWatchcombe()
{
    return Subdirectory(WatchcombeDir);
}

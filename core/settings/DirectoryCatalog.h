#pragma once

#include <span>
#include <string>

// The directory catalog: every data directory of the suite is the data root followed by a fixed
// subdirectory. The data root is the program's directory, unless the start-up moves it to the
// user's own data directory (UserDataRoot.h); the program directory keeps the libraries and the
// help. The catalog only composes paths; it neither checks nor creates directories. Until a root
// is set every getter returns the subdirectory part alone.

/// The platform's path separator, used wherever a path is joined.
inline constexpr char KVR_PATH_SEPARATOR =
#ifdef _WIN32
    '\\';
#else
    '/';
#endif

/// Sets the program directory and the data root from the process command line: the text before the program
/// file name (programFileName, for example "Kelvora"), without a leading quote and trailing separators.
/// Returns false, leaving the root unchanged, when the command line does not hold the name.
bool KVRDC_SetDirRoot(const std::string& programFileName);

/// The same on a given command line (the process's own in KVRDC_SetDirRoot). The file name is
/// found without regard to case, as a whole path component; the letter case of the root is kept.
/// A command line without a directory (a program started through PATH) gives the directory of the
/// running executable; a relative directory is made absolute against the current directory; a
/// program file that is a link gives the directory of the file it leads to.
bool KVRDC_SetDirRootFromCommandLine(const std::string& commandLine, const std::string& programFileName);

/// Moves the data root to directory (made absolute); the program directory stays.
void KVRDC_SetDirDataRoot(const std::string& directory);

/// The data root.
std::string KVRDC_GetDirRoot();
/// The program directory: the executable, its libraries, the plug-ins, the help and the data tree
/// shipped with the program.
std::string KVRDC_GetDirProgram();
/// The names of the data directories under the root, in the order of the getters below.
std::span<const char* const> KVRDC_GetDataDirNames();

std::string KVRDC_GetDirCategory();
std::string KVRDC_GetDirMedia();
std::string KVRDC_GetDirWebFrameData();
std::string KVRDC_GetDirWebUpdateDownload();
std::string KVRDC_GetDirDunmere();
std::string KVRDC_GetDirScrapfell();
std::string KVRDC_GetDirStartholm();
std::string KVRDC_GetDirNudgeway();
std::string KVRDC_GetDirTasklow();
std::string KVRDC_GetDirGaugeford();
std::string KVRDC_GetDirWatchcombe();

#pragma once

#include <string>

// The directory catalog: every data directory of the suite is the root (the program's directory)
// followed by a fixed subdirectory. The catalog only composes paths; it neither checks nor creates
// directories. Until a root is set every getter returns the subdirectory part alone.

/// The platform's path separator, used wherever a path is joined.
inline constexpr char KVR_PATH_SEPARATOR =
#ifdef _WIN32
    '\\';
#else
    '/';
#endif

/// Sets the root from the process command line: the text before the program file name
/// (programFileName, for example "Kelvora"), without a leading quote and trailing separators.
/// Returns false, leaving the root unchanged, when the command line does not hold the name.
bool KVRDC_SetDirRoot(const std::string& programFileName);

/// The same on a given command line (the process's own in KVRDC_SetDirRoot). The file name is
/// found without regard to case, as a whole path component; the letter case of the root is kept.
/// A command line without a directory (a program started through PATH) gives the directory of the
/// running executable; a relative directory is made absolute against the current directory.
bool KVRDC_SetDirRootFromCommandLine(const std::string& commandLine, const std::string& programFileName);

std::string KVRDC_GetDirRoot();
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

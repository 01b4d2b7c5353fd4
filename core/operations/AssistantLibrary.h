#pragma once

#include <string>

/// The path of an assistant library of the program directory, by its base name ("Dunmere" is
/// "libDunmere.so" on Linux, "Dunmere.dll" on Windows). The file name is given in full: the
/// assistant's data directory of the same base name stands beside the library, and a bare base
/// name would find that directory first.
std::string KVR_GetAssistantLibraryPath(const std::string& baseName);

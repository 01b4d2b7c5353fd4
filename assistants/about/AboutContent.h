#pragma once

#include <string>
#include <vector>

/// A library the program is built on, with the version it runs with.
struct KVR_ABOUT_LIBRARY
{
    std::string name;
    std::string version;
    std::string purpose;
};

namespace kvr {

/// "Kelvora".
std::string AboutProgramName();
/// The program's version as "1.0.0".
std::string AboutProgramVersion();
/// The licence under which the program is given, as plain text of several lines.
std::string AboutLicence();
/// The libraries the program runs on, with the versions loaded in this process (not those it was
/// built against), in the order they are shown.
std::vector<KVR_ABOUT_LIBRARY> AboutLibraries();

} // namespace kvr

#pragma once

#include <string>

/// What the running process knows about how it was started.
namespace kvr {

/// The command line as one text: the program path first, then the arguments, separated by blanks;
/// an argument holding a blank is enclosed in double quotes. On Windows the system's own text.
std::string ProcessCommandLine();

/// The absolute path of the running executable, or an empty text when the system cannot tell.
std::string ExecutablePath();

} // namespace kvr

#pragma once

#include <string>

namespace kvr {

/// text without its carriage returns and line feeds: every value an editor stores in an event
/// file stays on the one line of its record.
std::string WithoutLineBreaks(std::string text);

} // namespace kvr

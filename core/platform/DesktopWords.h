#pragma once

#include <string>
#include <string_view>

namespace kvr {

/// The system's texts name Windows things: "when Windows starts", "the Windows Start menu", the
/// registry, ".exe" files. On Linux the desktop calls them otherwise, and this gives text with the
/// desktop's words ("when you log in", "the applications menu", "settings", "program"); elsewhere
/// it gives text unchanged. Every window and message that shows such a text passes it through
/// here; texts without them come back as they are.
std::string DesktopWords(std::string_view text);

} // namespace kvr

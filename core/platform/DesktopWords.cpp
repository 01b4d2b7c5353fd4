/*
 * Rewrites Windows wording into Linux desktop wording by applying a fixed table of phrase
 * replacements, one entry after another in table order, each to the result of the ones before; on
 * other platforms the text is returned as given.
 */
#include "platform/DesktopWords.h"

namespace kvr {

#ifdef __linux__

namespace {

struct Replacement
{
    std::string_view windows;
    std::string_view desktop;
};

// Longer phrases stand before the shorter ones they contain.
constexpr Replacement replacements[] = {
    {"when Windows starts ( or you log in your account )", "when you log in"},
    {"when Windows starts", "when you log in"},
    {"the Windows Start menu", "the applications menu"},
    {"Windows Start menu", "applications menu"},
    {"standard windows clipboard", "standard clipboard"},
    {"executable ( program file with the extension .exe )", "executable ( a program file or a script )"},
    {"The .exe file is invalid (non-Win32\xC2\xAE .exe or error in .exe image).",
     "The program file is invalid (not a program for this system, or a damaged one)."},
    {"dynamic-link library", "shared library"},
    {"All Files (*.*)|*.*|", "All Files (*)|*|"},
    {"registry", "settings"},
};

} // namespace

std::string DesktopWords(std::string_view text)
{
    std::string result(text);
    for (const Replacement& replacement : replacements) {
        // Each search resumes just past the inserted desktop phrase, so the replacement text
        // itself is never searched again. For example, after "registry" becomes "settings", the
        // next search starts right after "settings".
        for (std::size_t position = result.find(replacement.windows); position != std::string::npos;
             position = result.find(replacement.windows, position + replacement.desktop.size()))
            result.replace(position, replacement.windows.size(), replacement.desktop);
    }
    return result;
}

#else

std::string DesktopWords(std::string_view text)
{
    return std::string(text);
}

#endif

} // namespace kvr

/*
 * Starts a program event through kvr::ShellOpen and turns a failed start into a user message.
 * KVR_ExecuteProgram refuses an empty path, plays the start sound, and opens the path with its
 * arguments. For a result of 32 or less it looks up StartErrorText; results without a text are
 * dropped silently.
 */
#include "operations/ExecuteProgram.h"

#include "MessageDialog.h"
#include "events/KVREventProgram.h"
#include "operations/ShellOpen.h"
#include "operations/SoundPlayer.h"
#include "platform/DesktopWords.h"
#include "settings/Settings.h"

#include <string>

namespace {

// The user's explanation of a failed start, by shell result; null for results not explained.
const char* StartErrorText(int result)
{
    // Only the results listed here get a message; any other result of 32 or less returns null and
    // shows nothing.
    switch (result) {
    case 0:
        return "The operating system is out of memory or resources.";
    case 2:
        return "The specified file was not found.";
    case 3:
        return "The specified path was not found.";
    case 5:
        return "The operating system denied access to the specified file.";
    case 8:
        return "There was not enough memory to complete the operation.";
    case 11:
        return "The .exe file is invalid (non-Win32® .exe or error in .exe image).";
    case 26:
        return "A sharing violation occurred.";
    case 27:
        return "The file name association is incomplete or invalid.";
    case 28:
        return "The DDE transaction could not be completed because the request timed out.";
    case 29:
        return "The DDE transaction failed.";
    case 30:
        return "The DDE transaction could not be completed because other DDE transactions were being "
               "processed.";
    case 31:
        return "There is no application associated with the given file name extension.";
    case 32:
        return "The specified dynamic-link library was not found.";
    default:
        return nullptr;
    }
}

} // namespace

void KVR_ExecuteProgram(const CKVREventProgram* program, QWidget* parent)
{
    if (program == nullptr)
        return;
    // The event's setters keep path and arguments free of leading and trailing white space.
    const std::string path = program->GetProgramPath();
    if (path.empty()) {
        Trellis_MessageDialog("The path is empty.  Not program will be executed.", "Kelvora Error",
                              TRELLIS_MB_ICONSTOP, parent);
        return;
    }

    // The sound plays before the start is tried, so it also plays when the start fails.
    kvr::PlaySoundSetting(KVR_GetRegStartholmSoundFileName());
    const int result = kvr::ShellOpen(path, program->GetProgramArguments());
    // Results above 32 mean success: 33 returns silently, while 2 goes on to show the
    // file-not-found text.
    if (result > 32)
        return;
    if (const char* error = StartErrorText(result)) {
        // The explanation passes through kvr::DesktopWords before it is shown, and the event's
        // name is quoted in the message.
        Trellis_MessageDialog(
            "The Program \"" + program->GetName() +
                "\" returned an error during the execution\n\nError: " + kvr::DesktopWords(error),
            "Kelvora Error", TRELLIS_MB_ICONSTOP, parent);
    }
}

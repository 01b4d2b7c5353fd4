/*
 * Checks that kvr::DesktopWords turns texts naming Windows things into a Linux desktop's wording,
 * comparing whole outputs for a table of known texts, and that any other text comes back
 * unchanged.
 */
#include "platform/DesktopWords.h"

#include <gtest/gtest.h>

namespace {

// Each text of the system that names a Windows thing, as a Linux desktop shows it.
TEST(DesktopWordsTest, WindowsThingsAreCalledWhatTheDesktopCallsThem)
{
    // Each pair is an input text and its exact expected output. The file-filter pair shows "*.*"
    // becoming "*" while "*.txt" is kept. The last pair shows that every occurrence is replaced,
    // not only the first.
    const std::pair<const char*, const char*> cases[] = {
        {"Start Kelvora when Windows starts ( or you log in your account ).  Recommended  if you want to "
         "have the a "
         "faster access to all functionnalities.  Otherwise, you can start Kelvora later from the Windows "
         "Start "
         "menu.",
         "Start Kelvora when you log in.  Recommended  if you want to have the a faster access to all "
         "functionnalities.  Otherwise, you can start Kelvora later from the applications menu."},
        {"This assistant is an extension to the standard windows clipboard.  If you do a lot of cut & paste",
         "This assistant is an extension to the standard clipboard.  If you do a lot of cut & paste"},
        {"Path of the program to execute.  This can be an\nexecutable ( program file with the extension .exe "
         ")\nor "
         "any other files associated with a program.",
         "Path of the program to execute.  This can be an\nexecutable ( a program file or a script )\nor any "
         "other "
         "files associated with a program."},
        {"The .exe file is invalid (non-Win32\xC2\xAE .exe or error in .exe image).",
         "The program file is invalid (not a program for this system, or a damaged one)."},
        {"The specified dynamic-link library was not found.", "The specified shared library was not found."},
        {"Text (*.txt)|*.txt|All Files (*.*)|*.*||", "Text (*.txt)|*.txt|All Files (*)|*||"},
        {"Kelvora keeps it in the registry.", "Kelvora keeps it in the settings."},
        {"when Windows starts, and when Windows starts", "when you log in, and when you log in"},
    };
    // The whole returned text is compared, so a change anywhere else in a sentence also fails.
    for (const auto& [windows, desktop] : cases)
        EXPECT_EQ(kvr::DesktopWords(windows), desktop);
}

TEST(DesktopWordsTest, EveryOtherTextStaysAsItIs)
{
    // The bare word "Windows", a phrase with "Main Window", and a name ending in ".exe" all stay
    // as they are, so only the listed phrases are rewritten and the single words are not; the
    // empty string covers the empty edge.
    for (const char* text :
         {"", "Reminder Assistant", "The Program Launcher database could not not be open or created.",
          "Windows", "Show the Main Window once a week", "program.exe"})
        EXPECT_EQ(kvr::DesktopWords(text), text);
}

} // namespace

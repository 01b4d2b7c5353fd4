#include "settings/DirectoryCatalog.h"
#include "settings/HtmlHelp.h"
#include "support/TestSupport.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The data tree as shipped, in the source tree.
fs::path ShippedData()
{
    const char* source = std::getenv("KVR_SOURCE_DIR");
    return fs::path(source != nullptr ? source : ".") / "resources" / "data";
}

// The program directory of this build, with the data tree a build lays out beside the program.
fs::path BuiltProgramDirectory()
{
    return KVR_PROGRAM_DIR;
}

// Makes directory the data root, as if the program were started from it.
void UseDataRoot(const fs::path& directory)
{
    ASSERT_TRUE(KVRDC_SetDirRootFromCommandLine('"' + (directory / "Kelvora").string() + '"', "Kelvora"));
}

std::uint32_t LittleEndian(const std::string& bytes, std::size_t position, std::size_t width)
{
    std::uint32_t value = 0;
    for (std::size_t i = width; i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(position + i));
    return value;
}

// The topics are the ones the windows ask for (their dialog numbers). Each opens a page of its
// own, not the start page; the windows of one assistant share its page.
TEST(HtmlHelpTest, EveryWindowWithHelpHasItsOwnShippedPage)
{
    UseDataRoot(BuiltProgramDirectory());
    const std::string startPage = (BuiltProgramDirectory() / "Help" / "index.html").string();
    for (const unsigned int topic :
         {KVR_HELPTOPIC_MAINWINDOW, KVR_HELPTOPIC_REMINDERNOTICES, KVR_HELPTOPIC_WEBUPDATENOTICES,
          KVR_HELPTOPIC_PREFERENCES, KVR_HELPTOPIC_CALENDAR, KVR_HELPTOPIC_CALENDAREXPORT,
          KVR_HELPTOPIC_CLIPBOARD, KVR_HELPTOPIC_FILEGRABBER, KVR_HELPTOPIC_PROGRAMLAUNCHER,
          KVR_HELPTOPIC_PROGRAMEDIT, KVR_HELPTOPIC_REMINDER, KVR_HELPTOPIC_REMINDEREDIT,
          KVR_HELPTOPIC_TODOLIST, KVR_HELPTOPIC_UNITCONVERTER, KVR_HELPTOPIC_WEBUPDATE,
          KVR_HELPTOPIC_WEBUPDATEEDIT}) {
        const std::string page = KVR_GetHtmlHelpPath(topic);
        EXPECT_NE(page, startPage) << topic;
        EXPECT_TRUE(fs::is_regular_file(page)) << topic;
    }
    const std::pair<KVR_HELPTOPIC, KVR_HELPTOPIC> sharedPages[] = {
        {KVR_HELPTOPIC_REMINDERNOTICES, KVR_HELPTOPIC_WEBUPDATENOTICES},
        {KVR_HELPTOPIC_CALENDAR, KVR_HELPTOPIC_CALENDAREXPORT},
        {KVR_HELPTOPIC_PROGRAMLAUNCHER, KVR_HELPTOPIC_PROGRAMEDIT},
        {KVR_HELPTOPIC_REMINDER, KVR_HELPTOPIC_REMINDEREDIT},
        {KVR_HELPTOPIC_WEBUPDATE, KVR_HELPTOPIC_WEBUPDATEEDIT},
    };
    for (const auto& [list, editor] : sharedPages)
        EXPECT_EQ(KVR_GetHtmlHelpPath(list), KVR_GetHtmlHelpPath(editor)) << list;
    EXPECT_EQ(KVR_GetHtmlHelpPath(KVR_HELPTOPIC_MAINWINDOW),
              (BuiltProgramDirectory() / "Help" / "main-window.html").string());
    EXPECT_EQ(KVR_GetHtmlHelpPath(KVR_HELPTOPIC_START), startPage);
    EXPECT_EQ(KVR_GetHtmlHelpPath(9999), startPage);
}

// Help ships with the program: a data root of the user's own does not move it.
TEST(HtmlHelpTest, PagesAreReadFromTheProgramDirectory)
{
    UseDataRoot(ShippedData());
    const kvr::test::TemporaryDirectory userData;
    KVRDC_SetDirDataRoot(userData.path().string());
    EXPECT_EQ(KVR_GetHtmlHelpPath(KVR_HELPTOPIC_MAINWINDOW),
              (ShippedData() / "Help" / "main-window.html").string());
}

TEST(HtmlHelpTest, MissingPagesFallBackToTheStartPageThenToNothing)
{
    const kvr::test::TemporaryDirectory program;
    UseDataRoot(program.path());
    EXPECT_EQ(KVR_GetHtmlHelpPath(6001), "");

    fs::create_directory(program.path() / "Help");
    kvr::test::WriteFile(program.path() / "Help" / "index.html", "<html></html>");
    EXPECT_EQ(KVR_GetHtmlHelpPath(6001), (program.path() / "Help" / "index.html").string());

    fs::create_directory(program.path() / "Help" / "calendar.html"); // a directory is not a page
    EXPECT_EQ(KVR_GetHtmlHelpPath(7001), (program.path() / "Help" / "index.html").string());
}

TEST(HtmlHelpTest, ShowingHelpWithoutAGuiDoesNothing)
{
    UseDataRoot(ShippedData());
    KVR_ShowHtmlHelp(6001); // must return quietly: no desktop to open a browser on
}

// The shipped pages are read offline: every link and reference must stay inside the data tree.
TEST(DataTreeTest, PagesReferenceOnlyFilesThatShipWithThem)
{
    const std::regex reference(R"((?:href|src)\s*=\s*"([^"]*)\")");
    std::vector<fs::path> pages;
    for (const char* directory : {"WebFrameData", "Help"})
        for (const fs::directory_entry& entry : fs::directory_iterator(ShippedData() / directory))
            if (entry.path().extension() == ".html")
                pages.push_back(entry.path());
    ASSERT_GE(pages.size(), 2u);
    for (const fs::path& page : pages) {
        const std::string html = kvr::test::ReadFile(page);
        ASSERT_FALSE(html.empty()) << page;
        if (page.parent_path().filename() == "Help" && page.filename() != "index.html") {
            EXPECT_NE(html.find("href=\"index.html\""), std::string::npos)
                << page << " has no way back to the start page";
        }
        EXPECT_EQ(html.find("://"), std::string::npos) << page << " refers to another site";
        EXPECT_EQ(html.find("url("), std::string::npos) << page << " loads a resource from its style";
        for (auto match = std::sregex_iterator(html.begin(), html.end(), reference);
             match != std::sregex_iterator(); ++match)
            EXPECT_TRUE(fs::is_regular_file(page.parent_path() / (*match)[1].str()))
                << page << ": " << (*match)[1];
    }
}

TEST(DataTreeTest, DefaultNoticeSoundIsAPlayableWaveFile)
{
    const std::string wave = kvr::test::ReadFile(ShippedData() / "Media" / "UpdateNotice - Default.wav");
    ASSERT_GE(wave.size(), 44u);
    EXPECT_EQ(wave.substr(0, 4), "RIFF");
    EXPECT_EQ(LittleEndian(wave, 4, 4), wave.size() - 8);
    EXPECT_EQ(wave.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(LittleEndian(wave, 20, 2), 1u);  // PCM
    EXPECT_EQ(LittleEndian(wave, 34, 2), 16u); // bits per sample
    EXPECT_EQ(wave.substr(36, 4), "data");
    const std::uint32_t dataSize = LittleEndian(wave, 40, 4);
    EXPECT_EQ(dataSize, wave.size() - 44);
    const std::uint32_t bytesPerSecond = LittleEndian(wave, 28, 4);
    EXPECT_GT(dataSize, bytesPerSecond / 4); // long enough to be heard
    EXPECT_LT(dataSize, bytesPerSecond * 3); // short enough to be a notice
}

} // namespace

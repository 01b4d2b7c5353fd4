#include "platform/StartAtLogin.h"

#include "support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(StartAtLoginTest, TheAutostartEntryFollowsThePreference)
{
    ASSERT_TRUE(KVR_ApplyStartAtLogin(true, "/opt/kelvora/Kelvora"));
    const std::string entry = kvr::test::ReadFile(KVR_GetStartAtLoginEntryPath());
    EXPECT_NE(entry.find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_NE(entry.find("\nExec=/opt/kelvora/Kelvora /start\n"), std::string::npos);

    ASSERT_TRUE(KVR_ApplyStartAtLogin(false, "/opt/kelvora/Kelvora"));
    EXPECT_FALSE(std::filesystem::exists(KVR_GetStartAtLoginEntryPath()));
    EXPECT_TRUE(KVR_ApplyStartAtLogin(false, "/opt/kelvora/Kelvora"));
}

TEST(StartAtLoginTest, ProgramPathsAreQuotedAndEscapedForTheDesktop)
{
    EXPECT_EQ(KVR_DesktopEntryExec("/home/ann/My Apps/Kelvora", "/start"),
              "\"/home/ann/My Apps/Kelvora\" /start");
    // Inside quotes $ and \ are escaped; then every backslash and % of the value is doubled.
    EXPECT_EQ(KVR_DesktopEntryExec("/home/$USER/50%/Kel\\vora", "/start"),
              "\"/home/\\\\$USER/50%%/Kel\\\\\\\\vora\" /start");
    // A line break or tab in the path is written as its escape, so the entry stays one line.
    EXPECT_EQ(KVR_DesktopEntryExec("/home/ann/two\nlines\tand tab/Kelvora", "/start"),
              "\"/home/ann/two\\nlines\\tand tab/Kelvora\" /start");
}

} // namespace

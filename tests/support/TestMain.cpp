// The main function of every test executable. Before anything else runs it points the home,
// configuration, data, cache and runtime directories at a fresh temporary directory, so that
// settings written by a test never reach the real user's files, whatever started the test, and
// it forgets the user's D-Bus session bus, so that no test announces anything on the user's desktop
// (tests that need a bus start one of their own).

#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const kvr::test::TemporaryDirectory home;
    const auto setDirectory = [&home](const char* variable, const char* name) {
        const std::filesystem::path path = home.path() / name;
        std::filesystem::create_directories(path);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        setenv(variable, path.c_str(), 1);
    };
    setDirectory("HOME", "home");
    setDirectory("XDG_CONFIG_HOME", "config");
    setDirectory("XDG_DATA_HOME", "data");
    setDirectory("XDG_CACHE_HOME", "cache");
    setDirectory("XDG_RUNTIME_DIR", "runtime");
    unsetenv("DBUS_SESSION_BUS_ADDRESS");

    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

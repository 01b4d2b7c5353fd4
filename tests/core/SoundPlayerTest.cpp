/*
 * Checks how a sound setting becomes the file that is played, and that playing a missing or
 * malformed file is silent. The parameterised test swaps the real player for a recorder, plays one
 * setting and compares the recorded files with the expected list. An absolute path is played as
 * given, a bare name is joined to the media directory, and the no-sound setting plays nothing. The
 * second test only needs both calls to return while a QCoreApplication exists.
 */
#include "operations/SoundPlayer.h"

#include "settings/DirectoryCatalog.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// When plays is false nothing may be recorded, and expectedInMedia is then not read.
struct SoundCase
{
    std::string setting;
    std::string expectedInMedia; // the file in the media directory, or "" for the setting itself
    bool plays;
};

class SoundSettingTest : public testing::TestWithParam<SoundCase>
{};

TEST_P(SoundSettingTest, PlaysTheFileTheSettingNames)
{
    const kvr::test::ScopedDataRoot root;
    std::vector<std::string> played;
    // The recorder captures the local vector, so it is cleared with an empty function right after
    // the call and is never called once the vector is gone.
    kvr::SetSoundPlayerForTesting([&played](const std::string& file) { played.push_back(file); });
    kvr::PlaySoundSetting(GetParam().setting);
    kvr::SetSoundPlayerForTesting({});

    std::vector<std::string> expected;
    // "ding.wav" expects the media directory, the separator and "ding.wav";
    // "/usr/share/sounds/ding.wav" expects itself.
    if (GetParam().plays)
        expected.push_back(GetParam().expectedInMedia.empty()
                               ? GetParam().setting
                               : KVRDC_GetDirMedia() + KVR_PATH_SEPARATOR + GetParam().expectedInMedia);
    EXPECT_EQ(played, expected);
}

INSTANTIATE_TEST_SUITE_P(Settings, SoundSettingTest,
                         testing::Values(SoundCase{"/usr/share/sounds/ding.wav", "", true},
                                         SoundCase{"ding.wav", "ding.wav", true},
                                         SoundCase{"[ No Sound ]", "", false},
                                         // A drive letter is no absolute path on this system.
                                         SoundCase{"C:\\Sounds\\ding.wav", "C:\\Sounds\\ding.wav", true}));

TEST(SoundPlayerTest, MissingFilesAndCutOffSoundsAreSilent)
{
    const kvr::test::TemporaryDirectory directory;
    int argc = 1;
    char name[] = "SoundPlayerTest";
    char* argv[] = {name, nullptr};
    // Nothing is checked afterwards: the test passes when neither call crashes or throws and
    // pending events are processed.
    const QCoreApplication application(argc, argv);

    kvr::PlaySoundFile(directory.file("missing.wav"));
    kvr::test::WriteFile(directory.path() / "noise.wav", "not a sound");
    kvr::PlaySoundFile(directory.file("noise.wav"));
    QCoreApplication::processEvents();
}

} // namespace

/*
 * Holds the table of the three sound settings, builds what a sound list offers, and turns a picked
 * file into a setting.
 */
#include "SoundPreferences.h"

#include "MessageDialog.h"
#include "operations/DataLists.h"
#include "operations/SoundPlayer.h"
#include "settings/DirectoryCatalog.h"
#include "settings/Settings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

const std::array<KVR_SOUNDSETTING, 3>& KVR_GetSoundSettings()
{
    static const std::array<KVR_SOUNDSETTING, 3> sounds{{
        {"Reminder notices", KVR_GetRegNudgewaySoundFileName, KVR_SetRegNudgewaySoundFileName},
        {"Web update notices", KVR_GetRegWatchcombeSoundFileName, KVR_SetRegWatchcombeSoundFileName},
        {"Program starts", KVR_GetRegStartholmSoundFileName, KVR_SetRegStartholmSoundFileName},
    }};
    return sounds;
}

std::vector<std::string> KVR_GetSoundChoices(const std::string& current)
{
    std::vector<std::string> media;
    KVR_GetSoundList(media);
    // No sound comes first, then the media sounds. A current setting that is neither, such as a
    // path elsewhere, is appended last so the list can still show it; a current setting already in
    // the list is not added twice.
    std::vector<std::string> choices{KVR_NO_SOUND};
    choices.insert(choices.end(), media.begin(), media.end());
    if (std::find(choices.begin(), choices.end(), current) == choices.end())
        choices.push_back(current);
    return choices;
}

std::optional<std::string> KVR_SoundSettingForFile(const std::string& path, QWidget* parent)
{
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(path, error);
    // A failed absolute path, a file that is not a regular file, or one that cannot be opened all
    // get the same message.
    if (error || !std::filesystem::is_regular_file(file, error) || !std::ifstream(file)) {
        Trellis_MessageDialog("The sound file \"" + path + "\" cannot be read.", "Error",
                              TRELLIS_MB_OK | TRELLIS_MB_ICONSTOP, parent);
        return std::nullopt;
    }
    const std::filesystem::path media = std::filesystem::path(KVRDC_GetDirMedia()).lexically_normal();
    // Compares normalised directories: a pick in the media directory stores just "bell.wav", while
    // one elsewhere stores its full normalised path.
    if (file.parent_path().lexically_normal() == media)
        return file.filename().string();
    return file.lexically_normal().string();
}

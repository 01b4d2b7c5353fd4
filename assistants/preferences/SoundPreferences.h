#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

class QWidget;

/// A sound the suite plays, and its setting: "[ No Sound ]", the name of a sound of the media
/// directory, or the path of a sound file elsewhere.
struct KVR_SOUNDSETTING
{
    const char* title; ///< when it plays ("Reminder notices")
    std::string (*get)();
    void (*set)(const std::string& setting);
};

/// The reminder notice, web update notice and program start sounds, in that order.
const std::array<KVR_SOUNDSETTING, 3>& KVR_GetSoundSettings();

/// What a sound list offers: no sound, the sounds of the media directory, then current when it is
/// neither (a file chosen elsewhere).
std::vector<std::string> KVR_GetSoundChoices(const std::string& current);

/// The setting for a sound file the user picked: its name when it lies in the media directory,
/// else its absolute path. None, after telling the user (message box owned by parent), when it is
/// not a readable regular file.
std::optional<std::string> KVR_SoundSettingForFile(const std::string& path, QWidget* parent);

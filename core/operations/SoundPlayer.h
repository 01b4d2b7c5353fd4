#pragma once

#include <functional>
#include <string>

/// The sound setting value that means "play nothing".
inline constexpr char KVR_NO_SOUND[] = "[ No Sound ]";

namespace kvr {

/// Plays a sound file asynchronously: returns at once, a new sound cuts off the one still
/// playing, and failures (a missing or undecodable file, no audio device) are silent. Call it on
/// the user-interface thread; without a Qt application nothing is played.
void PlaySoundFile(const std::string& path);

/// The file a sound setting names: an absolute path as it stands, any other name the file of that
/// name in the media directory; empty for KVR_NO_SOUND.
std::string SoundFileFromSetting(const std::string& setting);

/// Plays the file a sound setting names, if it names one.
void PlaySoundSetting(const std::string& setting);

/// For tests only: while set, PlaySoundFile hands each path to player instead of playing it. An
/// empty player restores real playing.
void SetSoundPlayerForTesting(std::function<void(const std::string&)> player);

} // namespace kvr

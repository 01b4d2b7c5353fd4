#pragma once

#include <string>

/// Makes the run-at-login preference take effect on the desktop: when enabled, the desktop starts
/// the program at login with the switch "/start"; when disabled, it no longer does. On Linux this
/// is the user's XDG autostart entry "kelvora.desktop"; on Windows the per-user Run key. Returns
/// false when the entry could not be written or removed.
bool KVR_ApplyStartAtLogin(bool enabled, const std::string& executablePath);

/// The path of the autostart entry (XDG desktops).
std::string KVR_GetStartAtLoginEntryPath();

/// The Exec value of a desktop entry that runs program with arguments: the program quoted and
/// escaped as desktop entries require when it holds a blank or a reserved character.
std::string KVR_DesktopEntryExec(const std::string& program, const std::string& arguments);

#pragma once

#include <ctime>
#include <string>

/// Whether the arguments of a command line hold the switch "/start", in any letter case and
/// anywhere, which marks a start at login. The program path that begins the command line (in
/// double quotes when it holds a blank) is not searched.
bool KVR_HasStartSwitch(const std::string& commandLine);

/// What the start-up does with the main window.
struct KVR_MAINWINDOWSTART
{
    bool show = true;   // show it; otherwise it starts in the tray
    bool record = true; // store the present time as the last shown day
};

/// The main window's start for a show state (0 every time, 1 once a day, 7 once a week; any other
/// value shows without recording), given the last shown day and the present time.
KVR_MAINWINDOWSTART KVR_DecideMainWindowStart(int showState, std::time_t lastShown, std::time_t now);

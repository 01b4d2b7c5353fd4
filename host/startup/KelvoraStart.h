#pragma once

#include <string>

class CKVRSingleInstance;

/// The start of the program up to the main window, in order: the directory root from the command
/// line, the single-instance lock, the first-run dialog when it is due, the run-at-login preference
/// applied to the desktop, and the "/start" switch with that preference. Each refusal tells the user what it
/// needs to (nothing for a silent login start or a cancelled first run). The settings store must be open.
/// Returns whether the main window is to run; instance then holds the lock.
bool KVR_PrepareStart(const std::string& commandLine, CKVRSingleInstance& instance);

/// Loads the first-run library, runs its dialog and frees it; true when the user accepted. A
/// missing library or export counts as not accepted, and the user is told.
bool KVR_RunFirstRunDialog();

/// The whole run of the program for main(): settings store, start, main window, shutdown.
/// Needs a QApplication.
int KVR_RunKelvora();

#pragma once

#include <string>

// Where a user's data lives. The design keeps it in the program directory, which works for a
// build started in place or an install under the home directory. A program installed under a
// system prefix cannot be written by its users: each of them then gets a data root of their own,
// laid out from the data tree shipped with the program.

/// Whether the process may create files in directory: false for a missing directory, a file, a
/// read-only mount or a directory the user has no write permission for.
bool KVR_IsDirectoryWritable(const std::string& directory);

/// Lays out the data tree in directory from the one shipped in the program directory: every data
/// directory of the catalog, and every shipped file in them that directory lacks. Nothing already
/// there is replaced, so the user's data survives and a directory removed by hand comes back. A
/// directory made here is private to the user. False when a directory or a file could not be made.
bool KVR_SeedDataTree(const std::string& directory);

/// Chooses the data root once the program directory is set (KVRDC_SetDirRoot): the program
/// directory when it is writable, otherwise userDataDirectory, seeded from the shipped tree.
/// False, with the root left on the program directory, when neither can be used.
bool KVR_SetUpDataRoot(bool programDirectoryWritable, const std::string& userDataDirectory);

/// KVR_SetUpDataRoot for this process and user: the program directory's writability as the system
/// reports it, and Kelvora's directory in the user's data directory (XDG_DATA_HOME).
bool KVR_SetUpDataRoot();

/// Kelvora's directory in the user's data directory.
std::string KVR_GetUserDataDirectory();

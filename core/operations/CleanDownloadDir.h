#pragma once

/// Removes the snapshot directories of web updates that no longer exist from the web update
/// download directory: the files directly inside each such directory, then the directory itself
/// (which stays when it holds subdirectories). A directory is kept when it is the snapshot
/// directory of a web update of the database (compared without regard to case), and nothing is
/// removed unless the web updates were loaded from their file. Links are removed, never followed,
/// so nothing outside the download directory is touched. Failures are ignored.
void KVR_CleanWebUpdateDownloadDir();

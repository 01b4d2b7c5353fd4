#pragma once

#include <string>
#include <vector>

/// Lists of the suite's data files, each sorted without regard to case. Each function empties
/// names first, fills it and returns true; a missing directory gives an empty list.

/// The category names: the ".bmp" pictures of the category directory, without their extension.
bool KVR_GetCategoryList(std::vector<std::string>& names);

/// The ".wav" file names of the media directory.
bool KVR_GetSoundList(std::vector<std::string>& names);

/// The ".txt" file names of the calendar directory (its event lists).
bool KVR_GetCalendarEventList(std::vector<std::string>& names);

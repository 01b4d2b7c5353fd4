/*
 * Fills the lists of category pictures, sounds and calendar event files from their directories,
 * each sorted with kvr::SortNoCase.
 */
#include "operations/DataLists.h"

#include "operations/FileListing.h"
#include "settings/DirectoryCatalog.h"

namespace {

bool FillSortedList(std::vector<std::string>& names, const std::string& directory,
                    const std::string& extension)
{
    names = kvr::ListFiles(directory, extension);
    kvr::SortNoCase(names);
    return true;
}

} // namespace

bool KVR_GetCategoryList(std::vector<std::string>& names)
{
    const std::string extension = ".bmp";
    names = kvr::ListFiles(KVRDC_GetDirCategory(), extension);
    // ListFiles matched ".bmp" at the end without regard to case, so cutting that many characters
    // removes exactly the extension, ".BMP" included.
    for (std::string& name : names)
        name.resize(name.size() - extension.size());
    kvr::SortNoCase(names);
    return true;
}

bool KVR_GetSoundList(std::vector<std::string>& names)
{
    return FillSortedList(names, KVRDC_GetDirMedia(), ".wav");
}

bool KVR_GetCalendarEventList(std::vector<std::string>& names)
{
    return FillSortedList(names, KVRDC_GetDirDunmere(), ".txt");
}

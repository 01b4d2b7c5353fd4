#pragma once

#include <cstdint>
#include <string>

/// The outcome of one web update execution. The values are stored and exchanged as numbers; any
/// value outside the list has the text "ERROR: Value not handled.".
enum KVR_WEBUPDATEMGR_RESULT_STATE : std::int32_t
{
    KVR_WURESULT_NOMODIFICATION = 0,      ///< nothing changed, no keyword found, or a test run succeeded
    KVR_WURESULT_CONTENTCHANGED = 1,      ///< the content differs from the snapshot
    KVR_WURESULT_MODTIMECHANGED = 2,      ///< the last-modified time differs from the snapshot
    KVR_WURESULT_SIZECHANGED = 3,         ///< the size differs from the snapshot
    KVR_WURESULT_KEYWORDSFOUND = 4,       ///< at least one keyword was found
    KVR_WURESULT_AUTOMATIC = 5,           ///< the action only opens the notices dialog
    KVR_WURESULT_UNKNOWNLOCATION = 6,     ///< the URL is of no known location type
    KVR_WURESULT_CANNOTCONNECT = 7,       ///< the document could not be opened or read
    KVR_WURESULT_NOMODTIME = 8,           ///< the last-modified time could not be obtained
    KVR_WURESULT_NOSIZE = 9,              ///< the size could not be obtained
    KVR_WURESULT_TOOLARGE = 10,           ///< the document is larger than the download limit
    KVR_WURESULT_SNAPSHOTREADFAILED = 11, ///< the snapshot could not be read
    KVR_WURESULT_SNAPSHOTSAVEFAILED = 12, ///< the snapshot could not be written
    KVR_WURESULT_OUTOFMEMORY = 13,        ///< no memory for the download
};

/// What a web update execution returns: its state and, after a keyword search that found
/// something, the message "Keywords found: " followed by the keywords.
struct KVR_WEBUPDATEMGR_RESULT
{
    KVR_WEBUPDATEMGR_RESULT_STATE state = KVR_WURESULT_NOMODIFICATION;
    std::string message;
};

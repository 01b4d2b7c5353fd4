/*
 * Turns result states into message text and sorts them into change and error states by their
 * numeric ranges.
 */
#include "webupdate/WebUpdateManager.h"

// Each of the eight error states gets a message beginning "ERROR:". Adjacent string literals are
// joined into one text.
std::string CWebUpdateManager::GetResultString(KVR_WEBUPDATEMGR_RESULT_STATE state)
{
    switch (state) {
    case KVR_WURESULT_NOMODIFICATION:
        return "No modification has been found.";
    case KVR_WURESULT_CONTENTCHANGED:
        return "The content of the document has changed since the last time this web update was executed.";
    case KVR_WURESULT_MODTIMECHANGED:
        return "The last modified time of the document has changed since the last time this web update was "
               "executed.";
    case KVR_WURESULT_SIZECHANGED:
        return "The size of the document has changed since the last time this web update was executed.";
    case KVR_WURESULT_KEYWORDSFOUND:
        return "One or more keywords have been found in the document specified by the URL.";
    case KVR_WURESULT_AUTOMATIC:
        return "The Web Update Notices dialog is automatically open.  It is up to you to click the URL to "
               "open "
               "the website.";
    case KVR_WURESULT_UNKNOWNLOCATION:
        return "ERROR: URL specified could not be opened. The server might be down at this moment, the URL "
               "does "
               "not exist or the connexion could not be established with Internet.";
    case KVR_WURESULT_CANNOTCONNECT:
        return "ERROR: Cannot connect to the specified URL.";
    case KVR_WURESULT_NOMODTIME:
        return "ERROR: The last modified time could not be obtained.  The method is probably not supported.  "
               "It "
               "is suggested that you change the Update Method to Document Content.";
    case KVR_WURESULT_NOSIZE:
        return "ERROR: The size could not be obtained.  The method is probably not supported. It is "
               "suggested "
               "that you change the Update Method to Document Content.";
    case KVR_WURESULT_TOOLARGE:
        return "ERROR: The size of the file is to large to be donwloaded.  See the help for more details.";
    case KVR_WURESULT_SNAPSHOTREADFAILED:
        return "ERROR: The content saved to the local drive could not be read.";
    case KVR_WURESULT_SNAPSHOTSAVEFAILED:
        return "ERROR: The content could not be saved to the local drive.";
    case KVR_WURESULT_OUTOFMEMORY:
        return "ERROR: Not enought memory to complete the operation.";
    }
    // This is reached only by a value cast into the enum that is none of the listed states,
    // because the switch has no default.
    return "ERROR: Value not handled.";
}

bool CWebUpdateManager::IsWUResultError(const KVR_WEBUPDATEMGR_RESULT_STATE& state)
{
    // The test depends on the error states being numbered without gaps from unknown location (6)
    // to out of memory (13). A new error state must be placed inside that range, or this test
    // misses it.
    return state >= KVR_WURESULT_UNKNOWNLOCATION && state <= KVR_WURESULT_OUTOFMEMORY;
}

bool CWebUpdateManager::IsWUResultChange(const KVR_WEBUPDATEMGR_RESULT_STATE& state)
{
    // Only the three change states pass. Keywords found (4), the automatic state and no
    // modification are neither a change nor an error.
    return state >= KVR_WURESULT_CONTENTCHANGED && state <= KVR_WURESULT_SIZECHANGED;
}

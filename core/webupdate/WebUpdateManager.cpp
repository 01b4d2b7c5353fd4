/*
 * Executes one web update. Unless the action is automatic, the public entry sends an HTTP request
 * once on a session and closes that session before returning. A method, chosen by the event's
 * action and update method, then reads the response kept on the session, or the local file itself.
 * The content and keyword methods fetch the whole document through FetchContent and run the
 * event's filters on it, and the content method compares it with the saved snapshot and rewrites
 * that snapshot. The modified-time and size methods turn one property into text and leave the
 * comparison and saving to CompareAndSaveText.
 */
#include "webupdate/WebUpdateManager.h"

#include "events/KVREventWebUpdate.h"
#include "platform/LocalTime.h"
#include "webupdate/InternetSession.h"

#include <chrono>
#include <filesystem>

namespace {

// CompareAndSaveText compares this text, not a number, so a change to this format makes the next
// execution of each modified-time web update with a saved time report a change.
constexpr const char* SnapshotTimeFormat = "%Y/%m/%d-%H:%M:%S";

// The header's calendar fields (GMT) read as a local time, so that the saved text shows them as
// the server sent them.
std::time_t HeaderFieldsAsLocalTime(std::time_t headerTime)
{
    constexpr std::int64_t secondsPerDay = 86400;
    std::int64_t dayNumber = headerTime / secondsPerDay;
    std::int64_t secondOfDay = headerTime % secondsPerDay;
    // C++ division truncates toward zero, so -1 gives day 0 and second -1; this correction turns
    // that into day -1 and second 86399, which keeps the second of the day in 0 to 86399.
    if (secondOfDay < 0) {
        secondOfDay += secondsPerDay;
        --dayNumber;
    }
    const kvr::CivilDate date = kvr::DateOfDayNumber(dayNumber);
    const auto seconds = static_cast<int>(secondOfDay);
    return kvr::MakeLocalTime(date.year, date.month, date.day, seconds / 3600, seconds / 60 % 60,
                              seconds % 60);
}

// Gives the file's last write time as a time_t rounded down to a whole second; on failure it
// returns false and leaves time unchanged.
bool LocalFileModificationTime(const std::string& path, std::time_t& time)
{
    std::error_code error;
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(path, error);
    if (error)
        return false;
    const auto systemTime = std::chrono::file_clock::to_sys(written);
    // Floor rounds a time before the epoch down as well, and a change of less than a second never
    // changes the saved text.
    time = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(systemTime));
    return true;
}

} // namespace

KVR_WEBUPDATEMGR_RESULT CWebUpdateManager::ExecuteWebUpdate(const CKVREventWebUpdate* event,
                                                            bool bCompareAndSave) const
{
    TWLEXT_INTERNET_SESSION session(m_transferLimits);
    return ExecuteWebUpdate(event, bCompareAndSave, session);
}

KVR_WEBUPDATEMGR_RESULT CWebUpdateManager::ExecuteWebUpdate(const CKVREventWebUpdate* event,
                                                            bool bCompareAndSave,
                                                            TWLEXT_INTERNET_SESSION& session) const
{
    KVR_WEBUPDATEMGR_RESULT result;
    const std::string url = event->GetURLToOpen();
    const KVR_URLLOCATIONTYPE type = GetLocationType(url);

    // An automatic web update fetches nothing, so neither an unknown location nor a failed
    // connection stops it.
    if (event->GetAction() != WEBUPDATE_ACTION::AUTOMATIC) {
        if (type == KVR_URLLOCATION_UNKNOWN) {
            result.state = KVR_WURESULT_UNKNOWNLOCATION;
            return result;
        }
        // The request is sent here, before the method is chosen. The size and modified-time
        // methods read only what the response left on session.file, and the content and keyword
        // methods take its body. A local file is read later by the method itself.
        if (type == KVR_URLLOCATION_HTTP && !OpenSession(url, session)) {
            CloseSession(session);
            result.state = KVR_WURESULT_CANNOTCONNECT;
            return result;
        }
    }

    switch (event->GetAction()) {
    case WEBUPDATE_ACTION::WEBSITEUPDATE:
        switch (event->GetUpdateMethod()) {
        case WEBUPDATE_UPDATEMETHOD::CONTENT:
            result = ExecuteWebUpdateContent(session, type, event, bCompareAndSave);
            break;
        case WEBUPDATE_UPDATEMETHOD::MODIFIEDTIME:
            result = ExecuteWebUpdateModTime(session, type, event, bCompareAndSave);
            break;
        case WEBUPDATE_UPDATEMETHOD::SIZE:
            result = ExecuteWebUpdateSize(session, type, event, bCompareAndSave);
            break;
        }
        break;
    case WEBUPDATE_ACTION::KEYWORDS:
        result = ExecuteWebUpdateKeyword(session, type, event);
        break;
    case WEBUPDATE_ACTION::AUTOMATIC:
        result.state = KVR_WURESULT_AUTOMATIC;
        break;
    }
    CloseSession(session);
    return result;
}

bool CWebUpdateManager::FetchContent(TWLEXT_INTERNET_SESSION& session, KVR_URLLOCATIONTYPE type,
                                     const std::string& url, CKVRFileContent& content,
                                     KVR_WEBUPDATEMGR_RESULT& result) const
{
    switch (type) {
    case KVR_URLLOCATION_HTTP:
        // GetHttpFile sets its own failure state (7, 10 or 13), so this returns at once instead of
        // falling through to state 7.
        return GetHttpFile(session, content, result);
    case KVR_URLLOCATION_LOCAL:
        if (GetFileContent(url, content))
            return true;
        break;
    case KVR_URLLOCATION_UNKNOWN:
        break;
    }
    result.state = KVR_WURESULT_CANNOTCONNECT;
    return false;
}

void CWebUpdateManager::ApplyFilter(CKVRFileContent& content, const CKVREventWebUpdate& event)
{
    switch (event.GetFilter()) {
    case WEBUPDATE_FILTERMETHOD::HYPERLINKSCOMMENTS:
        FilterHyperlinks(content);
        FilterComments(content);
        break;
    case WEBUPDATE_FILTERMETHOD::HYPERLINKS:
        FilterHyperlinks(content);
        break;
    case WEBUPDATE_FILTERMETHOD::COMMENTS:
        FilterComments(content);
        break;
    case WEBUPDATE_FILTERMETHOD::NONE:
        break;
    }
}

KVR_WEBUPDATEMGR_RESULT CWebUpdateManager::ExecuteWebUpdateContent(TWLEXT_INTERNET_SESSION& session,
                                                                   KVR_URLLOCATIONTYPE type,
                                                                   const CKVREventWebUpdate* event,
                                                                   bool bCompareAndSave) const
{
    KVR_WEBUPDATEMGR_RESULT result;
    CKVRFileContent content;
    // Without bCompareAndSave the document is neither filtered nor compared: a successful fetch
    // keeps the default state, and a failed one keeps the state that FetchContent set.
    if (!FetchContent(session, type, event->GetURLToOpen(), content, result) || !bCompareAndSave)
        return result;

    CKVRFileContent saved;
    // A missing snapshot reads as empty content, so the first execution reports a change unless
    // the filtered document is empty too.
    if (!GetSavedFileContent(event, saved)) {
        result.state = KVR_WURESULT_SNAPSHOTREADFAILED;
        return result;
    }
    // The snapshot was stored filtered.
    ApplyFilter(content, *event);
    // Because filtering comes first, a difference that the filters remove, such as a new href
    // value, is no change.
    if (content == saved)
        return result;
    // If the directory cannot be made, no previous snapshot is kept and the state is save failure.
    bool savedNew = CreateWebUpdateDirectory(event->GetName());
    if (savedNew) {
        // This must come before SaveFileContent, which overwrites the file that saved was read
        // from.
        KeepPreviousSnapshot(event->GetName(), saved);
        savedNew = SaveFileContent(GetSnapshotPath(event->GetName()), content);
    }
    result.state = savedNew ? KVR_WURESULT_CONTENTCHANGED : KVR_WURESULT_SNAPSHOTSAVEFAILED;
    return result;
}

KVR_WEBUPDATEMGR_RESULT CWebUpdateManager::ExecuteWebUpdateModTime(TWLEXT_INTERNET_SESSION& session,
                                                                   KVR_URLLOCATIONTYPE type,
                                                                   const CKVREventWebUpdate* event,
                                                                   bool bCompareAndSave) const
{
    KVR_WEBUPDATEMGR_RESULT result;
    std::time_t modified = 0;
    switch (type) {
    case KVR_URLLOCATION_HTTP:
        // A response that gave no modified time leaves nothing to compare; this check is made
        // before any attempt to fetch the body.
        if (session.file == nullptr || !session.file->lastModified) {
            result.state = KVR_WURESULT_NOMODTIME;
            return result;
        }
        modified = HeaderFieldsAsLocalTime(*session.file->lastModified);
        break;
    case KVR_URLLOCATION_LOCAL:
        // A local file's time needs no conversion, because its text already shows local time.
        if (!LocalFileModificationTime(event->GetURLToOpen(), modified)) {
            result.state = KVR_WURESULT_NOMODTIME;
            return result;
        }
        break;
    case KVR_URLLOCATION_UNKNOWN:
        result.state = KVR_WURESULT_CANNOTCONNECT;
        return result;
    }
    if (bCompareAndSave) {
        result.state = CompareAndSaveText(*event, kvr::FormatLocalTime(modified, SnapshotTimeFormat),
                                          KVR_WURESULT_MODTIMECHANGED);
    }
    return result;
}

KVR_WEBUPDATEMGR_RESULT CWebUpdateManager::ExecuteWebUpdateSize(TWLEXT_INTERNET_SESSION& session,
                                                                KVR_URLLOCATIONTYPE type,
                                                                const CKVREventWebUpdate* event,
                                                                bool bCompareAndSave) const
{
    KVR_WEBUPDATEMGR_RESULT result;
    std::uintmax_t size = 0;
    switch (type) {
    case KVR_URLLOCATION_HTTP:
        // The size is the one the response announced, not the number of bytes received, which the
        // download limit may cut short.
        if (session.file == nullptr || !session.file->contentLength) {
            result.state = KVR_WURESULT_NOSIZE;
            return result;
        }
        size = static_cast<std::uintmax_t>(*session.file->contentLength);
        break;
    case KVR_URLLOCATION_LOCAL: {
        std::error_code error;
        size = std::filesystem::file_size(event->GetURLToOpen(), error);
        if (error) {
            result.state = KVR_WURESULT_NOSIZE;
            return result;
        }
        break;
    }
    case KVR_URLLOCATION_UNKNOWN:
        result.state = KVR_WURESULT_CANNOTCONNECT;
        return result;
    }
    if (bCompareAndSave)
        result.state = CompareAndSaveText(*event, std::to_string(size), KVR_WURESULT_SIZECHANGED);
    return result;
}

KVR_WEBUPDATEMGR_RESULT CWebUpdateManager::ExecuteWebUpdateKeyword(TWLEXT_INTERNET_SESSION& session,
                                                                   KVR_URLLOCATIONTYPE type,
                                                                   const CKVREventWebUpdate* event) const
{
    KVR_WEBUPDATEMGR_RESULT result;
    CKVRFileContent content;
    if (!FetchContent(session, type, event->GetURLToOpen(), content, result)) {
        // The keyword method reports every fetch failure alike.
        result.state = KVR_WURESULT_CANNOTCONNECT;
        return result;
    }
    // The document is filtered and searched whatever bCompareAndSave is, and nothing is saved;
    // when no keyword is found, the state stays the default.
    ApplyFilter(content, *event);
    ExpressionEvaluator(event->GetExpression(), content, result);
    return result;
}

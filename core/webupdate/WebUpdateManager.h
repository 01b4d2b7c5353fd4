#pragma once

#include "webupdate/FileContent.h"
#include "webupdate/TransferLimits.h"
#include "webupdate/WebUpdateResult.h"

#include <cstdint>
#include <string>
#include <vector>

class CKVREventWebUpdate;
struct TWLEXT_INTERNET_SESSION;

/// Where a web update's document lives.
enum KVR_URLLOCATIONTYPE : std::int32_t
{
    KVR_URLLOCATION_UNKNOWN = 0,
    KVR_URLLOCATION_HTTP = 1,  ///< an http:// or https:// URL
    KVR_URLLOCATION_LOCAL = 2, ///< a local file: an absolute path (on Windows, one with a drive letter)
};

/// The web update engine: executes one web update (fetches its document or one of its
/// properties, compares it with the snapshot of the previous execution and saves the new one, or
/// searches it for keywords) and turns result states into text.
///
/// Every operation blocks its caller's thread, at most for the time limits of its transfers. The
/// engine keeps no state between calls, so one instance may run several executions at once on
/// different threads; two executions of the same web update must not overlap, because both
/// rewrite its snapshot.
class CWebUpdateManager
{
public:
    /// The largest document downloaded over HTTP, in bytes.
    static constexpr std::int32_t DownloadLimit = 1048576;

    CWebUpdateManager() = default;
    CWebUpdateManager(const CWebUpdateManager&) = default;
    CWebUpdateManager& operator=(const CWebUpdateManager&) = default;
    virtual ~CWebUpdateManager() = default;

    /// Executes the web update. With bCompareAndSave false nothing is compared or saved: a
    /// successful fetch gives state 0 (a keyword search still reports what it finds).
    KVR_WEBUPDATEMGR_RESULT ExecuteWebUpdate(const CKVREventWebUpdate* event, bool bCompareAndSave) const;
    /// The same on the caller's session, whose transfer limits apply instead of the engine's:
    /// another thread may stop it (session.session.Cancel()), and the execution then ends within
    /// about a second as one that could not connect (state 7), also while it still waits for a
    /// connection of the shared transfer pool, which its transfers run on like every check's.
    KVR_WEBUPDATEMGR_RESULT ExecuteWebUpdate(const CKVREventWebUpdate* event, bool bCompareAndSave,
                                             TWLEXT_INTERNET_SESSION& session) const;

    /// The time limits of every transfer the engine makes. Set them before executions start:
    /// they are read without synchronisation.
    void SetTransferLimits(const kvr::TransferLimits& limits) { m_transferLimits = limits; }
    const kvr::TransferLimits& GetTransferLimits() const { return m_transferLimits; }

    static std::string GetResultString(KVR_WEBUPDATEMGR_RESULT_STATE state);
    /// True for the error states 6 to 13.
    static bool IsWUResultError(const KVR_WEBUPDATEMGR_RESULT_STATE& state);
    /// True for the change states 1 to 3.
    static bool IsWUResultChange(const KVR_WEBUPDATEMGR_RESULT_STATE& state);

    /// The location type of a URL, decided by its beginning without regard to case.
    static KVR_URLLOCATIONTYPE GetLocationType(const std::string& url);

    /// The snapshot directory name of a web update name, with the characters file names cannot
    /// hold replaced by the tokens "kvrc01" to "kvrc09".
    static std::string GetDirNameFromWUName(const std::string& name);
    /// The web update name of a snapshot directory name (the tokens replaced back).
    static std::string GetWUNameFromDirName(const std::string& dirName);
    /// Makes sure the snapshot directory of a web update exists inside the download directory
    /// (which must exist).
    static bool CreateWebUpdateDirectory(const std::string& name);

    /// Fetches a document (HTTP URL or local file) for another purpose than a web update.
    bool GetURLContent(const std::string& url, CKVRFileContent& out) const;
    /// The same on the caller's session (its limits apply; another thread may cancel it). The
    /// transfer runs on the shared transfer pool.
    bool GetURLContent(const std::string& url, CKVRFileContent& out, TWLEXT_INTERNET_SESSION& session) const;
    /// Reads a whole local file, without a size limit.
    bool GetFileContent(const std::string& path, CKVRFileContent& out) const;
    /// Reads the content snapshot of a web update; a missing snapshot reads as empty content.
    bool GetSavedFileContent(const CKVREventWebUpdate* event, CKVRFileContent& out) const;
    /// Reads the content snapshot that the last change found by the content method replaced
    /// ("Previous.dat" beside "Data.dat"); false when none is kept (the change was the first
    /// version of the document) or it cannot be read.
    bool GetPreviousFileContent(const CKVREventWebUpdate* event, CKVRFileContent& out) const;

    /// The index of the first match of pattern in the document at or after start, or -1. Letters
    /// match in either case (A-Z and a-z); every other byte matches only itself. An empty pattern
    /// matches at start when start is inside the document.
    static int FindInContent(const std::string& pattern, const CKVRFileContent& document, int start);
    /// Splits text at each separator: nothing is trimmed, a separator always ends a token (empty
    /// ones included) and a text ending with the separator gives no empty last token.
    static void SplitKeywords(const std::string& text, std::vector<std::string>& list, char separator);

protected:
    KVR_WEBUPDATEMGR_RESULT ExecuteWebUpdateContent(TWLEXT_INTERNET_SESSION& session,
                                                    KVR_URLLOCATIONTYPE type, const CKVREventWebUpdate* event,
                                                    bool bCompareAndSave) const;
    KVR_WEBUPDATEMGR_RESULT ExecuteWebUpdateModTime(TWLEXT_INTERNET_SESSION& session,
                                                    KVR_URLLOCATIONTYPE type, const CKVREventWebUpdate* event,
                                                    bool bCompareAndSave) const;
    KVR_WEBUPDATEMGR_RESULT ExecuteWebUpdateSize(TWLEXT_INTERNET_SESSION& session, KVR_URLLOCATIONTYPE type,
                                                 const CKVREventWebUpdate* event, bool bCompareAndSave) const;
    KVR_WEBUPDATEMGR_RESULT ExecuteWebUpdateKeyword(TWLEXT_INTERNET_SESSION& session,
                                                    KVR_URLLOCATIONTYPE type,
                                                    const CKVREventWebUpdate* event) const;

    /// Opens the URL on the session: the request is sent and the response received, its body
    /// up to the download limit. False when the document cannot be opened, an answer with an
    /// error status (400 and up) included: an error page is no new version of the document.
    bool OpenSession(const std::string& url, TWLEXT_INTERNET_SESSION& session) const;
    /// Releases the document opened on the session and closes the session.
    void CloseSession(TWLEXT_INTERNET_SESSION& session) const;
    /// Hands over the body of the document opened on the session. On failure, sets the state
    /// (7: the body broke off, 10: larger than the download limit, 13: out of memory) and returns
    /// false.
    bool GetHttpFile(TWLEXT_INTERNET_SESSION& session, CKVRFileContent& out,
                     KVR_WEBUPDATEMGR_RESULT& result) const;
    /// Replaces the file at path by the content; an interrupted write leaves the old file whole.
    bool SaveFileContent(const std::string& path, CKVRFileContent& content) const;

    /// Empties the values of double-quoted href and src attributes.
    static void FilterHyperlinks(CKVRFileContent& document);
    /// Removes HTML comments.
    static void FilterComments(CKVRFileContent& document);
    /// Searches the document for each keyword of the ';'-separated expression; when one is found
    /// sets state 4 and the message listing the found keywords.
    static void ExpressionEvaluator(const std::string& keywords, const CKVRFileContent& document,
                                    KVR_WEBUPDATEMGR_RESULT& result);

private:
    /// Path of a web update's snapshot file.
    static std::string GetSnapshotPath(const std::string& name);
    /// Path of the snapshot the last change replaced.
    static std::string GetPreviousSnapshotPath(const std::string& name);
    /// Before a changed document replaces the snapshot saved, keeps that as the previous
    /// snapshot; with nothing saved (an empty or missing snapshot) no previous one is kept.
    void KeepPreviousSnapshot(const std::string& name, CKVRFileContent& saved) const;
    /// Fetches the document for the content and keyword methods. On failure sets the state: the
    /// download's (10 or 13) for an HTTP URL, 7 otherwise.
    bool FetchContent(TWLEXT_INTERNET_SESSION& session, KVR_URLLOCATIONTYPE type, const std::string& url,
                      CKVRFileContent& content, KVR_WEBUPDATEMGR_RESULT& result) const;
    /// Runs the event's filters on a fetched document.
    static void ApplyFilter(CKVRFileContent& content, const CKVREventWebUpdate& event);
    /// Compares the text of a time or size with the one saved by the previous execution and saves
    /// it when it differs; the state is 0, changeState, 11 or 12.
    KVR_WEBUPDATEMGR_RESULT_STATE CompareAndSaveText(const CKVREventWebUpdate& event, const std::string& text,
                                                     KVR_WEBUPDATEMGR_RESULT_STATE changeState) const;

    kvr::TransferLimits m_transferLimits;
};

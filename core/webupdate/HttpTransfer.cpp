/*
 * Fetches a document for a web update check from an http(s) URL or a local path. GetURLContent
 * picks the route with GetLocationType. For http it opens a session on the shared transfer pool,
 * turns the received file into bytes with GetHttpFile, and then closes the session whether or not
 * the fetch worked.
 */
#include "platform/TextNoCase.h"
#include "webupdate/InternetSession.h"
#include "webupdate/TransferPool.h"
#include "webupdate/WebUpdateManager.h"

#include <cstring>

bool CWebUpdateManager::OpenSession(const std::string& url, TWLEXT_INTERNET_SESSION& session) const
{
    // Web update checks share one pool: a cycle of many checks never floods a server, and checks of
    // one site reuse its connections.
    session.session.SetTransferPool(&CKVRTransferPool::Shared());
    session.file = session.session.OpenURL(url);
    // An error answer (status 400 and up) drops the file, so GetHttpFile reports
    // KVR_WURESULT_CANNOTCONNECT as if nothing had been reached.
    if (session.file != nullptr && session.file->IsErrorAnswer())
        session.file.reset();
    return session.file != nullptr;
}

void CWebUpdateManager::CloseSession(TWLEXT_INTERNET_SESSION& session) const
{
    session.session.Close();
    session.file.reset();
}

bool CWebUpdateManager::GetHttpFile(TWLEXT_INTERNET_SESSION& session, CKVRFileContent& out,
                                    KVR_WEBUPDATEMGR_RESULT& result) const
{
    // The checks run in this order so that a broken body outranks the size and memory flags; only
    // a whole body reaches the copy.
    if (session.file == nullptr) {
        result.state = KVR_WURESULT_CANNOTCONNECT;
        return false;
    }
    const CKVRHttpFile& file = *session.file;
    if (file.bodyBroken) {
        result.state = KVR_WURESULT_CANNOTCONNECT;
        return false;
    }
    if (file.outOfMemory) {
        result.state = KVR_WURESULT_OUTOFMEMORY;
        return false;
    }
    if (file.tooLarge) {
        result.state = KVR_WURESULT_TOOLARGE;
        return false;
    }
    // An empty body gives an empty document: Allocate(0) succeeds without a buffer and the copy is
    // skipped.
    if (!out.Allocate(static_cast<std::int32_t>(file.body.size()))) {
        result.state = KVR_WURESULT_OUTOFMEMORY;
        return false;
    }
    if (!file.body.empty())
        std::memcpy(out.GetData(), file.body.data(), file.body.size());
    return true;
}

bool CWebUpdateManager::GetURLContent(const std::string& url, CKVRFileContent& out) const
{
    TWLEXT_INTERNET_SESSION session(m_transferLimits);
    return GetURLContent(url, out, session);
}

bool CWebUpdateManager::GetURLContent(const std::string& url, CKVRFileContent& out,
                                      TWLEXT_INTERNET_SESSION& session) const
{
    switch (GetLocationType(url)) {
    case KVR_URLLOCATION_HTTP: {
        KVR_WEBUPDATEMGR_RESULT discarded;
        // This overload reports only success or failure, so the detailed state is thrown away.
        const bool obtained = OpenSession(url, session) && GetHttpFile(session, out, discarded);
        CloseSession(session);
        return obtained;
    }
    case KVR_URLLOCATION_LOCAL:
        return GetFileContent(url, out);
    case KVR_URLLOCATION_UNKNOWN:
        break;
    }
    return false;
}

KVR_URLLOCATIONTYPE CWebUpdateManager::GetLocationType(const std::string& url)
{
    const std::string lower = kvr::LowerCase(url);
    if (lower.starts_with("http://") || lower.starts_with("https://"))
        return KVR_URLLOCATION_HTTP;
#ifdef _WIN32
    if (lower.size() >= 2 && lower[1] == ':' && lower[0] >= 'a' && lower[0] <= 'z')
        return KVR_URLLOCATION_LOCAL;
#else
    if (lower.starts_with('/'))
        return KVR_URLLOCATION_LOCAL;
#endif
    return KVR_URLLOCATION_UNKNOWN;
}

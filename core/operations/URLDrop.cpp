#include "operations/URLDrop.h"

#include "database/GlobalData.h"
#include "operations/AssistantExports.h"
#include "operations/AssistantLibrary.h"
#include "operations/ModalInterfaceCount.h"
#include "platform/LocalTime.h"
#include "platform/TextNoCase.h"
#include "webupdate/InternetSession.h"
#include "webupdate/TransferLimits.h"

#include <QCursor>
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <optional>

namespace {

// The user-interface thread waits for the page under the wait cursor, so it waits briefly: a page
// that takes longer is named after its address.
constexpr kvr::TransferLimits DroppedURLTransferLimits{std::chrono::seconds(10), std::chrono::seconds(10),
                                                       std::chrono::seconds(15)};

// The wait cursor while a page is fetched, when there is a screen to show it on.
class WaitCursor
{
public:
    WaitCursor() : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_shown)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_shown;
};

// The text between the first "<title>" and the "</title>" after it, tags found without regard to
// case, the title in its own case.
std::optional<std::string> FindHtmlTitle(const std::string& document)
{
    static constexpr std::string_view OpeningTag = "<title>";
    const std::string lower = kvr::LowerCase(document);
    const std::size_t opening = lower.find(OpeningTag);
    if (opening == std::string::npos)
        return std::nullopt;
    const std::size_t start = opening + OpeningTag.size();
    const std::size_t closing = lower.find("</title>", start);
    if (closing == std::string::npos)
        return std::nullopt;
    return document.substr(start, closing - start);
}

void ShowEditDialogForDrop(CKVREventWebUpdate& dropData, QWidget* parent)
{
    // The drop may come from the assistant's own window: the load is shared with it, so letting go
    // of ours leaves the assistant loaded.
    CKVRAssistantLibrary assistant(KVR_WEBUPDATE_ASSISTANT_LIBRARY);
    const auto setDropURLData = KVR_RESOLVE_EXPORT(assistant, KVR_WebUpdateEditDialogSetDropURLData);
    const auto showEditDialog = KVR_RESOLVE_EXPORT(assistant, KVR_ShowWebUpdateEditDialog);
    if (setDropURLData != nullptr && showEditDialog != nullptr) {
        setDropURLData(&dropData);
        KVR_AddModalInterfaceCount();
        showEditDialog(nullptr, nullptr, parent);
        KVR_RemoveModalInterfaceCount();
    }
}

} // namespace

kvr::TransferLimits KVR_GetDroppedURLTransferLimits()
{
    return GetGlobalData()->webUpdateManager.GetTransferLimits().CappedAt(DroppedURLTransferLimits);
}

std::string KVR_GetDroppedURLName(const std::string& url, TWLEXT_INTERNET_SESSION& session)
{
    std::optional<std::string> title;
    CKVRFileContent content;
    if (GetGlobalData()->webUpdateManager.GetURLContent(url, content, session) && content.GetSize() > 0)
        title = FindHtmlTitle(std::string(content.GetData(), static_cast<std::size_t>(content.GetSize())));
    std::string name = title.value_or(url);
    // Names are stored one to a line: a title spread over several lines would break the web update
    // file, so its line breaks become blanks.
    std::ranges::replace_if(
        name, [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return name;
}

CKVREventWebUpdate KVR_MakeDroppedWebUpdate(const std::string& url, const std::string& name)
{
    CKVREventWebUpdate dropData;
    dropData.SetName(name);
    dropData.SetURL(url);
    CKVRTime runTime;
    runTime.SetDateKind(KVR_DATEKIND::EVERYDAY);
    runTime.SetTimeKind(KVR_TIMEKIND::FIXED);
    runTime.SetTime(kvr::CurrentTime());
    dropData.SetRunTime(runTime);
    return dropData;
}

bool KVR_ProcessURLDropped(const std::string& url, [[maybe_unused]] std::string& ignored, QWidget* parent)
{
    std::string name;
    {
        const WaitCursor waitCursor;
        TWLEXT_INTERNET_SESSION session(KVR_GetDroppedURLTransferLimits());
        name = KVR_GetDroppedURLName(url, session);
    }
    CKVREventWebUpdate dropData = KVR_MakeDroppedWebUpdate(url, name);
    ShowEditDialogForDrop(dropData, parent);
    return true;
}

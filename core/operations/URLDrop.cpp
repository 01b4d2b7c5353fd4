#include "operations/URLDrop.h"

#include "database/GlobalData.h"
#include "operations/AssistantExports.h"
#include "operations/AssistantLibrary.h"
#include "operations/ModalInterfaceCount.h"
#include "platform/LocalTime.h"
#include "platform/TextNoCase.h"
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

// The name of the new web update: the page's title, or the address when the page cannot be
// fetched or has no title.
std::string NameForDroppedURL(const std::string& url)
{
    std::optional<std::string> title;
    {
        const WaitCursor waitCursor;
        CWebUpdateManager fetcher = GetGlobalData()->webUpdateManager;
        fetcher.SetTransferLimits(fetcher.GetTransferLimits().CappedAt(DroppedURLTransferLimits));
        CKVRFileContent content;
        if (fetcher.GetURLContent(url, content) && content.GetSize() > 0)
            title =
                FindHtmlTitle(std::string(content.GetData(), static_cast<std::size_t>(content.GetSize())));
    }
    std::string name = title.value_or(url);
    // Names are stored one to a line: a title spread over several lines would break the web update
    // file, so its line breaks become blanks.
    std::ranges::replace_if(
        name, [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return name;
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

bool KVR_ProcessURLDropped(const std::string& url, [[maybe_unused]] std::string& ignored, QWidget* parent)
{
    CKVREventWebUpdate dropData;
    dropData.SetName(NameForDroppedURL(url));
    dropData.SetURL(url);
    CKVRTime runTime;
    runTime.SetDateKind(KVR_DATEKIND::EVERYDAY);
    runTime.SetTimeKind(KVR_TIMEKIND::FIXED);
    runTime.SetTime(kvr::CurrentTime());
    dropData.SetRunTime(runTime);
    ShowEditDialogForDrop(dropData, parent);
    return true;
}

#include "operations/URLDrop.h"

#include "database/GlobalData.h"
#include "platform/TextNoCase.h"
#include "operations/WebUpdateAssistantExports.h"
#include "platform/LocalTime.h"
#include "settings/DirectoryCatalog.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLibrary>
#include <algorithm>
#include <optional>

namespace {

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
        CKVRFileContent content;
        if (GetGlobalData()->webUpdateManager.GetURLContent(url, content) && content.GetSize() > 0)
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

// The file name of a library of the program directory. The name is given in full: the
// assistant's data directory of the same base name stands beside the library, and a bare base
// name would find that directory first.
QString LibraryFileName(const char* baseName)
{
    const QString name = QString::fromLatin1(baseName);
#if defined(_WIN32)
    return name + QStringLiteral(".dll");
#elif defined(__APPLE__)
    return QStringLiteral("lib") + name + QStringLiteral(".dylib");
#else
    return QStringLiteral("lib") + name + QStringLiteral(".so");
#endif
}

void ShowEditDialogForDrop(CKVREventWebUpdate& dropData, QWidget* parent)
{
    QLibrary assistant(QString::fromLocal8Bit(KVRDC_GetDirRoot() + KVR_PATH_SEPARATOR) +
                       LibraryFileName(KVR_WEBUPDATE_ASSISTANT_LIBRARY));
    // The drop may come from the assistant's own window. A QLibrary of the same file shares its
    // load state with the one that loaded it first, and unloading ours would unload the running
    // assistant too: only a library this call loaded is released.
    const bool loadedBefore = assistant.isLoaded();
    if (!assistant.load())
        return;
    const auto setDropURLData = reinterpret_cast<KVR_WebUpdateEditDialogSetDropURLDataFunction>(
        assistant.resolve("KVR_WebUpdateEditDialogSetDropURLData"));
    const auto showEditDialog = reinterpret_cast<KVR_ShowWebUpdateEditDialogFunction>(
        assistant.resolve("KVR_ShowWebUpdateEditDialog"));
    if (setDropURLData != nullptr && showEditDialog != nullptr) {
        setDropURLData(&dropData);
        showEditDialog(nullptr, nullptr, parent);
    }
    if (!loadedBefore)
        assistant.unload();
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

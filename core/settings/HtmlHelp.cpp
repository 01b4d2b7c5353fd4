#include "settings/HtmlHelp.h"

#include "settings/DirectoryCatalog.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QString>
#include <QUrl>
#include <filesystem>

namespace {

struct HelpTopic
{
    unsigned int topic;
    const char* page;
};

// The page of each window that offers help; windows of one assistant share its page.
constexpr HelpTopic helpTopics[] = {
    {6001, "main-window.html"},    // main window
    {7001, "calendar.html"},       // calendar
    {7002, "calendar.html"},       // calendar export
    {7201, "clipboard.html"},      // clipboard
    {7401, "file-grabber.html"},   // file grabber
    {8001, "todo-list.html"},      // to-do list
    {8401, "web-update.html"},     // web update list
    {8402, "web-update.html"},     // web update editor
    {8801, "unit-converter.html"}, // unit converter
    {8901, "preferences.html"},    // preferences
};

constexpr const char* StartPage = "index.html";

std::filesystem::path HelpDirectory()
{
    return std::filesystem::path(KVRDC_GetDirRoot()) / "Help";
}

bool IsFile(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

std::string KVR_GetHtmlHelpPath(unsigned int topic)
{
    const std::filesystem::path directory = HelpDirectory();
    for (const HelpTopic& entry : helpTopics) {
        if (entry.topic == topic && IsFile(directory / entry.page))
            return (directory / entry.page).string();
    }
    if (IsFile(directory / StartPage))
        return (directory / StartPage).string();
    return {};
}

void KVR_ShowHtmlHelp(unsigned int topic)
{
    // Opening a URL needs the platform integration of a running GUI.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    const std::string path = KVR_GetHtmlHelpPath(topic);
    if (path.empty())
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

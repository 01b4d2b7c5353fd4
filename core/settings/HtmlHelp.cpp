#include "settings/HtmlHelp.h"

#include "settings/DirectoryCatalog.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QString>
#include <QUrl>
#include <filesystem>

namespace {

struct HelpTopic
{
    unsigned int topic;
    const char* page;
};

// The page of each window that offers help; the windows of one assistant share its page.
constexpr HelpTopic helpTopics[] = {
    {KVR_HELPTOPIC_MAINWINDOW, "main-window.html"},
    {KVR_HELPTOPIC_REMINDERNOTICES, "notices.html"},
    {KVR_HELPTOPIC_WEBUPDATENOTICES, "notices.html"},
    {KVR_HELPTOPIC_PREFERENCES, "preferences.html"},
    {KVR_HELPTOPIC_CALENDAR, "calendar.html"},
    {KVR_HELPTOPIC_CALENDAREXPORT, "calendar.html"},
    {KVR_HELPTOPIC_CLIPBOARD, "clipboard.html"},
    {KVR_HELPTOPIC_FILEGRABBER, "file-grabber.html"},
    {KVR_HELPTOPIC_PROGRAMLAUNCHER, "program-launcher.html"},
    {KVR_HELPTOPIC_PROGRAMEDIT, "program-launcher.html"},
    {KVR_HELPTOPIC_REMINDER, "reminders.html"},
    {KVR_HELPTOPIC_REMINDEREDIT, "reminders.html"},
    {KVR_HELPTOPIC_TODOLIST, "todo-list.html"},
    {KVR_HELPTOPIC_UNITCONVERTER, "unit-converter.html"},
    {KVR_HELPTOPIC_WEBUPDATE, "web-update.html"},
    {KVR_HELPTOPIC_WEBUPDATEEDIT, "web-update.html"},
};

constexpr const char* StartPage = "index.html";

// The help ships with the program, so it is read where the program is, never from a copy in
// the user's data that an update would leave behind.
std::filesystem::path HelpDirectory()
{
    return std::filesystem::path(KVRDC_GetDirProgram()) / "Help";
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

void KVR_AddHelpKey(QObject* window, unsigned int topic)
{
    auto* shortcut = new QShortcut(QKeySequence::HelpContents, window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, shortcut, [topic] { KVR_ShowHtmlHelp(topic); });
}

#include "platform/StartAtLogin.h"

#include "platform/SafeFileWrite.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

namespace {

// Characters that make a desktop entry's Exec argument need quotes, and those that must be
// escaped inside the quotes.
constexpr char reservedCharacters[] = " \t\n\"'\\><~|&;$*?#()`";
constexpr char escapedInQuotes[] = "\"`$\\";

} // namespace

std::string KVR_DesktopEntryExec(const std::string& program, const std::string& arguments)
{
    std::string quoted = program;
    if (program.find_first_of(reservedCharacters) != std::string::npos) {
        quoted = "\"";
        for (const char c : program) {
            if (std::string_view(escapedInQuotes).find(c) != std::string_view::npos)
                quoted += '\\';
            quoted += c;
        }
        quoted += '"';
    }
    // Field codes start with '%'; a literal one is doubled. Then the value is a desktop entry
    // string, in which a backslash is written twice and a line break or tab as its escape: written
    // as it is, a line break would end the entry's line in the middle of the path.
    std::string exec;
    for (const char c : quoted + " " + arguments) {
        switch (c) {
        case '%':
            exec += "%%";
            break;
        case '\\':
            exec += "\\\\";
            break;
        case '\n':
            exec += "\\n";
            break;
        case '\r':
            exec += "\\r";
            break;
        case '\t':
            exec += "\\t";
            break;
        default:
            exec += c;
        }
    }
    return exec;
}

std::string KVR_GetStartAtLoginEntryPath()
{
    return (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/autostart/kelvora.desktop"))
        .toStdString();
}

bool KVR_ApplyStartAtLogin(bool enabled, const std::string& executablePath)
{
#if defined(_WIN32)
    QSettings run(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"),
                  QSettings::NativeFormat);
    if (enabled)
        run.setValue(QStringLiteral("Kelvora"),
                     QStringLiteral("\"%1\" /start")
                         .arg(QDir::toNativeSeparators(QString::fromLocal8Bit(executablePath))));
    else
        run.remove(QStringLiteral("Kelvora"));
    run.sync();
    return run.status() == QSettings::NoError;
#else
    const std::filesystem::path entry = KVR_GetStartAtLoginEntryPath();
    std::error_code error;
    if (!enabled) {
        std::filesystem::remove(entry, error);
        return !error;
    }
    std::filesystem::create_directories(entry.parent_path(), error);
    const std::string text = "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Kelvora\n"
                             "Comment=Reminders, web updates and programs on schedule\n"
                             "Exec=" +
                             KVR_DesktopEntryExec(executablePath, "/start") +
                             "\n"
                             "Icon=kelvora\n"
                             "Terminal=false\n"
                             "X-GNOME-Autostart-enabled=true\n";
    return kvr::ReplaceFileWithBytes(entry.string(), text);
#endif
}

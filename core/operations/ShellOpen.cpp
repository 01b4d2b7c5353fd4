#include "operations/ShellOpen.h"

#include <QByteArray>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <filesystem>

namespace kvr {
namespace {

int StartExecutable(const QString& program, const std::string& arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(QProcess::splitCommand(QString::fromLocal8Bit(arguments)));
    if (process.startDetached())
        return SHELLOPEN_SUCCEEDED;
    // The file looked executable, yet the system would not run it: either it may not be read or
    // it is no program the system knows how to load.
    return QFileInfo(program).isReadable() ? SHELLOPEN_BADFORMAT : SHELLOPEN_ACCESSDENIED;
}

int OpenWithDesktop(const QUrl& url)
{
    // The desktop services live in the GUI platform; a process without one has no handlers.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return SHELLOPEN_NOASSOCIATION;
    return QDesktopServices::openUrl(url) ? SHELLOPEN_SUCCEEDED : SHELLOPEN_NOASSOCIATION;
}

// Whether the system can start the file as a program: an ELF binary or a script that names its
// interpreter. On a file system without permissions (vfat, NTFS) every file carries the execute
// bit, so the bit alone does not tell a program from a document. A file whose beginning cannot be
// read is left to the system to try.
bool LooksLikeAProgram(const QString& path)
{
#ifdef _WIN32
    // There the execute bit follows the extension (.exe, .bat, .cmd), which says it all.
    Q_UNUSED(path);
    return true;
#endif
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray magic = file.read(4);
    return magic.startsWith("#!") || magic == QByteArrayLiteral("\x7f"
                                                                "ELF");
}

// An address such as "https://host/page" or "mailto:ann@example.org". A scheme of one letter is
// a drive ("C:\\Tools"), not an address.
bool IsAddress(const QUrl& url)
{
    return url.isValid() && url.scheme().size() > 1;
}

// What is left when a path names no file: no such file in an existing directory, or no directory.
int MissingPathResult(const std::string& path)
{
    const std::filesystem::path filePath(path);
    std::error_code error;
    return !filePath.has_parent_path() || std::filesystem::is_directory(filePath.parent_path(), error)
               ? SHELLOPEN_FILENOTFOUND
               : SHELLOPEN_PATHNOTFOUND;
}

} // namespace

int ShellOpen(const std::string& path, const std::string& arguments)
{
    const QString qpath = QString::fromLocal8Bit(path);
    const QFileInfo file(qpath);
    if (file.exists()) {
        if (file.isFile() && file.isExecutable() && LooksLikeAProgram(file.absoluteFilePath()))
            return StartExecutable(file.absoluteFilePath(), arguments);
        if (!file.isReadable())
            return SHELLOPEN_ACCESSDENIED;
        return OpenWithDesktop(QUrl::fromLocalFile(file.absoluteFilePath()));
    }

    const QUrl url(qpath, QUrl::StrictMode);
    if (IsAddress(url))
        return OpenWithDesktop(url);
    const std::filesystem::path filePath(path);
    if (!filePath.has_parent_path()) {
        // A bare program name, as typed at a command prompt.
        const QString found = QStandardPaths::findExecutable(qpath);
        return found.isEmpty() ? SHELLOPEN_FILENOTFOUND : StartExecutable(found, arguments);
    }
    return MissingPathResult(path);
}

int ShellOpenDocument(const std::string& pathOrAddress)
{
    const QString qpath = QString::fromLocal8Bit(pathOrAddress);
    const QFileInfo file(qpath);
    if (file.exists())
        return file.isReadable() ? OpenWithDesktop(QUrl::fromLocalFile(file.absoluteFilePath()))
                                 : SHELLOPEN_ACCESSDENIED;
    const QUrl url(qpath, QUrl::StrictMode);
    if (IsAddress(url))
        return OpenWithDesktop(url);
    return MissingPathResult(pathOrAddress);
}

} // namespace kvr

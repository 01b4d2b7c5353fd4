#include "platform/SafeFileWrite.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace kvr {
namespace {

QString FileNameOf(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

/// The system's reason for the last failed call, or fallback when it left none.
std::string SystemReason(const QString& fallback)
{
    return errno != 0 ? std::strerror(errno) : fallback.toStdString();
}

/// ReplaceFileWithBytes without the flush to disk, which QSaveFile always makes: a temporary file
/// beside the target, renamed over it.
bool ReplaceWithoutFlush(const std::string& path, std::string_view bytes, std::string& reason)
{
    const QFileInfo target(FileNameOf(path));
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    errno = 0;
    if (!file.open()) {
        reason = SystemReason(file.errorString());
        return false;
    }
    // A temporary file is readable by its owner alone: the file it replaces keeps its permissions,
    // and a new one is readable by all (an exported page is for a browser or a web server).
    file.setPermissions(target.exists() ? target.permissions()
                                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const auto size = static_cast<qint64>(bytes.size());
    errno = 0;
    if (file.write(bytes.data(), size) != size || !file.flush()) {
        reason = SystemReason(file.errorString());
        return false;
    }
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(file.fileName()).toStdString(), path, error);
    if (error) {
        reason = error.message();
        return false;
    }
    file.setAutoRemove(false);
    return true;
}

} // namespace

bool ReplaceFileWithBytes(const std::string& path, std::string_view bytes)
{
    std::string ignored;
    return ReplaceFileWithBytes(path, bytes, ignored);
}

bool ReplaceFileWithBytes(const std::string& path, std::string_view bytes, std::string& reason, FileSync sync)
{
    if (sync == FileSync::BySystem)
        return ReplaceWithoutFlush(path, bytes, reason);
    // QSaveFile writes a temporary file beside the target, syncs it and renames it on commit.
    QSaveFile file(FileNameOf(path));
    const auto fail = [&file, &reason] {
        reason = file.errorString().toStdString();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    const auto size = static_cast<qint64>(bytes.size());
    // QSaveFile buffers up to 16 KiB and its commit ignores a failure of the final flush (a full
    // disk): it would rename a cut temporary file over the old one. The flush is checked here.
    errno = 0;
    if (file.write(bytes.data(), size) != size || !file.flush()) {
        // Qt gives a failed write no reason of its own ("Unknown error"): the system's is in errno.
        reason = SystemReason(file.errorString());
        file.cancelWriting();
        return false;
    }
    return file.commit() || fail();
}

bool CopyToNewFile(const std::string& source, const std::string& target)
{
    QFile input(FileNameOf(source));
    if (!input.open(QIODevice::ReadOnly))
        return false;
    const QFileInfo targetInfo(FileNameOf(target));
    QTemporaryFile copy(targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!copy.open())
        return false;
    // The copy is linked in as target under its own permissions: give it those of the source.
    copy.setPermissions(input.permissions());
    char buffer[65536];
    for (qint64 read = 0; (read = input.read(buffer, sizeof(buffer))) != 0;) {
        if (read < 0 || copy.write(buffer, read) != read)
            return false;
    }
    if (!copy.flush() || ::fsync(copy.handle()) != 0)
        return false;
    // A hard link is made only where no file exists, in one step: target appears whole or not at
    // all. The temporary name goes when copy is destroyed.
    std::error_code error;
    std::filesystem::create_hard_link(QFile::encodeName(copy.fileName()).toStdString(), target, error);
    return !error;
}

} // namespace kvr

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

} // namespace

bool ReplaceFileWithBytes(const std::string& path, std::string_view bytes)
{
    std::string ignored;
    return ReplaceFileWithBytes(path, bytes, ignored);
}

bool ReplaceFileWithBytes(const std::string& path, std::string_view bytes, std::string& reason)
{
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
        const int writeError = errno;
        reason = writeError != 0 ? std::strerror(writeError) : file.errorString().toStdString();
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

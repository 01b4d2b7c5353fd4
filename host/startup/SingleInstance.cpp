/*
 * Keeps one QLockFile per user in the runtime directory, or in the generic configuration directory
 * when Qt reports none. Acquire makes a new lock object on each call, and Release destroys it,
 * which unlocks the file.
 */
#include "startup/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

CKVRSingleInstance::CKVRSingleInstance() = default;

QString CKVRSingleInstance::LockFilePath()
{
    QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (directory.isEmpty())
        directory = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QDir().mkpath(directory);
    return directory + QStringLiteral("/SYIRXPR-41338419-Y219-5825-D9RJ-385ZH2G9M65A.lock");
}

bool CKVRSingleInstance::Acquire()
{
    m_lock = std::make_unique<QLockFile>(LockFilePath());
    // tryLock takes over a lock whose process is gone (QLockFile checks the recorded process).
    return m_lock->tryLock(0);
}

void CKVRSingleInstance::Release()
{
    m_lock.reset();
}

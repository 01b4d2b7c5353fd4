#pragma once

#include <QLockFile>
#include <memory>

/// The single-instance lock of a user's Kelvora: a lock file in the user's runtime directory (the
/// configuration directory where there is none). A lock left behind by a process that no longer
/// runs is taken over, so a crash never keeps Kelvora from starting again.
class CKVRSingleInstance
{
public:
    CKVRSingleInstance();
    CKVRSingleInstance(const CKVRSingleInstance&) = delete;
    CKVRSingleInstance& operator=(const CKVRSingleInstance&) = delete;

    /// Takes the lock; false when another running Kelvora of this user holds it. The lock is held
    /// until this object is destroyed.
    bool Acquire();
    /// Gives the lock back (the destructor does too).
    void Release();

    /// The lock file's path.
    static QString LockFilePath();

private:
    std::unique_ptr<QLockFile> m_lock;
};

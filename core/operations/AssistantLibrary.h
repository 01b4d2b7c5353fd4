#pragma once

#include <QLibrary>
#include <memory>
#include <string>

class QWidget;

/// The path of an assistant library of the program directory, by its base name ("Dunmere" is
/// "libDunmere.so" on Linux, "Dunmere.dll" on Windows). The file name is given in full: the
/// assistant's data directory of the same base name stands beside the library, and a bare base
/// name would find that directory first.
std::string KVR_GetAssistantLibraryPath(const std::string& baseName);

/// One use of an assistant library of the program directory. Every user that loads the same
/// library shares one load (the host's module slot, an edit dialog run by the calendar, a dropped
/// web address), and the library is freed only when the last of them lets go: Qt frees a library
/// at the first unload of any of its QLibrary objects, which would pull the code from under a
/// window another user still shows. Before the library is freed, the deferred deletions still
/// queued are delivered, so no object of the library is destroyed after its code has gone.
/// User-interface thread only.
class CKVRAssistantLibrary
{
public:
    /// Loads the library; IsLoaded() says whether that worked and GetError() why not.
    explicit CKVRAssistantLibrary(const std::string& baseName);

    bool IsLoaded() const { return m_library != nullptr; }
    /// Why the library or an export could not be found, as the loader says it.
    const std::string& GetError() const { return m_error; }

    /// The export of that name, or null (GetError() then names it). Use KVR_RESOLVE_EXPORT
    /// (AssistantExports.h) to get it with its declared type.
    QFunctionPointer Resolve(const char* exportName);

    /// Lets go of this use now; the library is freed if it was the last.
    void Release() { m_library.reset(); }

private:
    std::shared_ptr<QLibrary> m_library;
    std::string m_error;
};

/// Tells the user that a library or one of its exports is missing: what is not installed (for
/// example "Calendar Assistant") and the loader's reason. Title "Error", stop icon.
void KVR_ShowNotInstalledMessage(const std::string& what, const std::string& reason, QWidget* parent);

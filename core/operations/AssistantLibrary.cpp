/*
 * Loads assistant libraries from the program directory and shares one loaded library among all
 * CKVRAssistantLibrary objects built for the same path while any of them lives, through a map of
 * weak pointers. The last owner's release runs FreeLibrary, which flushes queued deletions before
 * unloading. Load and resolve failures are kept as text in m_error, and
 * KVR_ShowNotInstalledMessage shows such a reason in an error dialog.
 */
#include "operations/AssistantLibrary.h"

#include "MessageDialog.h"
#include "settings/DirectoryCatalog.h"

#include <QCoreApplication>
#include <map>

namespace {

// The libraries loaded now, by path; each entry lives as long as one of its users does.
std::map<std::string, std::weak_ptr<QLibrary>>& LoadedLibraries()
{
    static std::map<std::string, std::weak_ptr<QLibrary>> libraries;
    return libraries;
}

void FreeLibrary(QLibrary* library)
{
    // Objects of the library whose deletion is still queued are destroyed while its code is there.
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    library->unload();
    delete library;
}

} // namespace

std::string KVR_GetAssistantLibraryPath(const std::string& baseName)
{
#if defined(_WIN32)
    const std::string fileName = baseName + ".dll";
#elif defined(__APPLE__)
    const std::string fileName = "lib" + baseName + ".dylib";
#else
    const std::string fileName = "lib" + baseName + ".so";
#endif
    // Example on Linux: "Dunmere" becomes the program directory, the separator, then
    // "libDunmere.so".
    return KVRDC_GetDirProgram() + KVR_PATH_SEPARATOR + fileName;
}

CKVRAssistantLibrary::CKVRAssistantLibrary(const std::string& baseName)
{
    const std::string path = KVR_GetAssistantLibraryPath(baseName);
    // operator[] creates an empty entry for a new path; a map reference stays valid across later
    // insertions.
    std::weak_ptr<QLibrary>& loaded = LoadedLibraries()[path];
    m_library = loaded.lock();
    if (m_library)
        return;
    auto library = std::make_unique<QLibrary>(QString::fromLocal8Bit(path));
    if (!library->load()) {
        m_error = library->errorString().toStdString();
        // The failed path's empty entry is removed so the map holds only loaded libraries.
        LoadedLibraries().erase(path);
        return;
    }
    // The custom deleter makes the last shared owner unload and delete the library.
    m_library = std::shared_ptr<QLibrary>(library.release(), FreeLibrary);
    loaded = m_library;
}

QFunctionPointer CKVRAssistantLibrary::Resolve(const char* exportName)
{
    // After a failed load this returns null and keeps the load error in m_error.
    if (!m_library)
        return nullptr;
    const QFunctionPointer function = m_library->resolve(exportName);
    if (function == nullptr)
        m_error = "The function " + std::string(exportName) + " was not found in " +
                  m_library->fileName().toStdString() + ".";
    return function;
}

void KVR_ShowNotInstalledMessage(const std::string& what, const std::string& reason, QWidget* parent)
{
    Trellis_MessageDialog("The " + what + " is not installed, so it cannot be opened.\n\n" + reason, "Error",
                          TRELLIS_MB_OK | TRELLIS_MB_ICONSTOP, parent);
}

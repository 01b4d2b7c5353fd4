#include "operations/AssistantLibrary.h"

#include "settings/DirectoryCatalog.h"

std::string KVR_GetAssistantLibraryPath(const std::string& baseName)
{
#if defined(_WIN32)
    const std::string fileName = baseName + ".dll";
#elif defined(__APPLE__)
    const std::string fileName = "lib" + baseName + ".dylib";
#else
    const std::string fileName = "lib" + baseName + ".so";
#endif
    return KVRDC_GetDirProgram() + KVR_PATH_SEPARATOR + fileName;
}

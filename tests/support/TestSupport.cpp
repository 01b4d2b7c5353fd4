/*
 * Implements the scoped helpers the tests share. Each constructor changes one piece of
 * process-wide state: a temporary directory, the time zone, the fixed clock, the data root or the
 * file size limit. Each destructor puts that state back, so an object's lifetime bounds the
 * change. ScopedDataRoot owns a TemporaryDirectory, makes it the catalog's root and lays out its
 * subdirectories. The file helpers read and write whole files in binary mode, with no newline
 * translation.
 */
#include "support/TestSupport.h"

#include "platform/LocalTime.h"
#include "settings/DirectoryCatalog.h"

#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/resource.h>

namespace kvr::test {

TemporaryDirectory::TemporaryDirectory()
{
    // mkdtemp replaces the trailing XXXXXX in place with a unique suffix and creates the
    // directory, so the pattern string becomes the path; data() gives it the writable buffer it
    // needs.
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvora-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary directory");
    m_path = pattern;
}

TemporaryDirectory::~TemporaryDirectory()
{
    // The error_code overload of remove_all does not throw, so a directory that is already gone
    // cannot make the destructor throw.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

ScopedTimeZone::ScopedTimeZone(const std::string& zone)
{
    const char* previous = std::getenv("TZ");
    // With TZ unset, the previous zone is taken as UTC, so the destructor then sets UTC rather
    // than leaving TZ unset.
    m_previous = previous != nullptr ? previous : "UTC";
    kvr::SetTimeZone(zone);
}

ScopedTimeZone::~ScopedTimeZone()
{
    kvr::SetTimeZone(m_previous);
}

ScopedFixedTime::ScopedFixedTime(std::time_t t)
{
    kvr::SetFixedTimeForTesting(t);
}

ScopedFixedTime::~ScopedFixedTime()
{
    kvr::SetFixedTimeForTesting(std::nullopt);
}

ScopedDataRoot::ScopedDataRoot()
{
    const std::string program = (m_directory.path() / "Kelvora").string();
    // The root is given as a command line: the quoted program path inside the temporary directory,
    // followed by an argument; a false return aborts construction.
    if (!KVRDC_SetDirRootFromCommandLine('"' + program + "\" /start", "Kelvora"))
        throw std::runtime_error("cannot set the data root");
    // create_directory makes one level only, so the parent of each category path must already
    // exist.
    for (const std::string& directory :
         {KVRDC_GetDirCategory(), KVRDC_GetDirMedia(), KVRDC_GetDirWebFrameData(),
          KVRDC_GetDirWebUpdateDownload(), KVRDC_GetDirDunmere(), KVRDC_GetDirScrapfell(),
          KVRDC_GetDirStartholm(), KVRDC_GetDirNudgeway(), KVRDC_GetDirTasklow(), KVRDC_GetDirGaugeford(),
          KVRDC_GetDirWatchcombe()})
        std::filesystem::create_directory(directory);
}

ScopedFileSizeLimit::ScopedFileSizeLimit(std::uint64_t limit)
{
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit current{};
    if (getrlimit(RLIMIT_FSIZE, &current) != 0)
        throw std::runtime_error("cannot read the file size limit");
    m_previousLimit = current.rlim_cur;
    // Only the soft limit rlim_cur is lowered and the hard limit is left alone, so the destructor
    // can raise the soft limit back without privileges.
    current.rlim_cur = limit;
    if (setrlimit(RLIMIT_FSIZE, &current) != 0)
        throw std::runtime_error("cannot set the file size limit");
}

ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    rlimit current{};
    // The hard limit is read again so that setrlimit rewrites it unchanged; results are not
    // checked, since a destructor has no way to report them.
    getrlimit(RLIMIT_FSIZE, &current);
    current.rlim_cur = m_previousLimit;
    setrlimit(RLIMIT_FSIZE, &current);
    std::signal(SIGXFSZ, m_previousHandler);
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool IsLibraryLoaded(const std::filesystem::path& path)
{
    // RTLD_NOLOAD finds a loaded library without loading it; the handle it returns is one more
    // reference, given back at once.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
        return false;
    // The extra reference that RTLD_NOLOAD took is dropped at once, so checking does not keep the
    // library loaded.
    dlclose(handle);
    return true;
}

} // namespace kvr::test

/*
 * Creates a download's target file under a free name and writes to it through a 64 KiB buffer.
 * Reserve picks the name from a lower-cased directory listing and then creates the file
 * exclusively. Write gathers small chunks and sends large ones straight to the disk. Finish
 * flushes and closes the file, and the destructor deletes it unless Finish succeeded. After a
 * failed write, m_failed makes every later Write return false.
 */
#include "DownloadFile.h"

#include "DownloadName.h"
#include "platform/TextNoCase.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <unordered_set>

namespace kvr::filegrabber {
namespace {

// Bytes gathered before they go to the disk in one write.
constexpr std::size_t BufferSize = 64 * 1024;
// Numbered names tried before a directory is given up as full of them.
constexpr int MostNumbers = 100000;

// The names in directory, in small letters: a name equal to one of them but for case is taken.
std::unordered_set<std::string> TakenNames(const std::filesystem::path& directory)
{
    std::unordered_set<std::string> taken;
    std::error_code error;
    // A listing error ends the loop with a partial set; the exclusive open below still refuses
    // existing names.
    for (std::filesystem::directory_iterator entry(directory, error), end; !error && entry != end;
         entry.increment(error))
        taken.insert(kvr::LowerCase(entry->path().filename().string()));
    return taken;
}

bool WriteAll(int descriptor, const char* bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = ::write(descriptor, bytes, count);
        // Interrupted writes are retried; zero bytes written or any other error gives up.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

std::unique_ptr<CDownloadFile> CDownloadFile::Reserve(const std::filesystem::path& directory,
                                                      const std::string& name)
{
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error)
        return nullptr;
    std::unordered_set<std::string> taken = TakenNames(directory);
    std::string candidate = name;
    // The first pass tries name itself, then NumberedFileName(name, 1), (name, 2) and so on.
    for (int number = 1; number <= MostNumbers; candidate = NumberedFileName(name, number++)) {
        if (taken.contains(kvr::LowerCase(candidate)))
            continue;
        const std::filesystem::path path = directory / candidate;
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0)
            return std::unique_ptr<CDownloadFile>(new CDownloadFile(path, descriptor));
        // EEXIST means another creator got the name first, so it is marked taken and the next
        // number is tried; any other error ends the search.
        if (errno != EEXIST)
            return nullptr;
        taken.insert(kvr::LowerCase(candidate));
    }
    return nullptr;
}

CDownloadFile::CDownloadFile(std::filesystem::path path, int descriptor)
    : m_path(std::move(path)), m_descriptor(descriptor)
{
    m_buffer.reserve(BufferSize);
}

CDownloadFile::~CDownloadFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    if (!m_finished) {
        std::error_code error;
        std::filesystem::remove(m_path, error);
    }
}

bool CDownloadFile::Write(const char* bytes, std::size_t count)
{
    if (m_failed)
        return false;
    // For example, 60 KiB buffered plus 10 KiB arriving exceeds 64 KiB, so the 60 KiB go out first
    // and the 10 KiB start a fresh buffer.
    if (m_buffer.size() + count > BufferSize && !Flush())
        return false;
    // A chunk at least one buffer long skips the copy and is written directly, after the flush.
    if (count >= BufferSize) {
        m_failed = !WriteAll(m_descriptor, bytes, count);
        return !m_failed;
    }
    m_buffer.insert(m_buffer.end(), bytes, bytes + count);
    return true;
}

bool CDownloadFile::Flush()
{
    m_failed = m_failed || !WriteAll(m_descriptor, m_buffer.data(), m_buffer.size());
    m_buffer.clear();
    return !m_failed;
}

bool CDownloadFile::Finish()
{
    if (m_finished)
        return true;
    const bool written = Flush();
    // The file is closed and the descriptor set to -1 even after a failed flush, so the destructor
    // does not close it again.
    const bool closed = ::close(m_descriptor) == 0;
    m_descriptor = -1;
    m_finished = written && closed;
    return m_finished;
}

} // namespace kvr::filegrabber

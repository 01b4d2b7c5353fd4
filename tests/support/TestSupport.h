#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

/// Helpers shared by the tests: temporary directories, a fixed clock and time zone, a data root.
namespace kvr::test {

/// A fresh directory under the system's temporary directory, removed with everything in it.
class TemporaryDirectory
{
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    /// The path of name inside the directory, as text.
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

/// Sets the process's time zone for the lifetime of the object, then restores the previous one.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const std::string& zone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::string m_previous;
};

/// Fixes the clock at a time for the lifetime of the object.
class ScopedFixedTime
{
public:
    explicit ScopedFixedTime(std::time_t t);
    ~ScopedFixedTime();
    ScopedFixedTime(const ScopedFixedTime&) = delete;
    ScopedFixedTime& operator=(const ScopedFixedTime&) = delete;
};

/// A program directory in a temporary directory, with the data subdirectories laid out, set as
/// the root of the directory catalog for the lifetime of the object.
class ScopedDataRoot
{
public:
    ScopedDataRoot();
    ScopedDataRoot(const ScopedDataRoot&) = delete;
    ScopedDataRoot& operator=(const ScopedDataRoot&) = delete;

    const std::filesystem::path& path() const { return m_directory.path(); }

private:
    TemporaryDirectory m_directory;
};

/// A full disk for the lifetime of the object: a write that makes any file of the process larger
/// than limit bytes fails (with EFBIG, the signal it would raise being ignored).
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(std::uint64_t limit);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    std::uint64_t m_previousLimit = 0;
    void (*m_previousHandler)(int) = nullptr;
};

/// Reads a whole file as bytes; an empty text when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
/// Writes bytes to a file, replacing it.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

/// Whether the shared library at path is loaded in this process now: a test of a plug-in checks
/// with it that the library was really freed.
bool IsLibraryLoaded(const std::filesystem::path& path);

} // namespace kvr::test

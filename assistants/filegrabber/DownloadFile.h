#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

/// The file a download writes: a new file whose name was free in its directory, written through a
/// buffer of bounded size and removed again unless the download finishes.
namespace kvr::filegrabber {

class CDownloadFile
{
public:
    /// Creates directory and its missing parents, then a new empty file for name in it: name
    /// itself when no entry of the directory has that name (letter case ignored, so "A.ZIP" takes
    /// "a.zip"), else its first numbered variant that is free ("a(1).zip", "a(2).zip", ...). The
    /// file is created exclusively, so no other download, process or planted link can have it; a
    /// name taken meanwhile is passed over. Null when the directory or the file cannot be made.
    static std::unique_ptr<CDownloadFile> Reserve(const std::filesystem::path& directory,
                                                  const std::string& name);

    /// Removes the file unless Finish succeeded.
    ~CDownloadFile();
    CDownloadFile(const CDownloadFile&) = delete;
    CDownloadFile& operator=(const CDownloadFile&) = delete;

    const std::filesystem::path& GetPath() const { return m_path; }

    /// Appends bytes; false when they cannot be written (a full disk).
    bool Write(const char* bytes, std::size_t count);
    /// Writes what is buffered and closes the file, which then stays; false when anything of it
    /// could not be written (the file is removed).
    bool Finish();

private:
    CDownloadFile(std::filesystem::path path, int descriptor);
    bool Flush();

    std::filesystem::path m_path;
    int m_descriptor;
    std::vector<char> m_buffer;
    bool m_failed = false;
    bool m_finished = false;
};

} // namespace kvr::filegrabber

#pragma once

#include "DownloadStatus.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

class CKVRInternetSession;

/// One download of the file grabber: a URL fetched into a file of its own.
namespace kvr::filegrabber {

struct DownloadJob
{
    /// The row's URL.
    std::string url;
    /// The directory the file goes to; made when missing.
    std::filesystem::path directory;
    /// The largest body taken, in bytes; 0 for no limit.
    std::int64_t sizeLimit = 0;
};

/// Receives the reports of a download while it runs ("Downloading" with its progress).
using DownloadReporter = std::function<void(DownloadStatus, const DownloadProgress&)>;

/// Downloads job.url through session into a new file in job.directory, named after the URL (see
/// DownloadFileName and CDownloadFile::Reserve), and returns Completed or Failed. Once the name is
/// reserved it reports "Downloading", then its progress at most once per progressInterval. The body
/// goes to the disk as it arrives, so files of any size take little memory. It fails when the URL
/// cannot be opened, the server answers with an error, the transfer breaks off, the body is larger
/// than the limit, or the file cannot be written; a failed download leaves no file behind.
DownloadStatus RunDownload(const DownloadJob& job, CKVRInternetSession& session,
                           std::chrono::milliseconds progressInterval, const DownloadReporter& report);

} // namespace kvr::filegrabber

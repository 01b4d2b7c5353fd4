#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// Where a row of the file grabber stands, and the reports the downloads send about it.
namespace kvr::filegrabber {

/// A row's status: "Pending" when listed, "Queued" when its download waits for a free transfer
/// slot, "Downloading" while it transfers, then "Completed" or "Failed", or "Cancelled" when the
/// user stopped it.
enum class DownloadStatus
{
    Pending,
    Queued,
    Downloading,
    Completed,
    Failed,
    Cancelled,
};

/// The status as the "Status" column names it.
const char* StatusText(DownloadStatus status);

/// How far a transfer has come.
struct DownloadProgress
{
    std::int64_t received = 0;
    /// The body's size, when the server announced it.
    std::optional<std::int64_t> total;
    /// Bytes per second lately.
    double speed = 0;
};

/// A report of a download: the row's URL (as the row has it), its new status and, while it
/// downloads, its progress. The downloads post it to the window ("CScrapfellDialog_FileDlMessage")
/// in the message, which owns it.
struct FileDownloadReport
{
    std::string url;
    DownloadStatus status = DownloadStatus::Downloading;
    DownloadProgress progress;
};

/// The "Status" column's text for a status: the status's name, and while downloading how much is
/// done and how fast ("Downloading 42% (1.2 MB/s)", or "Downloading 3.4 MB (1.2 MB/s)" when the
/// size is unknown).
std::string StatusColumnText(DownloadStatus status, const DownloadProgress& progress);

} // namespace kvr::filegrabber

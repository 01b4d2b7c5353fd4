/*
 * Turns a download's status and progress into the text of the list's Status column.
 */
#include "DownloadStatus.h"

#include "platform/StringPrintf.h"

#include <algorithm>

namespace kvr::filegrabber {
namespace {

// A size for people: "512 bytes", "20.0 KB", "3.4 MB", "1.2 GB".
std::string SizeText(double bytes)
{
    constexpr const char* units[] = {"KB", "MB", "GB", "TB"};
    if (bytes < 1024)
        return kvr::StringPrintf("%.0f bytes", bytes);
    int unit = 0;
    bytes /= 1024;
    // The loop stops at TB (unit 3), so larger sizes stay in TB; 5,000,000 bytes gives 4882.8 KB,
    // then 4.8 MB.
    while (bytes >= 1024 && unit < 3) {
        bytes /= 1024;
        ++unit;
    }
    return kvr::StringPrintf("%.1f %s", bytes, units[unit]);
}

} // namespace

const char* StatusText(DownloadStatus status)
{
    switch (status) {
    case DownloadStatus::Pending:
        return "Pending";
    case DownloadStatus::Queued:
        return "Queued";
    case DownloadStatus::Downloading:
        return "Downloading";
    case DownloadStatus::Completed:
        return "Completed";
    case DownloadStatus::Failed:
        return "Failed";
    case DownloadStatus::Cancelled:
        return "Cancelled";
    }
    // Reached only for a value outside the enumerators, which gives an empty text.
    return "";
}

std::string StatusColumnText(DownloadStatus status, const DownloadProgress& progress)
{
    std::string text = StatusText(status);
    if (status != DownloadStatus::Downloading)
        return text;
    if (progress.total && *progress.total > 0) {
        // Clamped at 100 when more arrives than was announced; 512 of 2048 bytes gives 25, the
        // division truncating.
        const std::int64_t percent = std::min<std::int64_t>(progress.received * 100 / *progress.total, 100);
        text += kvr::StringPrintf(" %d%%", static_cast<int>(percent));
    } else if (progress.received > 0) {
        // Without a known size, the bytes received so far are shown instead of a percentage.
        text += " " + SizeText(static_cast<double>(progress.received));
    }
    if (progress.speed > 0)
        text += " (" + SizeText(progress.speed) + "/s)";
    return text;
}

} // namespace kvr::filegrabber

/*
 * Writes a URL list as CR LF text through ReplaceFileWithBytes and reads it back. LoadLinkList
 * splits the bytes read at each LF, trims each line with TrimUrl and drops the lines left empty.
 */
#include "LinkListFile.h"

#include "UrlResolution.h"
#include "database/DatabaseFiles.h"

#include <string_view>

namespace kvr::filegrabber {

bool SaveLinkList(const std::string& path, const std::vector<std::string>& urls)
{
    std::string text;
    for (const std::string& url : urls)
        text.append(url).append("\r\n");
    return kvr::ReplaceFileWithBytes(path, text);
}

std::optional<std::vector<std::string>> LoadLinkList(const std::string& path)
{
    std::string bytes;
    if (!kvr::ReadFileBytes(path, bytes))
        return std::nullopt;
    std::vector<std::string> urls;
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = TrimUrl(rest.substr(0, end));
        // Without an LF, the last line runs to the end and all of rest is consumed, which ends the
        // loop. Otherwise the LF itself is skipped, and any CR before it stays in the line for
        // TrimUrl.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (!line.empty())
            urls.emplace_back(line);
    }
    return urls;
}

} // namespace kvr::filegrabber

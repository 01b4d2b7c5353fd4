#include "PageLinks.h"

#include "HtmlLinks.h"
#include "UrlResolution.h"
#include "platform/TextNoCase.h"

#include <utility>

namespace kvr::filegrabber {
namespace {

// Schemes whose links name nothing the file grabber could fetch.
bool IsSkippedScheme(std::string_view scheme)
{
    return kvr::EqualsNoCase(scheme, "javascript") || kvr::EqualsNoCase(scheme, "mailto") ||
           kvr::EqualsNoCase(scheme, "data");
}

void AppendResolved(const std::vector<std::string>& links, std::string_view base,
                    std::vector<std::string>& urls)
{
    for (const std::string& link : links) {
        if (link.starts_with('#'))
            continue;
        const UrlParts parts = SplitUrl(link);
        if (parts.scheme && IsSkippedScheme(*parts.scheme))
            continue;
        std::string url = ResolveUrl(base, link);
        if (url.empty())
            continue;
        url.resize(WithoutFragment(url).size());
        // A blank before the fragment ("b.zip #part") now ends the address; a list file cannot
        // keep it, and it would not show. The address is written as it is sent (the blank as
        // "%20"), which names the same file.
        if (TrimUrl(url).size() != url.size())
            url = EncodeForTransfer(url);
        urls.push_back(std::move(url));
    }
}

} // namespace

std::vector<std::string> ExtractPageUrls(std::string_view page, std::string_view pageAddress)
{
    const HtmlLinks links = ExtractHtmlLinks(page);
    std::string base(pageAddress);
    if (links.base) {
        if (std::string resolved = ResolveUrl(pageAddress, *links.base); !resolved.empty())
            base = std::move(resolved);
    }
    std::vector<std::string> urls;
    urls.reserve(links.anchors.size() + links.images.size());
    AppendResolved(links.anchors, base, urls);
    AppendResolved(links.images, base, urls);
    return urls;
}

std::string PageAddressOf(std::string_view typed)
{
    typed = TrimUrl(typed);
    const UrlParts parts = SplitUrl(typed);
    if (parts.scheme && parts.authority)
        return std::string(typed);
    return "http://" + std::string(typed);
}

} // namespace kvr::filegrabber

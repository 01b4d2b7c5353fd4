// Web pages as the file grabber reads them, and its link list files. The first input byte picks the
// page's address, the rest is the page, and also a list file. Whatever the bytes: every address
// listed is absolute, has no fragment and no scheme that names nothing to fetch, is one line
// without blanks around it, and is sent to a server with only the bytes a URL may hold; listing
// works in linear time (the page repeated to 64 KiB stays within a budget); a list file, loaded,
// saved and loaded again, holds the same addresses, and so does a list saved from a page.

#include "FuzzSupport.h"
#include "LinkListFile.h"
#include "PageLinks.h"
#include "UrlResolution.h"
#include "platform/TextNoCase.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kvr::fuzz::Check;

constexpr std::size_t amplifiedSize = 65536;
constexpr double budgetMilliseconds = 200;

// Addresses a page is fetched from, as typed: with a path, a bare host, another scheme, a local
// file, one with a query and a fragment, and none at all.
constexpr std::array<const char*, 6> pageAddresses = {
    "http://example.org/dir/page.html", "example.org",           "https://a.example:8080/",
    "file:///tmp/pages/index.html",     "http://h/a/b?q=1#frag", ""};

bool IsFetchable(std::string_view scheme)
{
    return !kvr::EqualsNoCase(scheme, "javascript") && !kvr::EqualsNoCase(scheme, "mailto") &&
           !kvr::EqualsNoCase(scheme, "data");
}

bool HoldsOnlyUrlBytes(std::string_view url)
{
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F || std::string_view("\"<>\\^`{|}").find(c) != std::string_view::npos)
            return false;
    }
    return true;
}

void CheckListed(const std::vector<std::string>& urls)
{
    for (const std::string& url : urls) {
        const kvr::filegrabber::UrlParts parts = kvr::filegrabber::SplitUrl(url);
        Check(parts.scheme.has_value(), "a listed address is absolute");
        Check(IsFetchable(*parts.scheme), "a listed address names something to fetch");
        Check(!parts.fragment.has_value(), "a listed address has no fragment");
        Check(kvr::filegrabber::TrimUrl(url) == url && url.find_first_of("\r\n") == std::string::npos,
              "a listed address is one line without blanks around it");
        Check(HoldsOnlyUrlBytes(kvr::filegrabber::EncodeForTransfer(url)),
              "an address is sent with only the bytes a URL may hold");
    }
}

std::filesystem::path listDirectory;

void RemoveListDirectory()
{
    std::error_code error;
    std::filesystem::remove_all(listDirectory, error);
}

std::vector<std::string> SavedAndLoaded(const std::vector<std::string>& urls)
{
    const std::string path = (listDirectory / "saved.txt").string();
    Check(kvr::filegrabber::SaveLinkList(path, urls), "a list is saved");
    const std::optional<std::vector<std::string>> loaded = kvr::filegrabber::LoadLinkList(path);
    Check(loaded.has_value(), "a saved list is loaded");
    return *loaded;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string directory = (std::filesystem::temp_directory_path() / "kelvora-fuzz-XXXXXX").string();
    if (mkdtemp(directory.data()) == nullptr)
        kvr::fuzz::Fail("a directory for the list files");
    listDirectory = directory;
    std::atexit(RemoveListDirectory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // A page without an address is one saved to disk and opened from there.
    const std::string_view typed = pageAddresses[data[0] % pageAddresses.size()];
    const std::string address = typed.empty() ? std::string() : kvr::filegrabber::PageAddressOf(typed);
    const std::string_view page = kvr::fuzz::AsText(data + 1, size - 1);

    const std::vector<std::string> urls = kvr::filegrabber::ExtractPageUrls(page, address);
    CheckListed(urls);
    Check(SavedAndLoaded(urls) == urls, "a list saved from a page is loaded as it was");

    const std::string listFile = (listDirectory / "list.txt").string();
    std::ofstream(listFile, std::ios::binary | std::ios::trunc)
        .write(page.data(), static_cast<std::streamsize>(page.size()));
    const std::optional<std::vector<std::string>> listed = kvr::filegrabber::LoadLinkList(listFile);
    Check(listed.has_value(), "a list file is loaded");
    Check(SavedAndLoaded(*listed) == *listed, "a list file saved again is loaded as it was");

    const std::string large = kvr::fuzz::Repeated(page, amplifiedSize);
    kvr::fuzz::CheckWithinBudget(budgetMilliseconds, "Listing the links of 64 KiB",
                                 [&] { kvr::filegrabber::ExtractPageUrls(large, address); });
    return 0;
}

/*
 * Decides what a drop or paste means from its clipboard formats: a URL format wins and is browsed;
 * otherwise HTML is handed on for link listing, together with the page address taken from its
 * SourceURL header or from a browser's private address format.
 */
#include "DropRules.h"

#include "TextBytes.h"
#include "UrlResolution.h"
#include "platform/TextNoCase.h"

#include <QString>
#include <string_view>

namespace kvr::filegrabber {
namespace {

constexpr std::string_view SourceUrlHeader = "SourceURL:";

std::string_view FirstLine(std::string_view text)
{
    // Anything after the first line break is dropped before trimming.
    return TrimUrl(text.substr(0, text.find_first_of("\r\n")));
}

// The page address a browser put beside a copied selection: UTF-16 from Firefox, UTF-8 from
// some other programs.
std::string SourceAddressOf(const TWLEXT_CLIPBOARDCONTENT& content)
{
    const TWLEXT_CLIPBOARDDATA* source =
        Trellis_FindClipboardFormat(content, Trellis_RegisterClipboardFormat("text/x-moz-url-priv"));
    if (source == nullptr)
        return {};
    const QByteArray& bytes = source->data;
    // A zero byte is taken as the mark of UTF-16; halving the byte count gives the number of code
    // units.
    std::string text = bytes.contains('\0')
                           ? kvr::ToBytes(QString::fromUtf16(
                                 reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2))
                           : bytes.toStdString();
    return std::string(FirstLine(text));
}

} // namespace

DropAction InterpretDrop(const TWLEXT_CLIPBOARDCONTENT& content)
{
    if (const TWLEXT_CLIPBOARDDATA* url = Trellis_FindClipboardFormat(content, TRELLIS_CF_URL)) {
        const std::string_view address(url->data.constData(), static_cast<std::size_t>(url->data.size()));
        return {DropAction::BrowsePage, std::string(FirstLine(address)), {}};
    }
    const TWLEXT_CLIPBOARDDATA* html = Trellis_FindClipboardFormat(content, TRELLIS_CF_HTML);
    if (html == nullptr)
        return {};
    std::string_view text(html->data.constData(), static_cast<std::size_t>(html->data.size()));
    const std::size_t header = text.find(SourceUrlHeader);
    // Without the header the whole data is listed, and the address falls back to the browser's
    // format, empty when that is absent too.
    if (header == std::string_view::npos)
        return {DropAction::ListLinks, SourceAddressOf(content), std::string(text)};
    const std::string address(FirstLine(text.substr(header + SourceUrlHeader.size())));
    // The header lines end where the page begins.
    const std::size_t page = kvr::LowerCase(text).find("<html");
    // When no html tag is found, the header lines stay in the text handed on.
    if (page != std::string::npos)
        text.remove_prefix(page);
    return {DropAction::ListLinks, address, std::string(text)};
}

} // namespace kvr::filegrabber

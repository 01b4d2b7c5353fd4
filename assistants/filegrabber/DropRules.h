#pragma once

#include "ClipboardData.h"

#include <string>

/// What the file grabber does with data dropped on its list or pasted into it.
namespace kvr::filegrabber {

struct DropAction
{
    enum Kind
    {
        /// Nothing: the data holds neither an address nor HTML.
        Ignore,
        /// Browse the page at address (an Internet shortcut or a link was dropped).
        BrowsePage,
        /// List the links of html, a piece of a page whose address is address (empty when the
        /// data does not tell: then only absolute links are listed).
        ListLinks,
    };

    Kind kind = Ignore;
    std::string address;
    std::string html;
};

/// The action for a drop or paste: an address ("UniformResourceLocator", a link or a shortcut)
/// is browsed; otherwise HTML ("HTML Format", a selection copied from a browser) has its links
/// listed. The page's address comes from the "SourceURL:" line that precedes the HTML on Windows,
/// or else from the address browsers on this desktop put beside a copied selection
/// ("text/x-moz-url-priv").
DropAction InterpretDrop(const TWLEXT_CLIPBOARDCONTENT& content);

} // namespace kvr::filegrabber

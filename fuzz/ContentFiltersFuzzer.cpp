// Web pages as the content filters get them: whatever the bytes, each filter keeps the bytes its
// rules keep, in order (so never more than it was given), exactly as the plain form of the rules
// does; and the filters work in linear time: on the page repeated to 64 KiB both together stay
// within a budget that a rescan of the page per match would far exceed.

#include "FuzzContent.h"
#include "FuzzSupport.h"
#include "LiteralContentFilters.h"

#include <string>
#include <string_view>

namespace {

using kvr::fuzz::Check;
using kvr::fuzz::ContentOf;
using kvr::fuzz::TextOf;

constexpr std::size_t amplifiedSize = 65536;
constexpr double budgetMilliseconds = 200;

std::string Filtered(void (*filter)(CKVRFileContent&), std::string_view page)
{
    CKVRFileContent content = ContentOf(page);
    filter(content);
    return TextOf(content);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view page = kvr::fuzz::AsText(data, size);
    const std::string withoutLinks = Filtered(kvr::fuzz::Filters::FilterHyperlinks, page);
    Check(withoutLinks.size() <= page.size(), "the hyperlink filter never lengthens a page");
    Check(withoutLinks == kvr::fuzz::literal::FilterHyperlinks(page),
          "the hyperlink filter keeps what its rules keep");
    const std::string withoutComments = Filtered(kvr::fuzz::Filters::FilterComments, page);
    Check(withoutComments.size() <= page.size(), "the comment filter never lengthens a page");
    Check(withoutComments == kvr::fuzz::literal::FilterComments(page),
          "the comment filter keeps what its rules keep");

    CKVRFileContent large = ContentOf(kvr::fuzz::Repeated(page, amplifiedSize));
    const std::int32_t largeSize = large.GetSize();
    kvr::fuzz::CheckWithinBudget(budgetMilliseconds, "Both filters on 64 KiB", [&] {
        kvr::fuzz::Filters::FilterHyperlinks(large);
        kvr::fuzz::Filters::FilterComments(large);
    });
    Check(large.GetSize() <= largeSize, "the filters never lengthen a page");
    return 0;
}

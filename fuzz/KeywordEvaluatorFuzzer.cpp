// Keyword expressions and the pages they are searched in. The input is an expression, a line feed
// and a page. Whatever the bytes, the keywords are split and found as the plain form of the rules
// splits and finds them (the fast search agrees with a search one position at a time from any
// start), the result lists exactly the keywords found, and the search works in linear time in the
// page: the first 256 bytes of the expression on the page repeated to 64 KiB stay within a budget.

#include "FuzzContent.h"
#include "FuzzSupport.h"
#include "LiteralContentFilters.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kvr::fuzz::Check;
using kvr::fuzz::ContentOf;

constexpr std::size_t amplifiedSize = 65536;
constexpr std::size_t timedExpressionSize = 256;
constexpr double budgetMilliseconds = 200;
// The keywords whose search is compared from several starts.
constexpr std::size_t comparedKeywords = 16;

/// The result the rules give: state 4 and the found keywords in expression order, or nothing.
KVR_WEBUPDATEMGR_RESULT ExpectedResult(const std::vector<std::string>& keywords, std::string_view page)
{
    KVR_WEBUPDATEMGR_RESULT result{KVR_WURESULT_NOMODIFICATION, {}};
    std::string found;
    for (const std::string& keyword : keywords) {
        if (kvr::fuzz::literal::Find(keyword, page, 0) == -1)
            continue;
        found += (result.state == KVR_WURESULT_KEYWORDSFOUND ? "; " : "") + keyword;
        result.state = KVR_WURESULT_KEYWORDSFOUND;
    }
    if (result.state == KVR_WURESULT_KEYWORDSFOUND)
        result.message = "Keywords found: " + found;
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input = kvr::fuzz::AsText(data, size);
    const std::size_t lineEnd = std::min(input.find('\n'), input.size());
    const std::string expression(input.substr(0, lineEnd));
    const std::string_view page = input.substr(std::min(lineEnd + 1, input.size()));
    const CKVRFileContent content = ContentOf(page);

    std::vector<std::string> keywords;
    CWebUpdateManager::SplitKeywords(expression, keywords, ';');
    Check(keywords == kvr::fuzz::literal::SplitKeywords(expression, ';'), "keywords split by the rules");

    const int pageSize = static_cast<int>(page.size());
    for (std::size_t index = 0; index < std::min(keywords.size(), comparedKeywords); ++index) {
        for (const int start :
             {-1, 0, static_cast<int>(index * 7) % (pageSize + 1), pageSize - 1, pageSize}) {
            Check(CWebUpdateManager::FindInContent(keywords[index], content, start) ==
                      kvr::fuzz::literal::Find(keywords[index], page, start),
                  "the fast search finds what a search one position at a time finds");
        }
    }

    KVR_WEBUPDATEMGR_RESULT result{KVR_WURESULT_NOMODIFICATION, {}};
    kvr::fuzz::Filters::ExpressionEvaluator(expression, content, result);
    const KVR_WEBUPDATEMGR_RESULT expected = ExpectedResult(keywords, page);
    Check(result.state == expected.state && result.message == expected.message,
          "the result lists exactly the keywords found");

    const CKVRFileContent large = ContentOf(kvr::fuzz::Repeated(page, amplifiedSize));
    const std::string timedExpression = expression.substr(0, timedExpressionSize);
    kvr::fuzz::CheckWithinBudget(budgetMilliseconds, "The keyword search on 64 KiB", [&] {
        KVR_WEBUPDATEMGR_RESULT largeResult{KVR_WURESULT_NOMODIFICATION, {}};
        kvr::fuzz::Filters::ExpressionEvaluator(timedExpression, large, largeResult);
    });
    return 0;
}

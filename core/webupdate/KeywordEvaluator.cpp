// The keyword action: the expression is a ';'-separated list of substrings, any of which is a hit.

#include "webupdate/WebUpdateManager.h"

// Splits on the separator; a trailing separator adds no empty token, but leading or doubled ones
// do, e.g. "a;;b;" gives "a", "", "b"; empty text gives an empty list.
void CWebUpdateManager::SplitKeywords(const std::string& text, std::vector<std::string>& list, char separator)
{
    list.clear();
    std::string token;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == separator) {
            list.push_back(token);
            token.clear();
            continue;
        }
        token += text[i];
        if (i + 1 == text.size())
            list.push_back(token);
    }
}

void CWebUpdateManager::ExpressionEvaluator(const std::string& keywords, const CKVRFileContent& document,
                                            KVR_WEBUPDATEMGR_RESULT& result)
{
    std::vector<std::string> tokens;
    SplitKeywords(keywords, tokens, ';');
    std::vector<std::string> found;
    for (const std::string& token : tokens) {
        if (FindInContent(token, document, 0) != -1) {
            result.state = KVR_WURESULT_KEYWORDSFOUND;
            found.push_back(token);
        }
    }
    // With no hit, the state and message are left as the caller set them.
    if (result.state != KVR_WURESULT_KEYWORDSFOUND)
        return;
    // Hits are listed in the order of the expression, a keyword given twice listed twice, e.g.
    // "Keywords found: a; b".
    result.message = "Keywords found: ";
    for (std::size_t i = 0; i < found.size(); ++i)
        result.message += (i == 0 ? "" : "; ") + found[i];
}

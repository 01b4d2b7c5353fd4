// The case-insensitive search shared by the content filters and the keyword evaluator.

#include "platform/TextNoCase.h"
#include "webupdate/WebUpdateManager.h"

int CWebUpdateManager::FindInContent(const std::string& pattern, const CKVRFileContent& document, int start)
{
    const int size = document.GetSize();
    if (start < 0)
        start = 0;
    if (start >= size)
        return -1;
    const std::size_t found =
        kvr::FindNoCase(std::string_view(document.GetData(), static_cast<std::size_t>(size)), pattern,
                        static_cast<std::size_t>(start));
    return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

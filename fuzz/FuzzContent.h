#pragma once

#include "FuzzSupport.h"
#include "webupdate/WebUpdateManager.h"

#include <cstring>
#include <string>
#include <string_view>

namespace kvr::fuzz {

/// The engine's content filters and keyword evaluator, reachable from the targets.
class Filters : public CWebUpdateManager
{
public:
    using CWebUpdateManager::ExpressionEvaluator;
    using CWebUpdateManager::FilterComments;
    using CWebUpdateManager::FilterHyperlinks;
};

/// A downloaded document holding bytes.
inline CKVRFileContent ContentOf(std::string_view bytes)
{
    CKVRFileContent content;
    if (!content.Allocate(static_cast<std::int32_t>(bytes.size())))
        Fail("a document of the input's size");
    if (!bytes.empty())
        std::memcpy(content.GetData(), bytes.data(), bytes.size());
    return content;
}

/// The bytes of a document.
inline std::string TextOf(const CKVRFileContent& content)
{
    return content.GetSize() == 0
               ? std::string()
               : std::string(content.GetData(), static_cast<std::size_t>(content.GetSize()));
}

} // namespace kvr::fuzz

#pragma once

#include "webupdate/FileContent.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace kvr::test {

/// A downloaded document holding bytes.
inline CKVRFileContent Content(const std::string& bytes)
{
    CKVRFileContent content;
    EXPECT_TRUE(content.Allocate(static_cast<std::int32_t>(bytes.size())));
    if (!bytes.empty())
        std::memcpy(content.GetData(), bytes.data(), bytes.size());
    return content;
}

/// The bytes of a downloaded document.
inline std::string Bytes(const CKVRFileContent& content)
{
    return content.GetSize() == 0 ? std::string() : std::string(content.GetData(), content.GetSize());
}

} // namespace kvr::test

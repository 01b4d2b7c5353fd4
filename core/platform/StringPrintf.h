#pragma once

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace kvr {

/// printf into a string, for the short fixed texts of dates, times and descriptions (at most 127
/// characters; longer output is cut).
template <typename... Args>
std::string StringPrintf(const char* pattern, Args... args)
{
    std::array<char, 128> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), pattern, args...);
    return {buffer.data(), static_cast<std::size_t>(std::clamp<int>(length, 0, buffer.size() - 1))};
}

} // namespace kvr

/*
 * Removes carriage returns and line feeds, leaving other characters in order.
 */
#include "OneLineText.h"

#include <algorithm>

namespace kvr {

std::string WithoutLineBreaks(std::string text)
{
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

} // namespace kvr

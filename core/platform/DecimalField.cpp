/*
 * Reads a fixed-width decimal field from stored text, never failing on short input.
 */
#include "platform/DecimalField.h"

namespace kvr {

int DecimalField(std::string_view text, std::size_t position, std::size_t width)
{
    std::size_t index = position;
    // The field is clamped to the text: "12" read at 0 with width 5 stops after two characters.
    const std::size_t end = position + width < text.size() ? position + width : text.size();
    while (index < end && std::string_view(" \t\n\v\f\r").find(text[index]) != std::string_view::npos)
        ++index;
    int value = 0;
    for (; index < end && text[index] >= '0' && text[index] <= '9'; ++index)
        value = value * 10 + (text[index] - '0');
    return value;
}

} // namespace kvr

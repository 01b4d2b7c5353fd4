/*
 * Turns a stored one-line description back into text by replacing each backslash followed by n
 * with a line break.
 */
#include "events/KVREvent.h"

namespace kvr {

std::string DescriptionToText(const std::string& description)
{
    std::string text;
    text.reserve(description.size());
    for (std::size_t i = 0; i < description.size(); ++i) {
        if (description[i] == '\\' && i + 1 < description.size() && description[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += description[i];
        }
    }
    return text;
}

} // namespace kvr

/*
 * Converts reminder text between the form the user types, with real line breaks, and the one-line
 * stored form, in which each line break is the two characters backslash and n.
 */
#include "events/ReminderDescription.h"

namespace kvr {

std::string DescriptionToText(const std::string& description)
{
    std::string text;
    text.reserve(description.size());
    for (std::size_t i = 0; i < description.size(); ++i) {
        // A backslash that is not followed by n, including one at the very end, is copied as is.
        if (description[i] == '\\' && i + 1 < description.size() && description[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += description[i];
        }
    }
    return text;
}

std::string TextToDescription(const std::string& text)
{
    std::string description;
    description.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            description += "\\n";
            // CR LF counts as one break: "a", CR, LF, "b" stores a, backslash, n, b.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            description += text[i];
        }
    }
    return description;
}

} // namespace kvr

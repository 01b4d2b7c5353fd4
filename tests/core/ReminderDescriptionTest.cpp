/*
 * Checks how a reminder's text, which may hold several lines, is turned into its stored
 * description and back, with each line break stored as the two characters backslash and n.
 */
#include "events/ReminderDescription.h"

#include <gtest/gtest.h>

namespace {

struct DescriptionCase
{
    const char* title;
    std::string text;
    std::string description;
};

TEST(ReminderDescriptionTest, EveryLineBreakIsStoredAsBackslashN)
{
    // A carriage return followed by a line feed counts as one break, a line feed followed by a
    // carriage return as two, and empty lines each keep their own break.
    const DescriptionCase cases[] = {
        {"line feed", "a\nb", "a\\nb"},
        {"carriage return and line feed", "a\r\nb", "a\\nb"},
        {"lone carriage return", "a\rb", "a\\nb"},
        {"empty lines kept", "a\n\r\n\rb\n", "a\\n\\n\\nb\\n"},
        {"line feed then carriage return are two breaks", "a\n\rb", "a\\n\\nb"},
        {"no break", "plain \\ text", "plain \\ text"},
    };
    for (const DescriptionCase& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string description = kvr::TextToDescription(c.text);
        EXPECT_EQ(description, c.description);
        // The stored description never holds a raw carriage return or line feed.
        EXPECT_EQ(description.find_first_of("\r\n"), std::string::npos);
    }
}

TEST(ReminderDescriptionTest, BackslashNShowsAsALineBreakWhereverItStands)
{
    EXPECT_EQ(kvr::DescriptionToText("a\\nb\\n"), "a\nb\n");
    // A backslash-n the user typed opens as a break too: the stored form cannot tell them apart.
    EXPECT_EQ(kvr::DescriptionToText("C:\\new"), "C:\new");
    // A backslash at the very end has no n after it, so it stays as it is.
    EXPECT_EQ(kvr::DescriptionToText("end\\"), "end\\");
    EXPECT_EQ(kvr::DescriptionToText(kvr::TextToDescription("one\r\ntwo")), "one\ntwo");
}

} // namespace

// The history rules: which content becomes a user buffer when the clipboard changes, and the
// bounds by count and bytes.

#include "ClipboardHistory.h"

#include "ClipboardTestData.h"

#include <gtest/gtest.h>

namespace {

using kvr::test::TextBuffer;

// The texts of the default buffer and of the user buffers, top first; "-" for an empty buffer,
// "secret" for a secret one and "preview:" before the preview of a preview-only one.
std::string Describe(const CCopyholtBuffer& buffer)
{
    switch (buffer.GetKind()) {
    case CCopyholtBuffer::Kind::EMPTY:
        return "-";
    case CCopyholtBuffer::Kind::SECRET:
        return "secret";
    case CCopyholtBuffer::Kind::PREVIEWONLY:
        return "preview:" + buffer.GetDescription().content;
    case CCopyholtBuffer::Kind::CONTENT:
        break;
    }
    return buffer.GetDescription().content;
}

std::vector<std::string> Rows(const CClipboardHistory& history)
{
    std::vector<std::string> rows{Describe(history.GetDefaultBuffer())};
    for (std::size_t index = 0; index < history.GetUserBufferCount(); ++index)
        rows.push_back(Describe(history.GetUserBuffer(index)));
    return rows;
}

// One step of a sequence: a change by another program ("A"), a secret one ("secret"), an empty
// clipboard ("-"), or a copy back of a user buffer ("copy 2" puts user buffer 2 on the clipboard).
void Apply(CClipboardHistory& history, const std::string& step, bool addAutomatically)
{
    if (step.starts_with("copy ")) {
        history.SetDefaultBuffer(history.GetUserBuffer(std::stoul(step.substr(5))));
    } else if (step == "secret") {
        history.ClipboardChanged(CCopyholtBuffer::Secret(), addAutomatically);
    } else if (step == "-") {
        history.ClipboardChanged({}, addAutomatically);
    } else {
        history.ClipboardChanged(TextBuffer(step), addAutomatically);
    }
}

struct SequenceCase
{
    const char* name;
    std::vector<std::string> steps;
    bool addAutomatically;
    std::vector<std::string> rows;
};

TEST(ClipboardHistoryTest, ThePreviousContentGoesOnTopUnlessItEqualsTheTopBuffer)
{
    const std::vector<SequenceCase> cases{
        {"three copies", {"A", "B", "C"}, true, {"C", "B", "A"}},
        {"without adding automatically", {"A", "B", "C"}, false, {"C"}},
        {"the same content again changes nothing", {"A", "B", "B"}, true, {"B", "A"}},
        {"content going back and forth", {"A", "B", "A", "B"}, true, {"B", "A", "B", "A"}},
        {"a copy back adds nothing, and is not added again when it equals the top",
         {"A", "B", "C", "copy 1", "copy 0", "D"},
         true,
         {"D", "B", "A"}},
        {"a secret content is never added", {"A", "secret", "B"}, true, {"B", "A"}},
        {"an emptied clipboard is never added", {"A", "-", "B"}, true, {"B", "A"}},
    };
    for (const SequenceCase& sequence : cases) {
        SCOPED_TRACE(sequence.name);
        CClipboardHistory history;
        for (const std::string& step : sequence.steps)
            Apply(history, step, sequence.addAutomatically);
        EXPECT_EQ(Rows(history), sequence.rows);
    }
}

TEST(ClipboardHistoryTest, BeyondTheCountTheBuffersAddedLongestAgoGoFirst)
{
    CClipboardHistory history({3, 1 << 20});
    for (const char* text : {"A", "B", "C", "D", "E"})
        history.ClipboardChanged(TextBuffer(text), true);
    EXPECT_EQ(Rows(history), (std::vector<std::string>{"E", "D", "C", "B"}));

    // A drop at the bottom stays; the oldest history buffer above it goes.
    history.AppendUserBuffer(TextBuffer("dropped"));
    EXPECT_EQ(Rows(history), (std::vector<std::string>{"E", "D", "C", "dropped"}));
    history.ClipboardChanged(TextBuffer("F"), true);
    EXPECT_EQ(Rows(history), (std::vector<std::string>{"F", "E", "D", "dropped"}));

    history.SetLimits({1, 1 << 20});
    EXPECT_EQ(Rows(history), (std::vector<std::string>{"F", "E"}));
}

TEST(ClipboardHistoryTest, TheUserBuffersHoldNoMoreBytesThanTheBoundAndLargerContentsKeepTheirPreview)
{
    CClipboardHistory history({100, 10});
    for (const char* text : {"1111", "2222", "3333", "4444"})
        history.ClipboardChanged(TextBuffer(text), true);
    EXPECT_EQ(Rows(history), (std::vector<std::string>{"4444", "3333", "2222"}));
    EXPECT_EQ(history.GetUserBytes(), 8);

    // Larger than the whole bound: kept as its preview, as the default buffer and in the history.
    history.ClipboardChanged(TextBuffer("a long text"), true);
    history.ClipboardChanged(TextBuffer("5555"), true);
    EXPECT_EQ(Rows(history), (std::vector<std::string>{"5555", "preview:a long text", "4444", "3333"}));
    EXPECT_EQ(history.GetUserBytes(), 8);
    EXPECT_EQ(history.GetUserBuffer(0).GetSize(), 11);

    // A tighter bound applies at once.
    history.SetLimits({100, 4});
    EXPECT_EQ(Rows(history), (std::vector<std::string>{"5555", "preview:a long text", "4444"}));
    EXPECT_EQ(history.GetUserBytes(), 4);
}

TEST(ClipboardHistoryTest, FreedBuffersLeaveAndIdsStayWithTheirBuffers)
{
    CClipboardHistory history;
    for (const char* text : {"A", "B", "C", "D"})
        history.ClipboardChanged(TextBuffer(text), true);
    const std::uint64_t idOfA = history.GetUserBufferId(2);

    EXPECT_TRUE(history.FreeUserBuffer(0));
    EXPECT_FALSE(history.FreeUserBuffer(5));
    EXPECT_EQ(Rows(history), (std::vector<std::string>{"D", "B", "A"}));
    EXPECT_EQ(history.GetUserBufferId(1), idOfA);

    history.FreeAllUserBuffers();
    EXPECT_EQ(Rows(history), (std::vector<std::string>{"D"}));
    EXPECT_EQ(history.GetUserBytes(), 0);
    // Ids are never given again.
    history.ClipboardChanged(TextBuffer("E"), true);
    EXPECT_GT(history.GetUserBufferId(0), idOfA);
}

} // namespace

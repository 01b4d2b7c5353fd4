// The buffer and how it shows in the list: its kind and preview, and when two buffers are equal.

#include "CopyholtBuffer.h"

#include "ClipboardTestData.h"

#include <gtest/gtest.h>

namespace {

using kvr::test::Bytes;

// One row of the description table: a name for the failure trace, the content a buffer is built
// from, and the kind and preview its description must show.
struct DescriptionCase
{
    const char* name;
    TWLEXT_CLIPBOARDCONTENT content;
    CBufferDescription expected;
};

// The expected previews show the rule: a text kind shows its text, and a kind without text shows
// "Memory Size = N Bytes" with N summed over all formats. For example, 40 picture bytes plus 16
// wave bytes make 56.
TEST(CopyholtBufferTest, ABufferIsDescribedByTheFirstKindItHolds)
{
    const QByteArray html = Bytes("<b>bold</b>");
    const QByteArray wave = Bytes("RIFF....WAVEfmt ");
    const QByteArray picture(40, 'p');
    const std::vector<DescriptionCase> cases{
        {"text", {{TRELLIS_CF_TEXT, "text/plain", Bytes("hello")}}, {"Text", "hello"}},
        {"HTML with its text, HTML first",
         {{TRELLIS_CF_HTML, "text/html", html}, {TRELLIS_CF_TEXT, "text/plain", Bytes("bold")}},
         {"HTML", "bold"}},
        {"HTML without text",
         {{TRELLIS_CF_HTML, "text/html", html}},
         {"Other format", "Memory Size = 11 Bytes"}},
        {"sound before picture, sizes summed",
         {{TRELLIS_CF_BITMAP, "image/png", picture}, {TRELLIS_CF_WAVE, "audio/wav", wave}},
         {"Sound", "Memory Size = 56 Bytes"}},
        {"text before picture",
         {{TRELLIS_CF_BITMAP, "image/png", picture}, {TRELLIS_CF_TEXT, "text/plain", Bytes("caption")}},
         {"Text", "caption"}},
        {"picture", {{TRELLIS_CF_BITMAP, "image/png", picture}}, {"Image", "Memory Size = 40 Bytes"}},
        {"an address",
         {{TRELLIS_CF_URL, "text/x-moz-url", Bytes("https://example.org/")}},
         {"Other format", "Memory Size = 20 Bytes"}},
    };
    for (const DescriptionCase& description : cases) {
        SCOPED_TRACE(description.name);
        EXPECT_EQ(CCopyholtBuffer(description.content).GetDescription(), description.expected);
    }
    // A buffer built with no content describes itself as the default clipboard, empty.
    EXPECT_EQ(CCopyholtBuffer().GetDescription(), (CBufferDescription{"Default Clipboard", "Empty"}));
}

// The preview keeps at most 255 bytes, adds "..." when it cuts, and moves a cut that would split a
// UTF-8 character back to before it. For example, 253 "a" plus "a" plus the 2-byte "é" is 256
// bytes, and the cut at 255 would split "é", so 254 bytes remain. A lone invalid byte such as 0xE9
// before "x" counts as one character, so it stays.
TEST(CopyholtBufferTest, PreviewsStopAfter255BytesBeforeACharacter)
{
    const std::string a253(253, 'a');
    const std::pair<std::string, std::string> cases[] = {
        {std::string(255, 'a'), std::string(255, 'a')},
        {std::string(256, 'a'), std::string(255, 'a') + "..."},
        // "é" is 2 bytes, "€" 3, the emoji 4: a cut inside any of them moves before it.
        {a253 + "\xC3\xA9", a253 + "\xC3\xA9"},
        {a253 + "a\xC3\xA9", a253 + "a..."},
        {a253 + "\xE2\x82\xAC", a253 + "..."},
        {std::string(252, 'a') + "\xF0\x9F\x98\x80", std::string(252, 'a') + "..."},
        {std::string(251, 'a') + "\xF0\x9F\x98\x80" + "b", std::string(251, 'a') + "\xF0\x9F\x98\x80..."},
        // Bytes that are not UTF-8 are characters of their own.
        {std::string(300, '\x80'), std::string(255, '\x80') + "..."},
        {std::string(254, 'a') + "\xE9xyz", std::string(254, 'a') + "\xE9..."},
    };
    // The failure message prints the size and the tail from byte 250, because every case differs
    // only near the 255-byte cut.
    for (const auto& [text, preview] : cases)
        EXPECT_EQ(TextPreview(text), preview) << text.size() << " bytes ending " << text.substr(250);
}

// Equality compares the content record by record in order, and also compares the kind. This is why
// a secret, an empty or a preview-only buffer never equals a full one, even one built from the
// same bytes.
TEST(CopyholtBufferTest, BuffersAreEqualWithTheSameFormatsInTheSameOrderWithTheSameBytes)
{
    const TWLEXT_CLIPBOARDDATA text{TRELLIS_CF_TEXT, "text/plain", Bytes("same")};
    const TWLEXT_CLIPBOARDDATA html{TRELLIS_CF_HTML, "text/html", Bytes("<i>same</i>")};
    const CCopyholtBuffer buffer({text, html});
    const std::pair<const char*, CCopyholtBuffer> different[] = {
        {"fewer formats", CCopyholtBuffer({text})},
        {"other order", CCopyholtBuffer({html, text})},
        {"other bytes", CCopyholtBuffer({{TRELLIS_CF_TEXT, "text/plain", Bytes("Same")}, html})},
        {"empty", CCopyholtBuffer()},
        {"secret", CCopyholtBuffer::Secret()},
        {"its preview", buffer.PreviewOnly()},
    };
    // A content built separately with the same bytes compares equal, so equality goes by value and
    // not by identity.
    EXPECT_EQ(buffer, CCopyholtBuffer({text, {TRELLIS_CF_HTML, "text/html", Bytes("<i>same</i>")}}));
    for (const auto& [name, other] : different)
        EXPECT_FALSE(buffer == other) << name;
    // Two previews of one buffer are equal to each other, although neither equals the buffer they
    // came from.
    EXPECT_EQ(buffer.PreviewOnly(), buffer.PreviewOnly());
}

// A preview-only buffer drops every format's bytes. It still reports the original 1000-byte size
// and description, so its list row looks unchanged, and a note explains why the data is gone.
TEST(CopyholtBufferTest, APreviewOnlyBufferKeepsItsRowAndSizeButNoData)
{
    const CCopyholtBuffer buffer = kvr::test::TextBuffer(std::string(1000, 'x'));

    const CCopyholtBuffer preview = buffer.PreviewOnly();

    EXPECT_EQ(preview.GetKind(), CCopyholtBuffer::Kind::PREVIEWONLY);
    EXPECT_FALSE(preview.HasContent());
    EXPECT_TRUE(preview.GetContent().empty());
    EXPECT_EQ(preview.Find(TRELLIS_CF_TEXT), nullptr);
    EXPECT_EQ(preview.GetDescription(), buffer.GetDescription());
    EXPECT_EQ(preview.GetSize(), 1000);
    EXPECT_EQ(preview.GetHeldSize(), 0);
    EXPECT_FALSE(preview.GetNote().empty());
}

} // namespace

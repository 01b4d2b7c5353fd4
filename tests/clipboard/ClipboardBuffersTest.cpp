// The buffers kept in step with Qt's in-process clipboard: the history rules as the clipboard
// changes, copying back, emptying, secrets, pictures and drops.

#include "ClipboardBuffers.h"

#include "ClipboardFormats.h"
#include "ClipboardTestData.h"
#include "host/HostTestSupport.h"
#include "support/GuiTestApplication.h"

#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Gives the tests a GUI application, which the clipboard needs; gtest takes ownership of the
// environment, and the pointer is kept only so that the call runs.
const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

using kvr::test::Bytes;
using Rows = std::vector<std::string>;

QClipboard* Clipboard()
{
    return QGuiApplication::clipboard();
}

class ClipboardBuffersTest : public testing::Test
{
protected:
    // The clipboard is shared by the whole process, so it is cleared so that no test sees content
    // left by an earlier one. The settings member is built before this body runs, so the
    // automatic-adding flag is written into the empty settings.
    ClipboardBuffersTest()
    {
        Clipboard()->clear();
        KVR_SetRegCopyholtAddNewBuffersAutomatically(true);
    }

    // buffers stays null until Start, so every test calls it before reading rows; a test may fill
    // the clipboard first to see content that was there before.
    void Start(const CHistoryLimits& limits = {})
    {
        buffers = std::make_unique<CClipboardBuffers>(limits, [this] { ++changes; });
        buffers->Start();
    }

    // The default buffer's preview, then the user buffers', top first ("-" for an empty buffer).
    Rows Shown() const
    {
        Rows rows;
        for (std::size_t row = 0; row < buffers->GetRowCount(); ++row) {
            const CCopyholtBuffer& buffer = *buffers->GetBuffer(row);
            rows.push_back(buffer.IsEmpty() ? "-" : buffer.GetDescription().content);
        }
        return rows;
    }

    bool DefaultShows(const std::string& preview) const
    {
        // qWaitFor turns the event loop until the default buffer shows the preview or its timeout
        // passes, returning false on timeout.
        return QTest::qWaitFor([&] { return Shown().front() == preview; });
    }

    // Copies text as another program would and waits until the buffers have taken it.
    void Copy(const char* text)
    {
        // Waiting after each copy makes sure every copy is taken on its own, not folded into one
        // burst.
        Clipboard()->setText(QString::fromUtf8(text));
        ASSERT_TRUE(DefaultShows(text)) << text;
    }

    kvr::test::ScopedEmptySettings settings;
    std::unique_ptr<CClipboardBuffers> buffers;
    // Incremented by the change callback, so tests can count notifications.
    int changes = 0;
};

TEST_F(ClipboardBuffersTest, EachCopyPushesThePreviousContentOnTopAndTheSameCopyAgainAddsNothing)
{
    Start();
    Copy("A");
    Copy("B");
    Copy("C");
    EXPECT_EQ(Shown(), (Rows{"C", "B", "A"}));

    // Setting the text already shown adds no row: C appears only once below D.
    Clipboard()->setText(QStringLiteral("C"));
    Copy("D");
    EXPECT_EQ(Shown(), (Rows{"D", "C", "B", "A"}));

    // With automatic adding off, a new copy replaces the default buffer instead of pushing it
    // down, so D is lost.
    KVR_SetRegCopyholtAddNewBuffersAutomatically(false);
    Copy("E");
    EXPECT_EQ(Shown(), (Rows{"E", "C", "B", "A"}));
}

TEST_F(ClipboardBuffersTest, TheClipboardIsReadOnceTheEventLoopTurnsAndABurstOfChangesOnce)
{
    Clipboard()->setText(QStringLiteral("there before"));
    Start();
    ASSERT_TRUE(DefaultShows("there before"));

    // Three changes in one turn of the event loop are read as one: "3" is taken, and only "there
    // before" is pushed below it.
    for (const char* text : {"1", "2", "3"})
        Clipboard()->setText(QString::fromUtf8(text));
    // Nothing is read inside the clipboard's notification.
    EXPECT_EQ(Shown(), (Rows{"there before"}));

    ASSERT_TRUE(DefaultShows("3"));
    EXPECT_EQ(Shown(), (Rows{"3", "there before"}));
}

TEST_F(ClipboardBuffersTest, CopyingBackPutsTheBufferOnTheClipboardMarkedAsOursAndAddsNoRow)
{
    Start();
    Copy("A");
    Copy("B");
    Copy("C");

    const int before = changes;
    // Row 2 holds A; the clipboard gets it with the own-copy mark, and the default buffer shows it
    // without a new row.
    ASSERT_TRUE(buffers->CopyToClipboard(2));
    EXPECT_EQ(Clipboard()->text(), QStringLiteral("A"));
    EXPECT_TRUE(Clipboard()->mimeData()->hasFormat(QString::fromLatin1(COPYHOLT_OWN_COPY_MIME_TYPE)));
    EXPECT_EQ(Shown(), (Rows{"A", "B", "A"}));
    // The copy, then its notification read back as ours.
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes == before + 2; }));
    EXPECT_EQ(Shown(), (Rows{"A", "B", "A"}));
    // A late second notification of our own copy (as an X server sends one) is ours as well.
    Q_EMIT Clipboard()->dataChanged();
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes == before + 3; }));
    EXPECT_EQ(Shown(), (Rows{"A", "B", "A"}));
    Copy("D");
    EXPECT_EQ(Shown(), (Rows{"D", "A", "B", "A"}));

    // Row 0 is the default buffer and row 9 does not exist; both are refused.
    EXPECT_FALSE(buffers->CopyToClipboard(0));
    EXPECT_FALSE(buffers->CopyToClipboard(9));
}

TEST_F(ClipboardBuffersTest, FreeingRowZeroEmptiesTheClipboardWithoutAddingARow)
{
    Start();
    Copy("A");
    Copy("B");

    // Freeing the default buffer clears the clipboard, and the emptied buffer is not pushed down
    // when C arrives.
    buffers->Free(0);
    EXPECT_EQ(Shown(), (Rows{"-", "A"}));
    EXPECT_FALSE(Clipboard()->mimeData()->hasText());
    Copy("C");
    EXPECT_EQ(Shown(), (Rows{"C", "A"}));

    buffers->Free(1);
    EXPECT_EQ(Shown(), (Rows{"C"}));
    Copy("D");
    buffers->FreeAll();
    EXPECT_EQ(Shown(), (Rows{"-"}));
    EXPECT_FALSE(Clipboard()->mimeData()->hasText());
}

TEST_F(ClipboardBuffersTest, ContentMarkedSecretIsNeitherKeptNorShown)
{
    Start();
    Copy("A");

    auto* secret = new QMimeData;
    secret->setText(QStringLiteral("hunter2"));
    secret->setData(QString::fromLatin1(COPYHOLT_PASSWORD_HINT_MIME_TYPE), "secret");
    Clipboard()->setMimeData(secret);
    // A secret marked by the password hint is kept only as a "Secret" row without content, and the
    // next copy replaces it instead of pushing it down.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return buffers->GetBuffer(0)->GetKind() == CCopyholtBuffer::Kind::SECRET; }));
    EXPECT_EQ(Shown(), (Rows{"Secret", "A"}));
    EXPECT_FALSE(buffers->GetBuffer(0)->HasContent());
    Copy("B");
    EXPECT_EQ(Shown(), (Rows{"B", "A"}));

    const std::uint16_t hint = Trellis_RegisterClipboardFormat(COPYHOLT_PASSWORD_HINT_MIME_TYPE);
    // A drop carrying the hint is refused outright.
    EXPECT_FALSE(buffers->AddDropped({{TRELLIS_CF_TEXT, "text/plain", Bytes("hunter2")},
                                      {hint, COPYHOLT_PASSWORD_HINT_MIME_TYPE, Bytes("secret")}}));
    EXPECT_EQ(Shown(), (Rows{"B", "A"}));
}

TEST_F(ClipboardBuffersTest, APictureIsKeptAsOnePng)
{
    Start();
    const QImage picture = kvr::test::FourColours();
    Clipboard()->setImage(picture);
    ASSERT_TRUE(QTest::qWaitFor([&] { return buffers->GetBuffer(0)->GetDescription().item == "Image"; }));

    const TWLEXT_CLIPBOARDCONTENT& content = buffers->GetBuffer(0)->GetContent();
    ASSERT_EQ(content.size(), 1u);
    EXPECT_EQ(content[0].format, TRELLIS_CF_BITMAP);
    EXPECT_TRUE(kvr::test::SamePixels(QImage::fromData(content[0].data, "PNG"), picture));
}

TEST_F(ClipboardBuffersTest, AContentLargerThanTheBoundKeepsItsPreviewAndCannotBeCopiedBack)
{
    // The 33-byte text exceeds the 16 given as the second limit, so only its preview is kept.
    Start({10, 16});
    Copy("a text of more than sixteen bytes");
    Copy("short");

    const CCopyholtBuffer& large = *buffers->GetBuffer(1);
    EXPECT_EQ(large.GetKind(), CCopyholtBuffer::Kind::PREVIEWONLY);
    EXPECT_EQ(large.GetDescription().content, "a text of more than sixteen bytes");
    EXPECT_FALSE(buffers->CopyToClipboard(1));
    EXPECT_EQ(Clipboard()->text(), QStringLiteral("short"));
}

TEST_F(ClipboardBuffersTest, DropsAreAddedAtTheBottomInTheKeptFormats)
{
    Start();
    Copy("A");
    Copy("B");
    const std::uint16_t privateFormat = Trellis_RegisterClipboardFormat("application/x-private");

    // Only the text format is kept from the first drop, and a drop with no kept format is refused.
    EXPECT_TRUE(buffers->AddDropped({{privateFormat, "application/x-private", Bytes("private")},
                                     {TRELLIS_CF_TEXT, "text/plain", Bytes("dropped")}}));
    EXPECT_FALSE(buffers->AddDropped({{privateFormat, "application/x-private", Bytes("private")}}));

    EXPECT_EQ(Shown(), (Rows{"B", "A", "dropped"}));
    EXPECT_EQ(buffers->GetBuffer(2)->GetContent().size(), 1u);
}

} // namespace

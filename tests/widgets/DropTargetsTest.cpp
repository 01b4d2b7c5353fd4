// Drops as a user makes them: real drag-enter, drag-move and drop events with real QMimeData sent
// to the window the targets are registered on.

#include "ClipboardData.h"
#include "MessageDialog.h"
#include "MessageNames.h"
#include "TrellisOleDropTarget.h"
#include "TrellisOleListDropTarget.h"
#include "support/GuiTestApplication.h"

#include <QBuffer>
#include <QDropEvent>
#include <QImage>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Registering the GUI environment in a static initializer makes the application exist before any
// test here builds a widget. The pointer is kept only so that the call runs.
const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

using Records = TWLEXT_CLIPBOARDCONTENT;

// Encodes an image to PNG bytes in memory. The format cases call it for both the offered data and
// the expected data, so they compare two encodings of the same image.
QByteArray Png(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QImage RedSquare()
{
    QImage image(3, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

// A window that keeps what its drop targets told it.
class NotifyWindow : public QObject
{
public:
    // One notification from a drop target. The wParam carries the target, the lParam its
    // identifier, and the content is taken out of the event.
    struct Drop
    {
        kvr::MessageWParam target;
        kvr::MessageLParam identifier;
        std::unique_ptr<TWLEXT_CLIPBOARDCONTENT> content;
    };
    std::vector<Drop> drops;
    int listDrops = 0;

    // Drop notifications are posted, so nothing is recorded until this flushes this object's
    // posted events. Tests call it after their drags.
    std::vector<Drop>& Deliver()
    {
        QCoreApplication::sendPostedEvents(this);
        return drops;
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == kvr::RegisterMessage(kvr::ItemDroppedMessageName)) {
            const auto* message = static_cast<const kvr::RegisteredMessageEvent*>(event);
            // GetDropData takes the dropped records out of the event. A null result there makes
            // the format test's ASSERT_NE fail.
            drops.push_back(
                {message->wParam(), message->lParam(), CTrellisOleDropTarget::GetDropData(event)});
            return true;
        }
        // The list target's notification carries no data, so it is only counted.
        if (event->type() == kvr::RegisterMessage("DropTargetsTest_ListDrop")) {
            ++listDrops;
            return true;
        }
        // Any other event goes to QObject, so the object keeps its normal behaviour.
        return QObject::event(event);
    }
};

class DropTargetsTest : public testing::Test
{
protected:
    DropTargetsTest()
    {
        // Any message box the targets would show is recorded instead and answered with OK. A
        // refused drop therefore cannot block the test on a modal dialog.
        Trellis_SetMessageDialogHandlerForTesting([this](const TRELLIS_MESSAGE& message) {
            messages.push_back(message);
            return TRELLIS_IDOK;
        });
        // Each test starts with the main target on the list widget, identifier 8503 and no
        // acceptance callback. Tests may set these again before dragging.
        target.Register(&list);
        target.SetGUIID(8503);
        target.SetNotifyParameters(&window, nullptr);
    }
    // Removing the handler after each test lets later suites show real boxes.
    ~DropTargetsTest() override { Trellis_SetMessageDialogHandlerForTesting({}); }

    // Drags data over the widget and drops it there, as the user does; returns whether the drop
    // was taken, and the action of the last move. A drag refused on the way leaves the widget, as a
    // real one does (Qt routes moves and drops to the widget that took the drag's entry until the
    // drag leaves or drops).
    static std::pair<bool, Qt::DropAction> DragAndDrop(QWidget* widget, const QMimeData& data,
                                                       Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPoint point(5, 5);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(point, actions, &data, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(widget, &enter);
        // A refused entry ends the drag without a leave event, as in Qt nothing is routed to a
        // widget that did not take the entry.
        if (!enter.isAccepted())
            return {false, Qt::IgnoreAction};
        QDragMoveEvent move(point, actions, &data, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(widget, &move);
        if (!move.isAccepted()) {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(widget, &leave);
            return {false, Qt::IgnoreAction};
        }
        QDropEvent drop(point, actions, &data, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(widget, &drop);
        // The reported action is the one the target set on the last move. The drop event itself
        // only says whether the drop was taken.
        return {drop.isAccepted(), move.dropAction()};
    }

    QListWidget list;
    NotifyWindow window;
    CTrellisOleDropTarget target;
    std::vector<TRELLIS_MESSAGE> messages;
};

struct FormatCase
{
    const char* name;
    std::function<void(QMimeData&)> offer;
    Records expected;
};

TEST_F(DropTargetsTest, EveryFormatArrivesUnderItsNumberWithItsMimeType)
{
    // A directory of 300 'd' characters and a non-ASCII file name check that no long path is cut
    // and no character is mangled.
    const QString longPath =
        QStringLiteral("/tmp/") + QString(300, QLatin1Char('d')) + QStringLiteral("/notes é.txt");
    // The explicit length of 16 keeps the embedded zero bytes, where a plain C string would stop.
    const QByteArray wave("RIFF\x24\0\0\0WAVEfmt ", 16);
    // The browser format holds the address, a newline and a title. Only the address is expected in
    // the record.
    const QString mozillaUrl = QStringLiteral("https://example.org/news\nNews of the day");
    // Registering the test's own MIME type gives the number that the "any other type" case
    // expects.
    const std::uint16_t registered = Trellis_RegisterClipboardFormat("application/x-kelvora-test");

    const std::vector<FormatCase> cases{
        {"text",
         [](QMimeData& data) { data.setText(QStringLiteral("Grüße")); },
         {{TRELLIS_CF_TEXT, "text/plain", QStringLiteral("Grüße").toLocal8Bit()}}},
        {"image from another program",
         [](QMimeData& data) { data.setData(QStringLiteral("image/png"), Png(RedSquare())); },
         {{TRELLIS_CF_BITMAP, "image/png", Png(RedSquare())}}},
        {"image of this program, as PNG",
         [](QMimeData& data) { data.setImageData(RedSquare()); },
         {{TRELLIS_CF_BITMAP, "image/png", Png(RedSquare())}}},
        {"wave",
         [&](QMimeData& data) { data.setData(QStringLiteral("audio/x-wav"), wave); },
         {{TRELLIS_CF_WAVE, "audio/x-wav", wave}}},
        {"file list: the list and its first file, whole",
         [&](QMimeData& data) {
             // Two files give two records. The HDROP record holds each encoded URL ended by CRLF.
             // The FILENAME record holds only the first file's full local path.
             data.setUrls({QUrl::fromLocalFile(longPath), QUrl::fromLocalFile(QStringLiteral("/tmp/b.txt"))});
         },
         {{TRELLIS_CF_HDROP, "text/uri-list",
           QUrl::fromLocalFile(longPath).toEncoded() + "\r\nfile:///tmp/b.txt\r\n"},
          {TRELLIS_CF_FILENAME, "text/uri-list", longPath.toLocal8Bit()}}},
        {"file whose name is not UTF-8: its bytes",
         [](QMimeData& data) { data.setUrls({QUrl::fromEncoded("file:///tmp/Caf%E9.txt")}); },
         {{TRELLIS_CF_HDROP, "text/uri-list", "file:///tmp/Caf%E9.txt\r\n"},
          {TRELLIS_CF_FILENAME, "text/uri-list", "/tmp/Caf\xE9.txt"}}},
        {"address in a URI list",
         [](QMimeData& data) { data.setUrls({QUrl(QStringLiteral("https://example.org/a b"))}); },
         {{TRELLIS_CF_URL, "text/uri-list", "https://example.org/a%20b"}}},
        {"address in a URI list after a line that is none",
         [](QMimeData& data) {
             // The first URL is built from bytes that form no valid scheme. Only the second
             // address is expected, so a line that is no address is skipped.
             data.setUrls({QUrl::fromEncoded("ht\xFF\xFF://example.org/"),
                           QUrl(QStringLiteral("https://example.org/b"))});
         },
         {{TRELLIS_CF_URL, "text/uri-list", "https://example.org/b"}}},
        {"address from a browser",
         [&](QMimeData& data) {
             // The data is written as raw UTF-16 code units in host byte order, two bytes per
             // character, as a browser puts it on a drag.
             data.setData(
                 QStringLiteral("text/x-moz-url"),
                 QByteArray(reinterpret_cast<const char*>(mozillaUrl.utf16()), mozillaUrl.size() * 2));
         },
         {{TRELLIS_CF_URL, "text/x-moz-url", "https://example.org/news"}}},
        {"HTML",
         [](QMimeData& data) { data.setHtml(QStringLiteral("<b>Grüße</b>")); },
         {{TRELLIS_CF_HTML, "text/html", QStringLiteral("<b>Grüße</b>").toLocal8Bit()}}},
        {"any other type, under a registered number",
         [](QMimeData& data) {
             // Three bytes that include a zero, given with their length so none are lost.
             data.setData(QStringLiteral("application/x-kelvora-test"), QByteArray("\0\1\2", 3));
         },
         {{registered, "application/x-kelvora-test", QByteArray("\0\1\2", 3)}}},
        {"several formats, in the order offered",
         [](QMimeData& data) {
             // HTML is offered first and text second, and the expected records keep that order.
             data.setHtml(QStringLiteral("<i>x</i>"));
             data.setText(QStringLiteral("x"));
         },
         {{TRELLIS_CF_HTML, "text/html", "<i>x</i>"}, {TRELLIS_CF_TEXT, "text/plain", "x"}}},
    };
    for (const FormatCase& format : cases) {
        SCOPED_TRACE(format.name);
        QMimeData data;
        format.offer(data);

        // With no acceptance callback, the target takes every format as a copy.
        EXPECT_EQ(DragAndDrop(list.viewport(), data), std::pair(true, Qt::CopyAction));

        std::vector<NotifyWindow::Drop>& drops = window.Deliver();
        ASSERT_EQ(drops.size(), 1U);
        // The wParam holds the address of the target that took the drop. The identifier is the
        // value passed to SetGUIID.
        EXPECT_EQ(drops[0].target, reinterpret_cast<kvr::MessageWParam>(&target));
        EXPECT_EQ(drops[0].identifier, 8503);
        ASSERT_NE(drops[0].content, nullptr);
        EXPECT_EQ(*drops[0].content, format.expected);
        // Back as MIME data, the content reads the same.
        Records again;
        // Writes the records back into MIME data and reads them again, which must give the same
        // records.
        Trellis_ReadMimeData(*Trellis_MakeMimeData(*drops[0].content), again);
        EXPECT_EQ(again, format.expected);
        // Drops accumulate in the window, so clearing them lets the next case see only its own
        // drop.
        drops.clear();
    }
    // Text that is not UTF-8 (a buffer of an old program, say) goes out and comes back as its bytes.
    const Records latin1{{TRELLIS_CF_TEXT, "text/plain", "Caf\xE9"}};
    Records back;
    // Raw bytes in a text record must survive the trip through MIME data unchanged, not be
    // re-encoded.
    Trellis_ReadMimeData(*Trellis_MakeMimeData(latin1), back);
    EXPECT_EQ(back, latin1);
    // Registered numbers start at TRELLIS_CF_FIRSTREGISTERED and repeat for the same name. "HTML
    // Format" maps to the built-in HTML number instead of getting a new one.
    EXPECT_GE(registered, TRELLIS_CF_FIRSTREGISTERED);
    EXPECT_EQ(Trellis_RegisterClipboardFormat("application/x-kelvora-test"), registered);
    EXPECT_EQ(Trellis_RegisterClipboardFormat("HTML Format"), TRELLIS_CF_HTML);
    // No format case showed a message.
    EXPECT_TRUE(messages.empty());
}

TEST_F(DropTargetsTest, TwoTargetsOfOneWindowAreToldApartByTheirIdentifiers)
{
    QListWidget dropZone;
    CTrellisOleDropTarget second;
    second.Register(&dropZone);
    second.SetGUIID(7302);
    second.SetNotifyParameters(&window, nullptr);
    // The drop zone is dragged onto first and the list second, so the identifiers arrive in the
    // order of the drags.
    target.SetGUIID(7301);
    QMimeData data;
    data.setText(QStringLiteral("x"));

    DragAndDrop(dropZone.viewport(), data);
    DragAndDrop(list.viewport(), data);

    const std::vector<NotifyWindow::Drop>& drops = window.Deliver();
    ASSERT_EQ(drops.size(), 2U);
    EXPECT_EQ(drops[0].identifier, 7302);
    EXPECT_EQ(drops[1].identifier, 7301);
}

TEST_F(DropTargetsTest, TheAcceptanceTestDecidesAndNothingOfferedTellsNobody)
{
    bool accepting = false;
    // The callback decides the action. IgnoreAction refuses the drag at the target, and MoveAction
    // takes it as a move.
    target.SetNotifyParameters(&window, [&] { return accepting ? Qt::MoveAction : Qt::IgnoreAction; });
    QMimeData text;
    text.setText(QStringLiteral("x"));

    EXPECT_EQ(DragAndDrop(list.viewport(), text), std::pair(false, Qt::IgnoreAction));
    accepting = true;
    EXPECT_EQ(DragAndDrop(list.viewport(), text), std::pair(true, Qt::MoveAction));
    const QMimeData empty;
    // Empty MIME data is taken as a drop but sends no notification. Of the three drags, only the
    // second reaches the window.
    EXPECT_TRUE(DragAndDrop(list.viewport(), empty).first);

    EXPECT_EQ(window.Deliver().size(), 1U);
}

TEST_F(DropTargetsTest, ADropTooLargeIsRefusedWithAMessageAndNotKept)
{
    QMimeData data;
    data.setText(QStringLiteral("small"));
    // The text "small" is 5 bytes. With a block of exactly TRELLIS_MAX_CLIPBOARD_CONTENT bytes,
    // the drop totals the limit plus 5 and is over it.
    data.setData(QStringLiteral("application/octet-stream"),
                 QByteArray(static_cast<qsizetype>(TRELLIS_MAX_CLIPBOARD_CONTENT), 'x'));

    DragAndDrop(list.viewport(), data);
    // The message waits until the drop has returned to the program the data came from.
    EXPECT_TRUE(messages.empty());
    // Flushing all posted events shows the deferred message.
    QCoreApplication::sendPostedEvents();

    EXPECT_TRUE(window.Deliver().empty());
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].text,
              "The dropped data is too large (64.0 MB).  Kelvora takes drops of up to 64 MB.");
    EXPECT_EQ(messages[0].flags, TRELLIS_MB_OK | TRELLIS_MB_ICONEXCLAMATION);
    // The message is parented to the widget the target is registered on.
    EXPECT_EQ(messages[0].parent, &list);

    // Exactly at the limit, it is taken.
    data.setData(QStringLiteral("application/octet-stream"),
                 QByteArray(static_cast<qsizetype>(TRELLIS_MAX_CLIPBOARD_CONTENT) - 5, 'x'));
    // The 5 bytes of text plus the limit minus 5 give exactly the limit, which is still taken and
    // delivered once.
    DragAndDrop(list.viewport(), data);
    EXPECT_EQ(window.Deliver().size(), 1U);
}

TEST_F(DropTargetsTest, ListTargetKeepsTheFirstFileWholeOrElseTheText)
{
    // 280 'p' characters make the first file's path hundreds of characters long, and it is
    // expected back whole.
    const QString longPath =
        QStringLiteral("/home/user/") + QString(280, QLatin1Char('p')) + QStringLiteral(".txt");
    QListWidget taskList;
    CTrellisOleListDropTarget listTarget;
    listTarget.Register(&taskList);
    // SetParent gives the window and the message type that the list target sends after each drop.
    listTarget.SetParent(&window, kvr::RegisterMessage("DropTargetsTest_ListDrop"));

    struct ListCase
    {
        const char* name;
        std::function<void(QMimeData&)> offer;
        std::string expected;
    };
    const std::vector<ListCase> cases{
        {"several files",
         [&](QMimeData& data) {
             data.setUrls(
                 {QUrl::fromLocalFile(longPath), QUrl::fromLocalFile(QStringLiteral("/tmp/second"))});
             // Text is offered too, but the first file wins over it.
             data.setText(QStringLiteral("ignored"));
         },
         longPath.toLocal8Bit().toStdString()},
        {"file whose name is not UTF-8",
         [](QMimeData& data) { data.setUrls({QUrl::fromEncoded("file:///tmp/Caf%E9.txt")}); },
         "/tmp/Caf\xE9.txt"},
        {"text", [](QMimeData& data) { data.setText(QStringLiteral("  Buy milk\tnow ")); },
         "  Buy milk\tnow "},
        {"text with a zero in it",
         [](QMimeData& data) {
             // The embedded zero cuts the text, so only "first" is kept.
             data.setText(QStringLiteral("first") + QChar(u'\0') + QStringLiteral("rest"));
         },
         "first"},
        {"neither", [](QMimeData& data) { data.setHtml(QStringLiteral("<b>x</b>")); }, ""},
    };
    for (const ListCase& drop : cases) {
        SCOPED_TRACE(drop.name);
        const int before = window.listDrops;
        QMimeData data;
        drop.offer(data);

        // Every case, even HTML alone, is taken as a move and notifies the window once. The
        // HTML-only case leaves GetText empty.
        EXPECT_EQ(DragAndDrop(taskList.viewport(), data), std::pair(true, Qt::MoveAction));
        window.Deliver();

        EXPECT_EQ(window.listDrops, before + 1);
        EXPECT_EQ(listTarget.GetText(), drop.expected);
    }
}

TEST_F(DropTargetsTest, ListTargetTakesAMoveButRefusesACopyWithCtrlHeld)
{
    QListWidget taskList;
    CTrellisOleListDropTarget listTarget(&window);
    listTarget.Register(&taskList);
    listTarget.SetParent(&window, kvr::RegisterMessage("DropTargetsTest_ListDrop"));
    QMimeData data;
    data.setText(QStringLiteral("x"));
    const QPoint point(5, 5);

    // Entering with Ctrl reports a copy; moving on with Ctrl shows the drop is not taken.
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ControlModifier);
    // Entering with Ctrl is accepted and reports a copy.
    QCoreApplication::sendEvent(taskList.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    // The helper's move with Ctrl held is refused, so the drag leaves without a drop.
    EXPECT_EQ(DragAndDrop(taskList.viewport(), data, Qt::ControlModifier),
              std::pair(false, Qt::IgnoreAction));
    window.Deliver();
    // The refused copy sends no notification and stores no text.
    EXPECT_EQ(window.listDrops, 0);
    EXPECT_TRUE(listTarget.GetText().empty());
}

TEST_F(DropTargetsTest, ARevokedTargetTakesNothing)
{
    // A plain window: after the revoke nothing of its own takes the drop either.
    QWidget zone;
    // The target is registered and at once revoked on a plain widget, which has no drop handling
    // of its own.
    target.Register(&zone);
    target.Revoke();
    QMimeData data;
    data.setText(QStringLiteral("x"));

    EXPECT_FALSE(DragAndDrop(&zone, data).first);

    EXPECT_TRUE(window.Deliver().empty());
    // Revoke also clears the widget's acceptDrops flag.
    EXPECT_FALSE(zone.acceptDrops());
}

} // namespace

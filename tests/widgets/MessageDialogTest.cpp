/*
 * Drives the Trellis message dialog with real Qt message boxes. A zero-delay timer records how the
 * open box looks and then answers it from inside the box's modal loop. A parameterized table maps
 * flag values to the icon, buttons and default button shown, and to the value returned for the
 * pressed button. Other tests check the open-dialog count with nested boxes, and the testing
 * handler that answers without any box.
 */
#include "MessageDialog.h"

#include "support/GuiTestApplication.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

// What the open message box looked like when the test answered it.
struct ShownBox
{
    QString title;
    QString text;
    Qt::TextFormat textFormat = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Value of Trellis_GetMessageDialogCount while the box was open.
    int openCount = 0;
};

// Once the next message box is open, runs whileOpen on it (which may open further messages), then
// presses answer on it.
void AnswerNextBox(QMessageBox::StandardButton answer, std::function<void(QMessageBox&)> whileOpen)
{
    // A zero-delay timer fires only once an event loop runs, here the box's own modal loop, so the
    // lambda finds the box open. The ASSERT inside returns from the lambda only, not from the
    // test.
    QTimer::singleShot(0, [answer, whileOpen = std::move(whileOpen)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "no message box is open";
        whileOpen(*box);
        // The click closes the box, which makes the pending dialog call return.
        box->button(answer)->click();
    });
}

struct FlagsCase
{
    unsigned int flags;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton answer;
    int expectedResult;
};

class MessageDialogFlagsTest : public testing::TestWithParam<FlagsCase>
{};

TEST_P(MessageDialogFlagsTest, ShowsTheBoxOfTheFlagsAndReturnsTheChosenButton)
{
    const FlagsCase& c = GetParam();
    ShownBox shown;
    AnswerNextBox(c.answer, [&shown](QMessageBox& box) {
        shown = {box.windowTitle(),
                 box.text(),
                 box.textFormat(),
                 box.icon(),
                 box.standardButtons(),
                 box.standardButton(box.defaultButton()),
                 Trellis_GetMessageDialogCount()};
    });

    // The text is given as UTF-8 bytes containing é and tags, to check both the decoding and the
    // format used.
    const int result =
        Trellis_MessageDialog("Delete \"<b>Caf\xc3\xa9</b>\"?", "Confirmation", c.flags, nullptr);

    EXPECT_EQ(result, c.expectedResult);
    EXPECT_EQ(shown.title, QStringLiteral("Confirmation"));
    // Names in messages are the user's: shown as they are, never as markup.
    EXPECT_EQ(shown.text, QStringLiteral("Delete \"<b>Caf\u00e9</b>\"?"));
    EXPECT_EQ(shown.textFormat, Qt::PlainText);
    EXPECT_EQ(shown.icon, c.icon);
    EXPECT_EQ(shown.buttons, c.buttons);
    EXPECT_EQ(shown.defaultButton, c.defaultButton);
    // The count is 1 while the box is open and back to 0 after the call returns.
    EXPECT_EQ(shown.openCount, 1);
    EXPECT_EQ(Trellis_GetMessageDialogCount(), 0);
}

constexpr auto Ok = QMessageBox::Ok;
constexpr auto Cancel = QMessageBox::Cancel;
constexpr auto Yes = QMessageBox::Yes;
constexpr auto No = QMessageBox::No;

// Each case lists the flags, icon, buttons, default button, the button pressed and the result. In
// these cases Ok returns 1, Cancel 2, Yes 6 and No 7. 292 differs from 36 only in making No the
// default.
INSTANTIATE_TEST_SUITE_P(StandardFlags, MessageDialogFlagsTest,
                         testing::Values(FlagsCase{16, QMessageBox::Critical, Ok, Ok, Ok, 1},
                                         FlagsCase{48, QMessageBox::Warning, Ok, Ok, Ok, 1},
                                         FlagsCase{64, QMessageBox::Information, Ok, Ok, Ok, 1},
                                         FlagsCase{32, QMessageBox::Question, Ok, Ok, Ok, 1},
                                         FlagsCase{36, QMessageBox::Question, Yes | No, Yes, No, 7},
                                         FlagsCase{52, QMessageBox::Warning, Yes | No, Yes, Yes, 6},
                                         FlagsCase{292, QMessageBox::Question, Yes | No, No, Yes, 6},
                                         FlagsCase{292, QMessageBox::Question, Yes | No, No, No, 7},
                                         FlagsCase{1, QMessageBox::NoIcon, Ok | Cancel, Ok, Cancel, 2}));

TEST(MessageDialogTest, NestedMessagesAreCountedWhileOpen)
{
    std::vector<int> counts;
    // Inside the first box, a second timer is set and a second box opened. That box runs its own
    // modal loop, so its timer fires there. The count reads 1, then 2 inside the second box, then
    // 1 again once that box returns.
    AnswerNextBox(Yes, [&counts](QMessageBox&) {
        counts.push_back(Trellis_GetMessageDialogCount());
        AnswerNextBox(Ok, [&counts](QMessageBox&) { counts.push_back(Trellis_GetMessageDialogCount()); });
        Trellis_MessageDialog("A reminder is due.", "Information", 64, nullptr);
        counts.push_back(Trellis_GetMessageDialogCount());
    });

    // The outer box is answered with Yes, giving 6.
    EXPECT_EQ(Trellis_MessageDialog("Close the notices?", "Warning", 52, nullptr), 6);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(Trellis_GetMessageDialogCount(), 0);
}

TEST(MessageDialogTest, TestHandlerAnswersWithoutAWindowUntilRemoved)
{
    std::optional<TRELLIS_MESSAGE> recorded;
    int countInHandler = 0;
    QWidget* modalInHandler = nullptr;
    QWidget owner;
    // The handler answers without any window, so no widget is modal while it runs. The count still
    // counts the call as one open message.
    Trellis_SetMessageDialogHandlerForTesting([&](const TRELLIS_MESSAGE& message) {
        recorded = message;
        countInHandler = Trellis_GetMessageDialogCount();
        modalInHandler = QApplication::activeModalWidget();
        return 7;
    });

    EXPECT_EQ(Trellis_MessageDialog("Delete it?", "Confirmation", 292, &owner), 7);
    // Passing an empty function removes the handler.
    Trellis_SetMessageDialogHandlerForTesting({});

    ASSERT_TRUE(recorded.has_value());
    EXPECT_EQ(recorded->text, "Delete it?");
    EXPECT_EQ(recorded->title, "Confirmation");
    EXPECT_EQ(recorded->flags, 292u);
    // The parent reaches the handler unchanged.
    EXPECT_EQ(recorded->parent, &owner);
    EXPECT_EQ(countInHandler, 1);
    EXPECT_EQ(modalInHandler, nullptr);
    EXPECT_EQ(Trellis_GetMessageDialogCount(), 0);

    // Without the handler the real box is shown again.
    bool boxShown = false;
    AnswerNextBox(Ok, [&boxShown](QMessageBox&) { boxShown = true; });
    EXPECT_EQ(Trellis_MessageDialog("Done.", "Information", 64, nullptr), 1);
    EXPECT_TRUE(boxShown);
}

} // namespace

/*
 * Checks the string prompt dialog through its child widgets, which PartsOf finds by object name,
 * so renaming those objects breaks every test here. The tests cover the OK button following
 * whether the text is empty, the buttons being CTrellisButton with the expected icons, byte-exact
 * text round trips, Return handling inside a running exec loop, and how resizing is shared out.
 * Each test builds its own parentless dialog on the stack, and the GUI environment registered at
 * the top supplies the application object those widgets need.
 */
#include "StringPromptDialog.h"

#include "TrellisButton.h"
#include "TrellisIcons.h"
#include "support/GuiTestApplication.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Registered during static initialisation, before any test runs; gtest takes the environment, and
// the pointer is kept only so that the call is made.
const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

struct PromptParts
{
    QLineEdit* edit;
    QPushButton* ok;
};

// Either pointer comes back null if no child of that type and object name exists, so callers
// assert before using them.
PromptParts PartsOf(const CTrellisStringPromptDialog& prompt)
{
    return {prompt.findChild<QLineEdit*>(QStringLiteral("stringEdit")),
            prompt.findChild<QPushButton*>(QStringLiteral("okButton"))};
}

TEST(StringPromptDialogTest, OkIsEnabledOnlyForANonEmptyText)
{
    CTrellisStringPromptDialog prompt("Rename List", nullptr);
    const PromptParts parts = PartsOf(prompt);
    ASSERT_NE(parts.edit, nullptr);
    ASSERT_NE(parts.ok, nullptr);
    EXPECT_EQ(prompt.windowTitle(), QStringLiteral("Rename List"));
    // A fresh dialog has empty text, so OK starts disabled.
    EXPECT_FALSE(parts.ok->isEnabled());

    prompt.SetText("Groceries");
    EXPECT_TRUE(parts.ok->isEnabled());
    EXPECT_EQ(parts.edit->text(), QStringLiteral("Groceries"));

    // Selecting all and pressing Backspace empties the edit through real key handling, as a user
    // would, rather than through a programmatic clear.
    parts.edit->selectAll();
    QTest::keyClick(parts.edit, Qt::Key_Backspace);
    EXPECT_FALSE(parts.ok->isEnabled());
    EXPECT_EQ(prompt.GetText(), "");

    QTest::keyClicks(parts.edit, QStringLiteral("Work"));
    EXPECT_TRUE(parts.ok->isEnabled());
    EXPECT_EQ(prompt.GetText(), "Work");
}

TEST(StringPromptDialogTest, ButtonsAreTheWidgetLibrarysOwnWithItsIcons)
{
    CTrellisStringPromptDialog prompt("New List", nullptr);
    for (const auto& [name, bitmap] : {std::pair{"okButton", TRELLIS_BITMAP_PROMPT_OK},
                                       std::pair{"cancelButton", TRELLIS_BITMAP_PROMPT_CANCEL}}) {
        // qobject_cast yields null if the child found is a plain QPushButton rather than a
        // CTrellisButton, and the assertion then names the button.
        const auto* button =
            qobject_cast<CTrellisButton*>(prompt.findChild<QPushButton*>(QString::fromLatin1(name)));
        ASSERT_NE(button, nullptr) << name;
        // The icons are compared as rendered 16 by 16 images, so the same picture loaded twice
        // counts as a match.
        EXPECT_EQ(button->icon().pixmap(16, 16).toImage(), Trellis_LoadIcon(bitmap).pixmap(16, 16).toImage())
            << name;
    }
}

// Texts are bytes: a list name from an older file need not be UTF-8, and it must come back as it
// went in.
TEST(StringPromptDialogTest, ATextThatIsNotUtf8ComesBackByteForByte)
{
    CTrellisStringPromptDialog prompt("Rename List", nullptr);
    // Some of these bytes form no valid UTF-8 sequence, and GetText must return them exactly as
    // they were set.
    prompt.SetText("Caf\xE9 \xFF");
    EXPECT_EQ(prompt.GetText(), "Caf\xE9 \xFF");

    // After SetText the cursor sits at the end, so the inserted character comes back as its UTF-8
    // bytes after the untouched original bytes.
    PartsOf(prompt).edit->insert(QStringLiteral(u"é"));
    EXPECT_EQ(prompt.GetText(), "Caf\xE9 \xFF\xC3\xA9");
}

TEST(StringPromptDialogTest, ReturnIsRefusedOnAnEmptyTextAndAcceptsATypedOne)
{
    CTrellisStringPromptDialog prompt("New List", nullptr);
    bool stillOpenAfterEmptyReturn = false;
    // exec blocks in its own event loop, so the key presses are queued on a zero-delay timer and
    // run once that loop is up. The first Return on empty text must leave the dialog visible; the
    // second, after typing, must accept it and end exec.
    QTimer::singleShot(0, [&prompt, &stillOpenAfterEmptyReturn] {
        QLineEdit* edit = PartsOf(prompt).edit;
        QTest::keyClick(edit, Qt::Key_Return);
        stillOpenAfterEmptyReturn = prompt.isVisible();
        QTest::keyClicks(edit, QStringLiteral("Holiday"));
        QTest::keyClick(edit, Qt::Key_Return);
    });

    EXPECT_EQ(prompt.exec(), QDialog::Accepted);
    EXPECT_TRUE(stillOpenAfterEmptyReturn);
    EXPECT_EQ(prompt.GetText(), "Holiday");
}

TEST(StringPromptDialogTest, WideningStretchesTheEditAndTheHeightStaysFixed)
{
    CTrellisStringPromptDialog prompt("New List", nullptr);
    prompt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&prompt));
    const PromptParts parts = PartsOf(prompt);
    const QSize before = prompt.size();
    const int editWidth = parts.edit->width();
    const int okRight = parts.ok->geometry().right();

    // This asks for 200 more pixels of width and 100 more of height. The dialog keeps its height,
    // and all the extra width goes to the edit, which pushes OK right by the same 200.
    prompt.resize(before.width() + 200, before.height() + 100);
    // Delivers the pending layout events so the geometry is settled before it is read.
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(prompt.height(), before.height());
    EXPECT_EQ(parts.edit->width(), editWidth + 200);
    EXPECT_EQ(parts.ok->geometry().right(), okRight + 200);
}

} // namespace

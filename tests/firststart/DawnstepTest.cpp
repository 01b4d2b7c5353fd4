/*
 * Runs the first-run dialog from the built library through its exported function and drives it
 * from zero-delay timers that fire inside the dialog's modal loop. The tests check the four-second
 * lock on OK and Cancel, that accept, Escape and the close box are ignored while it lasts, and
 * what OK stores: the start-at-login choice, the main window's show state and the cleared
 * first-run flag.
 */
#include "host/FirstRunDialog.h"
#include "host/HostTestSupport.h"
#include "operations/AssistantExports.h"
#include "settings/Settings.h"
#include "support/GuiTestApplication.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLibrary>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

class DawnstepTest : public testing::Test
{
protected:
    bool RunDialog()
    {
        QLibrary library(QStringLiteral(KVR_DAWNSTEP_FILE));
        const auto show =
            reinterpret_cast<decltype(&KVR_ShowDawnstepDialog)>(library.resolve("KVR_ShowDawnstepDialog"));
        // Returns false if the export is not found; otherwise returns what the dialog reports,
        // true after OK.
        return show != nullptr && show();
    }

    // The label that carries the start-at-login check box's text.
    static QLabel* StartAtLoginText(const QWidget* dialog)
    {
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            // Found by its text's start, since the label has no object name.
            if (label->text().startsWith(QStringLiteral("Start Kelvora when")))
                return label;
        }
        return nullptr;
    }

    kvr::test::ScopedEmptySettings settings;
};

TEST_F(DawnstepTest, ButtonsAreLockedForFourSecondsThenOkStoresTheChoices)
{
    bool lockedAtFirst = false;
    bool enterIgnoredWhileLocked = false;
    int lockInterval = 0;
    // Fires inside the dialog's modal loop, so the dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        const kvr::test::FirstRunButtons buttons = kvr::test::FindFirstRunButtons(dialog);
        lockedAtFirst = !buttons.ok->isEnabled() && !buttons.cancel->isEnabled();
        const auto* timer = dialog->findChild<QTimer*>(QStringLiteral("unlockTimer"));
        // The interval counts only for an active single-shot timer; anything else gives 0 and
        // fails the check for 4000.
        lockInterval = timer->isActive() && timer->isSingleShot() ? timer->interval() : 0;
        // Accepting while locked leaves the dialog visible.
        dialog->accept();
        enterIgnoredWhileLocked = dialog->isVisible();

        // Ends the lock without waiting the four seconds.
        kvr::test::EndFirstRunLock(dialog);
        EXPECT_TRUE(buttons.cancel->isEnabled());
        // The check box's text, in the desktop's words, toggles it as a check box's own text does.
        QLabel* startText = StartAtLoginText(dialog);
        EXPECT_TRUE(
            startText != nullptr &&
            startText->text().startsWith(QStringLiteral("Start Kelvora when you log in.  Recommended")) &&
            startText->text().endsWith(QStringLiteral("later from the applications menu.")));
        // The click must toggle the box from its checked default to unchecked, which the next
        // check and the stored false confirm.
        if (startText != nullptr)
            QTest::mouseClick(startText, Qt::LeftButton);
        EXPECT_FALSE(dialog->findChild<QCheckBox*>()->isChecked());
        // Index 2 is stored as show state 7.
        dialog->findChild<QComboBox*>()->setCurrentIndex(2);
        buttons.ok->click();
    });

    EXPECT_TRUE(RunDialog());

    EXPECT_TRUE(lockedAtFirst);
    EXPECT_EQ(lockInterval, 4000);
    EXPECT_TRUE(enterIgnoredWhileLocked);
    EXPECT_FALSE(KVR_GetRegPrefShowKVRWindowsStart());
    EXPECT_EQ(KVR_GetRegMainWndShowState(), 7);
    EXPECT_FALSE(KVR_GetRegFirstExecution());
}

TEST_F(DawnstepTest, EscapeAndTheCloseBoxWaitForTheLockLikeCancel)
{
    bool openWhileLocked = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        QTest::keyClick(dialog, Qt::Key_Escape);
        dialog->close();
        openWhileLocked = dialog->isVisible();

        kvr::test::EndFirstRunLock(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });

    // Escape after the lock rejects the dialog, so the result is false and the first-run flag
    // stays set.
    EXPECT_FALSE(RunDialog());

    EXPECT_TRUE(openWhileLocked);
    EXPECT_TRUE(KVR_GetRegFirstExecution());
}

TEST_F(DawnstepTest, EachChoiceStoresItsShowState)
{
    // Pairs each combo box index with the show state it stores: 0 to 0, 1 to 1, 2 to 7.
    for (const auto& [index, state] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 7}}) {
        // -1 is set before each run so a value left by the previous choice cannot pass.
        KVR_SetRegMainWndShowState(-1);
        // The init-capture copies index out of the structured binding for the timer.
        QTimer::singleShot(0, [index = index] {
            QWidget* dialog = QApplication::activeModalWidget();
            kvr::test::EndFirstRunLock(dialog);
            dialog->findChild<QComboBox*>()->setCurrentIndex(index);
            kvr::test::FindFirstRunButtons(dialog).ok->click();
        });
        EXPECT_TRUE(RunDialog());
        EXPECT_EQ(KVR_GetRegMainWndShowState(), state);
    }
}

} // namespace

// The unit converter as the host drives it: the library is loaded, its exports are called, and
// the window is used with the keyboard and the mouse.

#include "RegisteredMessages.h"
#include "host/MainWindowFixture.h"
#include "mainwindow/Commands.h"
#include "mainwindow/MainDialog.h"
#include "operations/AssistantExports.h"
#include "settings/Settings.h"
#include "support/GuiTestApplication.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Registering the environment with gtest runs its SetUp before the first test of this binary and
// its TearDown after the last.
const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

// Stands in for the host window: records the registered messages it receives.
class HostWindow : public QWidget
{
public:
    std::vector<std::pair<std::string, kvr::MessageWParam>> messages;

protected:
    // Events whose type is a registered message are recorded by name with their wParam and
    // consumed; any other type, for which the lookup gives an empty name, goes on to QWidget.
    bool event(QEvent* event) override
    {
        const std::string name = kvr::RegisteredMessageName(event->type());
        if (name.empty())
            return QWidget::event(event);
        messages.emplace_back(name, static_cast<const kvr::RegisteredMessageEvent*>(event)->wParam());
        return true;
    }
};

class GaugefordTest : public testing::Test
{
protected:
    // QLibrary::resolve loads the library on first use; a missing file or export leaves the
    // pointer null, and Show then reports the loader's error.
    GaugefordTest()
    {
        m_show = reinterpret_cast<KVR_ShowAssistFunction>(m_library.resolve("KVR_ShowUnitConverterAssist"));
        m_hide = reinterpret_cast<KVR_HideAssistFunction>(m_library.resolve("KVR_HideUnitConverterAssist"));
    }
    // The destructor body runs before any member is destroyed, so the library's window is hidden
    // while the host window and the empty settings still exist.
    ~GaugefordTest() override
    {
        if (m_hide != nullptr)
            m_hide();
    }

    // Shows the converter for the fixed slot with the host window as the receiver of its messages,
    // then finds it among the top-level widgets by its visible title.
    QWidget* Show()
    {
        if (m_show == nullptr) {
            ADD_FAILURE() << m_library.errorString().toStdString();
            return nullptr;
        }
        m_show(slot(), &host);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowTitle() == QStringLiteral("Unit Converter Assistant") && widget->isVisible())
                return widget;
        }
        return nullptr;
    }

    // Calls the export without a null check; the tests call it only after Show has returned a
    // window.
    void Hide() { m_hide(); }

    // The address of one static int serves as the slot on every call, so the wParam of the unload
    // message can be compared with it.
    static KVR_MODULESLOT* slot()
    {
        static int slot = 0;
        return reinterpret_cast<KVR_MODULESLOT*>(&slot);
    }

    // Returns the first child in findChildren order whose accessible name matches exactly, or null
    // when none does.
    template <typename Widget>
    static Widget* Find(const QWidget* window, const char* accessibleName)
    {
        for (Widget* widget : window->findChildren<Widget*>()) {
            if (widget->accessibleName() == QLatin1String(accessibleName))
                return widget;
        }
        return nullptr;
    }

    // Items show the name followed by its symbol, as in "US gallon (US gal)", so a prefix match is
    // used and exactly one item must match; the click lands at the item's centre in the viewport,
    // where the list's items receive mouse events.
    static void ClickUnit(QListWidget* list, const char* text)
    {
        const QList<QListWidgetItem*> items = list->findItems(QLatin1String(text), Qt::MatchStartsWith);
        ASSERT_EQ(items.size(), 1) << text;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
    }

    // Members are built in declaration order: the empty settings first, then the host window, then
    // the library.
    kvr::test::ScopedEmptySettings settings;
    HostWindow host;

private:
    QLibrary m_library{QStringLiteral(KVR_GAUGEFORD_FILE)};
    KVR_ShowAssistFunction m_show = nullptr;
    KVR_HideAssistFunction m_hide = nullptr;
};

TEST_F(GaugefordTest, TypingInEitherSideConvertsIntoTheOther)
{
    QWidget* window = Show();
    ASSERT_NE(window, nullptr);
    auto* left = Find<QLineEdit>(window, "Left value");
    auto* right = Find<QLineEdit>(window, "Right value");
    // The category is switched before typing, so the values below are temperatures: 100 on the
    // left gives 212 on the right, and -40 is the same on both sides.
    window->findChild<QComboBox*>()->setCurrentText(QStringLiteral("Temperature"));

    QTest::keyClicks(left, QStringLiteral("100"));
    EXPECT_EQ(right->text(), QStringLiteral("212"));

    // Selecting first makes the typed text replace the old value instead of being appended to it.
    right->selectAll();
    QTest::keyClicks(right, QStringLiteral("-40"));
    EXPECT_EQ(left->text(), QStringLiteral("-40"));

    // A click on a unit converts the value typed last into the new unit.
    ClickUnit(Find<QListWidget>(window, "Left unit"), "Kelvin");
    // The value typed last, -40 on the right, stays, and the left becomes its kelvin value: -40 +
    // 273.15 = 233.15.
    EXPECT_EQ(left->text(), QStringLiteral("233.15"));
    EXPECT_EQ(right->text(), QStringLiteral("-40"));

    right->selectAll();
    QTest::keyClicks(right, QStringLiteral("-500"));
    // -500 on the right is below absolute zero on that side's scale, so the left is emptied and
    // the problem label explains why.
    EXPECT_TRUE(left->text().isEmpty());
    // Only the first 40 characters are compared.
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("problem"))->text().left(40),
              QStringLiteral("No temperature is below absolute zero (0"));

    // Escape does not close the window.
    QTest::keyClick(right, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(GaugefordTest, OpensWithTheLastRunAndStoresItWhenClosed)
{
    // Settings are seeded before Show, so the window opens with them: 2 US gallons at 3.785411784
    // litres each give 7.570823568.
    KVR_SetRegAssistLastUnitCategory("Volume");
    KVR_SetRegAssistLastUnitSelLeft("US gallon");
    KVR_SetRegAssistLastUnitSelRight("Litre");
    KVR_SetRegAssistLastUnitValueLeft("2");
    QWidget* window = Show();
    ASSERT_NE(window, nullptr);

    EXPECT_EQ(window->findChild<QComboBox*>()->currentText(), QStringLiteral("Volume"));
    EXPECT_EQ(Find<QListWidget>(window, "Left unit")->currentItem()->text(),
              QStringLiteral("US gallon (US gal)"));
    EXPECT_EQ(Find<QLineEdit>(window, "Left value")->text(), QStringLiteral("2"));
    EXPECT_EQ(Find<QLineEdit>(window, "Right value")->text(), QStringLiteral("7.570823568"));

    // The right unit is changed before a new left value is typed, so the stored right value is 20
    // US gallons in imperial gallons.
    ClickUnit(Find<QListWidget>(window, "Right unit"), "Imperial gallon");
    Find<QLineEdit>(window, "Left value")->selectAll();
    QTest::keyClicks(Find<QLineEdit>(window, "Left value"), QStringLiteral("20"));
    // The QPointer turns null when the window is deleted, which happens only once deferred deletes
    // are delivered.
    const QPointer<QWidget> closed = window;
    // The button is found by its text, whose ampersand marks the shortcut letter.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->text() == QStringLiteral("Cl&ose"))
            button->click();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(closed.isNull());

    // What was on screen at the close is stored: the category, the right unit and both values.
    EXPECT_EQ(KVR_GetRegAssistLastUnitCategory(), "Volume");
    EXPECT_EQ(KVR_GetRegAssistLastUnitSelRight(), "Imperial gallon");
    EXPECT_EQ(KVR_GetRegAssistLastUnitValueLeft(), "20");
    EXPECT_EQ(KVR_GetRegAssistLastUnitValueRight(), "16.6534836926");
    // The destroyed window asks the host to free the library of its slot.
    QCoreApplication::sendPostedEvents(&host);
    // The single message names the unload request and carries the slot pointer as its wParam.
    EXPECT_EQ(host.messages, (std::vector{std::pair{std::string("Kelvora_UnloadDLL"),
                                                    reinterpret_cast<kvr::MessageWParam>(slot())}}));
}

TEST_F(GaugefordTest, ThePushPinKeepsTheWindowOnTopAndIsRemembered)
{
    QWidget* window = Show();
    ASSERT_NE(window, nullptr);
    auto* pin = Find<QAbstractButton>(window, "Stay on top");
    // A fresh settings scope has the pin off, so the first window is not on top.
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Changing a Qt widget's window flags hides it, so the window must have been shown again after
    // the flag was set.
    QTest::mouseClick(pin, Qt::LeftButton);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(KVR_GetRegGaugefordStayOnTop());

    // Showing again brings the same window forward; hiding destroys it; the next one is pinned.
    EXPECT_EQ(Show(), window);
    const QPointer<QWidget> hidden = window;
    Hide();
    // Hide deletes the window at once: the QPointer is null with no events delivered.
    EXPECT_TRUE(hidden.isNull());
    QWidget* reopened = Show();
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(Find<QAbstractButton>(reopened, "Stay on top")->isChecked());
}

// The host's main window opens the converter from its tray command and frees the library once
// the window has closed: nothing of it stays loaded.
class GaugefordInTheHostTest : public kvr::test::MainWindowFixture
{};

TEST_F(GaugefordInTheHostTest, ClosingTheWindowUnloadsTheLibrary)
{
    // The library is installed into the fixture's root, opened through the tray command and closed
    // with its window.
    const std::filesystem::path installed = root().path() / "libGaugeford.so";
    std::filesystem::copy_file(KVR_GAUGEFORD_FILE, installed);
    CKelvoraMainDialog dialog;
    ASSERT_TRUE(dialog.Initialise());
    dialog.OnCommand(KVR_COMMAND_UNITCONVERTER);
    ASSERT_TRUE(dialog.GetModuleSlots().IsLoaded(KVR_MODULE_UNITCONVERTER));
    QWidget* window = nullptr;
    // All top-level widgets are scanned and the last visible match is kept.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowTitle() == QStringLiteral("Unit Converter Assistant") && widget->isVisible())
            window = widget;
    }
    ASSERT_NE(window, nullptr);

    window->close();
    // The deferred delete destroys the window, whose unload request then waits among the dialog's
    // events; delivering those lets the dialog free the slot.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(&dialog);

    EXPECT_FALSE(dialog.GetModuleSlots().IsLoaded(KVR_MODULE_UNITCONVERTER));
    EXPECT_FALSE(kvr::test::IsLibraryLoaded(installed));
    // Nothing was reported through the fixture's message list.
    EXPECT_TRUE(messages.empty());
}

} // namespace

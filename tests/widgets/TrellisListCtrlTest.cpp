/*
 * Drives drag-and-drop reordering of CTrellisListCtrl with synthetic mouse events on its viewport.
 * It checks both the resulting row order and the registered messages the list posts to its parent.
 * The parent is a recorder that turns each registered message event into its name; Deliver flushes
 * the pending posted events and returns what was recorded since the previous call. Each test
 * starts with four checkable rows A to D, each with two lower-case text columns and only A
 * checked, and the drag message is registered before the window is shown.
 */
#include "TrellisListCtrl.h"

#include "RegisteredMessages.h"
#include "support/GuiTestApplication.h"

#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

using Names = std::vector<std::string>;

// The list's parent window: records the names of the messages posted to it.
class MessageRecorder : public QWidget
{
public:
    Names Deliver()
    {
        QCoreApplication::sendPostedEvents(this);
        // exchange empties the record, so each call returns only the messages since the previous
        // one.
        return std::exchange(m_received, {});
    }

protected:
    bool event(QEvent* event) override
    {
        // Registered messages are consumed here; every other event goes to QWidget as usual.
        if (dynamic_cast<kvr::RegisteredMessageEvent*>(event) != nullptr) {
            m_received.push_back(kvr::RegisteredMessageName(event->type()));
            return true;
        }
        return QWidget::event(event);
    }

private:
    Names m_received;
};

class TrellisListCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(400, 300);
        list->setGeometry(0, 0, 400, 300);
        list->setColumnCount(3);
        for (const char* name : {"A", "B", "C", "D"}) {
            auto* item = new QTreeWidgetItem(list);
            item->setText(0, QString::fromLatin1(name));
            item->setText(1, QString::fromLatin1(name).toLower() + QStringLiteral("1"));
            item->setText(2, QString::fromLatin1(name).toLower() + QStringLiteral("2"));
            item->setCheckState(0, std::string(name) == "A" ? Qt::Checked : Qt::Unchecked);
        }
        list->InitDragAndDrop();
        // The recorder reports this name for a completed reorder, between the begin and end
        // messages.
        list->SetDragMsg(kvr::RegisterMessage("Tasklow_ListReordered"));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    Names Rows() const
    {
        Names rows;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            rows.push_back(list->topLevelItem(row)->text(0).toStdString());
        return rows;
    }

    // A point in row, a quarter (upper) or three quarters (lower) down it.
    QPoint InRow(int row, bool lowerHalf) const
    {
        const QRect rect = list->visualItemRect(list->topLevelItem(row));
        // For a row 20 pixels tall with its top at 40, the upper point is at 45 and the lower one
        // at 55.
        return {rect.center().x(), rect.top() + rect.height() * (lowerHalf ? 3 : 1) / 4};
    }

    void Drag(int from, int to, bool lowerHalf)
    {
        QWidget* viewport = list->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, InRow(from, false));
        // Far enough first for the drag to start, whatever the target.
        QTest::mouseMove(viewport, from >= 2 ? InRow(0, false) : InRow(3, true));
        QTest::mouseMove(viewport, InRow(to, lowerHalf));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, InRow(to, lowerHalf));
    }

    MessageRecorder window;
    // The window owns the list through the parent given here.
    CTrellisListCtrl* list = new CTrellisListCtrl(&window);
};

TEST_F(TrellisListCtrlTest, ARowDroppedFurtherDownMovesWithItsCheckAndTexts)
{
    // Row 0 dropped on the lower half of row 2 lands after it, at index 2 once it has left its own
    // place.
    Drag(0, 2, true);

    EXPECT_EQ(Rows(), (Names{"B", "C", "A", "D"}));
    QTreeWidgetItem* moved = list->topLevelItem(2);
    EXPECT_EQ(moved->checkState(0), Qt::Checked);
    EXPECT_EQ(moved->text(1), QStringLiteral("a1"));
    EXPECT_EQ(moved->text(2), QStringLiteral("a2"));
    EXPECT_EQ(window.Deliver(),
              (Names{"CTrellisListCtrl_BeginDrag", "Tasklow_ListReordered", "CTrellisListCtrl_EndDragDrag"}));

    // Row 3 dropped on the upper half of row 0 becomes the first row.
    Drag(3, 0, false);
    EXPECT_EQ(Rows(), (Names{"D", "B", "C", "A"}));
}

TEST_F(TrellisListCtrlTest, DroppingOnTheRowBelowOrItselfCancels)
{
    // The upper half of the next row means inserting right after the row itself, which is no move,
    // so the drag is cancelled.
    Drag(1, 2, false);
    EXPECT_EQ(Rows(), (Names{"A", "B", "C", "D"}));
    EXPECT_EQ(window.Deliver(), (Names{"CTrellisListCtrl_BeginDrag", "CTrellisListCtrl_CancelDrag"}));

    // Out and back onto its own lower half.
    Drag(3, 3, true);
    EXPECT_EQ(Rows(), (Names{"A", "B", "C", "D"}));
    EXPECT_EQ(window.Deliver(), (Names{"CTrellisListCtrl_BeginDrag", "CTrellisListCtrl_CancelDrag"}));
}

TEST_F(TrellisListCtrlTest, AMoveOfLessThanARowIsNoDragAndAButtonReleasedUnseenCancels)
{
    QWidget* viewport = list->viewport();
    const QPoint start = InRow(0, false);
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    // Moving 30 across and 2 down stays within the row, which is not enough to start a drag, so
    // nothing is posted.
    QTest::mouseMove(viewport, start + QPoint(30, 2));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, start + QPoint(30, 2));
    EXPECT_TRUE(window.Deliver().empty());

    QTest::mousePress(viewport, Qt::LeftButton, {}, InRow(1, false));
    QTest::mouseMove(viewport, InRow(2, true));
    // The lower half of row 2 marks insertion before row 3.
    EXPECT_EQ(list->GetInsertionRow(), 3);
    // A move with no button held means the release was missed. The list then cancels the drag and
    // resets its insertion row to -1.
    QMouseEvent unheld(QEvent::MouseMove, QPointF(InRow(3, true)),
                       viewport->mapToGlobal(QPointF(InRow(3, true))), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &unheld);
    EXPECT_EQ(list->GetInsertionRow(), -1);
    EXPECT_EQ(Rows(), (Names{"A", "B", "C", "D"}));
    EXPECT_EQ(window.Deliver(), (Names{"CTrellisListCtrl_BeginDrag", "CTrellisListCtrl_CancelDrag"}));
    // Releases the real press so no button is left held at the end of the test.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, InRow(3, true));
}

} // namespace

/*
 * Implements row reordering on a flat list. A left press on a row arms a drag; moving beyond one
 * row height starts it and keeps an insertion row up to date; the release either moves the item or
 * cancels. m_pressed and m_dragging carry the state between the three mouse handlers, and
 * paintEvent draws the insertion line only while m_dragging is set. The parent hears through
 * registered messages, which are posted only after InitDragAndDrop has registered them.
 */
#include "TrellisListCtrl.h"

#include "MessageNames.h"
#include "RegisteredMessages.h"

#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>

CTrellisListCtrl::CTrellisListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Moves without a button must arrive too: they tell of a release this list did not see.
    viewport()->setMouseTracking(true);
}

void CTrellisListCtrl::InitDragAndDrop()
{
    m_beginDragMessage = kvr::RegisterMessage(kvr::ListBeginDragMessageName);
    m_cancelDragMessage = kvr::RegisterMessage(kvr::ListCancelDragMessageName);
    m_endDragMessage = kvr::RegisterMessage(kvr::ListEndDragMessageName);
    m_dragEnabled = true;
}

void CTrellisListCtrl::Post(QEvent::Type message) const
{
    // QEvent::None marks an unset message, so nothing is posted for it.
    if (message != QEvent::None)
        kvr::PostRegisteredMessage(parent(), message, 0, 0);
}

int CTrellisListCtrl::InsertionRowAt(const QPoint& point) const
{
    QTreeWidgetItem* item = itemAt(point);
    if (item == nullptr)
        return point.y() < 0 ? 0 : topLevelItemCount();
    const int row = indexOfTopLevelItem(item);
    const QRect rect = visualItemRect(item);
    // Example: row 3 spanning y 60 to 79 has its centre at 69, so a cursor at y 75 gives 4 and one
    // at y 65 gives 3.
    return point.y() > rect.center().y() ? row + 1 : row;
}

void CTrellisListCtrl::mousePressEvent(QMouseEvent* event)
{
    // The base handler runs first, so the press still selects the row as usual.
    QTreeWidget::mousePressEvent(event);
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    if (!m_dragEnabled || event->button() != Qt::LeftButton || item == nullptr)
        return;
    m_pressed = true;
    m_startPoint = event->position().toPoint();
    m_sourceRow = indexOfTopLevelItem(item);
}

void CTrellisListCtrl::mouseMoveEvent(QMouseEvent* event)
{
    // While a press is tracked the base class gets no moves, so its own drag selection does not
    // run.
    if (!m_pressed) {
        QTreeWidget::mouseMoveEvent(event);
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        // The button was released where this list did not see it.
        CancelDrag();
        return;
    }
    const QPoint point = event->position().toPoint();
    if (!m_dragging) {
        const QTreeWidgetItem* source = topLevelItem(m_sourceRow);
        const int rowHeight = source != nullptr ? visualItemRect(source).height() : 1;
        // Example: with 20-pixel rows and a press at y 100, a cursor at y 120 still counts as a
        // click and one at y 121 starts the drag.
        if (std::abs(point.y() - m_startPoint.y()) <= rowHeight)
            return;
        m_dragging = true;
        Post(m_beginDragMessage);
    }
    m_insertionRow = InsertionRowAt(point);
    viewport()->update();
}

void CTrellisListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        m_pressed = false;
        QTreeWidget::mouseReleaseEvent(event);
        return;
    }
    const int source = m_sourceRow;
    const int insertion = m_insertionRow;
    // Dropping just above or just below the dragged row would leave it where it is, so that
    // release ends as a cancel.
    if (insertion == source || insertion == source + 1) {
        CancelDrag();
        return;
    }
    m_pressed = false;
    m_dragging = false;
    // Taking the item out moves the rows after it up by one.
    QTreeWidgetItem* item = takeTopLevelItem(source);
    // Example: for source 2 and insertion 5, old row 5 becomes row 4 once row 2 is taken out, so
    // the item goes in at 4, still before it.
    const int target = insertion > source ? insertion - 1 : insertion;
    insertTopLevelItem(target, item);
    setCurrentItem(item);
    viewport()->update();
    Post(m_dragMessage);
    Post(m_endDragMessage);
}

void CTrellisListCtrl::CancelDrag()
{
    const bool wasDragging = m_dragging;
    m_pressed = false;
    m_dragging = false;
    viewport()->update();
    // The cancel message is posted only if the begin message was, so a press and release without a
    // drag posts nothing.
    if (wasDragging)
        Post(m_cancelDragMessage);
}

void CTrellisListCtrl::paintEvent(QPaintEvent* event)
{
    QTreeWidget::paintEvent(event);
    if (!m_dragging)
        return;
    // The insertion mark: a line between the rows the dragged row would go between.
    int y = 0;
    // The line sits at the top of the insertion row, or just below the last row when the row would
    // go at the end.
    if (m_insertionRow < topLevelItemCount())
        y = visualItemRect(topLevelItem(m_insertionRow)).top();
    else if (topLevelItemCount() > 0)
        y = visualItemRect(topLevelItem(topLevelItemCount() - 1)).bottom() + 1;
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawLine(0, y, viewport()->width(), y);
}

#include "BufferList.h"

#include "TrellisGridLines.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>

namespace {

constexpr int itemColumnWidth = 120;

} // namespace

CBufferList::CBufferList(QAbstractItemModel* model, QWidget* parent) : QTreeView(parent)
{
    setModel(model);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setDragEnabled(true);
    setColumnWidth(0, itemColumnWidth);
    header()->setStretchLastSection(true);
    header()->setSectionsMovable(false);
    Trellis_ShowGridLines(this);
}

void CBufferList::mousePressEvent(QMouseEvent* event)
{
    m_leftButtonPressed = event->button() == Qt::LeftButton;
    QTreeView::mousePressEvent(event);
}

void CBufferList::startDrag(Qt::DropActions /*supportedActions*/)
{
    const QModelIndex current = currentIndex();
    if (m_leftButtonPressed && current.isValid() && m_beginDrag)
        m_beginDrag(current.row());
}

void CBufferList::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_contextMenu)
        return;
    // A mouse's menu event reaches the list through its viewport, in the viewport's coordinates.
    m_contextMenu(event->reason() == QContextMenuEvent::Keyboard ? QPoint(8, 8) : event->pos());
}

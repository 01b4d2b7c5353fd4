#include "BufferList.h"

#include "BufferDescription.h"
#include "TrellisGridLines.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>

namespace {

constexpr int itemColumnWidth = 120;

// The "Item" column is 120 pixels wide, or wider when the font needs more for the longest kind,
// which shows in bold in the first row.
int ItemColumnWidth(const QWidget& list)
{
    QFont bold = list.font();
    bold.setBold(true);
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    return std::max(itemColumnWidth,
                    QFontMetrics(bold).horizontalAdvance(QString::fromLatin1(COPYHOLT_DEFAULT_ITEM)) +
                        4 * margin);
}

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
    setColumnWidth(0, ItemColumnWidth(*this));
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

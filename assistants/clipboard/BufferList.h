#pragma once

#include <QTreeView>
#include <functional>

/// The report list of the buffers (columns "Item" and "Content", full-row selection, grid lines).
/// It tells its owner when a row is dragged with the left button (a drag with another button does
/// nothing) and when its context menu is asked for, from the mouse or from the keyboard.
class CBufferList : public QTreeView
{
public:
    /// A list that shows model, whose first column is "Item".
    CBufferList(QAbstractItemModel* model, QWidget* parent);

    /// Called with the list row a left-button drag starts on.
    void SetBeginDragHandler(std::function<void(int row)> handler) { m_beginDrag = std::move(handler); }
    /// Called with the point (in viewport coordinates) the context menu opens at: the mouse, or 8
    /// pixels into the list when asked from the keyboard.
    void SetContextMenuHandler(std::function<void(const QPoint& point)> handler)
    {
        m_contextMenu = std::move(handler);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::function<void(int row)> m_beginDrag;
    std::function<void(const QPoint& point)> m_contextMenu;
    bool m_leftButtonPressed = false;
};

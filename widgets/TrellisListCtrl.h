#pragma once

#include <QEvent>
#include <QTreeWidget>

/// A report-view list whose rows the user can reorder by dragging them with the left button. The
/// parent window hears of a drag through posted messages: "CTrellisListCtrl_BeginDrag" when it
/// starts, "CTrellisListCtrl_CancelDrag" when it ends without a move, and after a move the message
/// set with SetDragMsg (if any) followed by "CTrellisListCtrl_EndDragDrag"; all with parameters
/// 0 and 0. A moved row keeps its check state and the texts of all its columns.
class CTrellisListCtrl : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CTrellisListCtrl(QWidget* parent = nullptr);

    /// Turns row dragging on.
    void InitDragAndDrop();
    /// A further message posted to the parent after a row was moved; 0 for none.
    void SetDragMsg(QEvent::Type message) { m_dragMessage = message; }

    /// The row a dragged row would be inserted before (the row count for the end); -1 while no
    /// drag is under way.
    int GetInsertionRow() const { return m_dragging ? m_insertionRow : -1; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    /// The insertion row for a cursor at point (viewport coordinates).
    int InsertionRowAt(const QPoint& point) const;
    void CancelDrag();
    void Post(QEvent::Type message) const;

    bool m_dragEnabled = false;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_startPoint;
    int m_sourceRow = -1;
    int m_insertionRow = -1;
    QEvent::Type m_beginDragMessage = QEvent::None;
    QEvent::Type m_cancelDragMessage = QEvent::None;
    QEvent::Type m_endDragMessage = QEvent::None;
    QEvent::Type m_dragMessage = QEvent::None;
};

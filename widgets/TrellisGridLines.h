#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

/// The grid lines of the suite's report lists: a one-pixel line under each row and at the right
/// of each column, in a colour between the list's background and its text, so the lines stay
/// faint under light and dark themes alike. A cell's check box gets a frame of a stronger such
/// colour: some styles draw an empty box in a shade that vanishes on a dark list.
class CTrellisGridLineDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    /// The colour of the lines in a list of the given palette.
    static QColor LineColor(const QPalette& palette);
    /// The colour of a check box's frame in a list of the given palette.
    static QColor CheckFrameColor(const QPalette& palette);
};

/// Gives list its grid lines (the delegate belongs to the list).
void Trellis_ShowGridLines(QAbstractItemView* list);

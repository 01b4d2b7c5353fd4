/*
 * Paints each cell with the standard item delegate, then adds a line along the cell's bottom and
 * right edges and a frame around any check box. Both colours are the palette's base colour moved
 * part of the way towards its text colour.
 */
#include "TrellisGridLines.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

namespace {

// The share of the text colour in the line colour and in the check box frame's colour.
constexpr double lineShare = 0.15;
constexpr double checkFrameShare = 0.5;

// Example: white base and black text at share 0.15 give 255 - 38.25 + 0.5, truncated to 217 per
// channel; at share 0.5 they give 128.
QColor BaseToText(const QPalette& palette, double textShare)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    const auto mix = [textShare](int from, int to) {
        return static_cast<int>(from + (to - from) * textShare + 0.5);
    };
    return QColor(mix(base.red(), text.red()), mix(base.green(), text.green()),
                  mix(base.blue(), text.blue()));
}

} // namespace

void CTrellisGridLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    // Saved and restored so that the pen and brush set here do not carry over into the next cell's
    // painting.
    painter->save();
    painter->setPen(LineColor(option.palette));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    QStyleOptionViewItem cell = option;
    // The option passed in does not carry the index's data, so a filled-in copy is used to learn
    // whether the cell has a check box and where the style places it.
    initStyleOption(&cell, index);
    if (cell.features.testFlag(QStyleOptionViewItem::HasCheckIndicator)) {
        const QStyle* style = cell.widget != nullptr ? cell.widget->style() : QApplication::style();
        const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &cell, cell.widget);
        painter->setPen(CheckFrameColor(option.palette));
        painter->setBrush(Qt::NoBrush);
        // Shrunk by one pixel because an outlined rectangle drawn with a one-pixel pen covers one
        // pixel more than its width and height.
        painter->drawRect(box.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QColor CTrellisGridLineDelegate::LineColor(const QPalette& palette)
{
    return BaseToText(palette, lineShare);
}

QColor CTrellisGridLineDelegate::CheckFrameColor(const QPalette& palette)
{
    return BaseToText(palette, checkFrameShare);
}

void Trellis_ShowGridLines(QAbstractItemView* list)
{
    list->setItemDelegate(new CTrellisGridLineDelegate(list));
}

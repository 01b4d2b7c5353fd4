#include "TrellisGridLines.h"

#include <QAbstractItemView>
#include <QPainter>

namespace {

// The share of the text colour in the line colour.
constexpr double lineShare = 0.15;

} // namespace

void CTrellisGridLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(LineColor(option.palette));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->restore();
}

QColor CTrellisGridLineDelegate::LineColor(const QPalette& palette)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    const auto mix = [](int from, int to) { return static_cast<int>(from + (to - from) * lineShare + 0.5); };
    return QColor(mix(base.red(), text.red()), mix(base.green(), text.green()),
                  mix(base.blue(), text.blue()));
}

void Trellis_ShowGridLines(QAbstractItemView* list)
{
    list->setItemDelegate(new CTrellisGridLineDelegate(list));
}

/*
 * Paints a push button by hand. The face is drawn as one horizontal line per pixel row, using
 * colours from FaceRowColor. A bevel frame follows, then the icon, text and optional menu arrow,
 * centred as one block, and finally a focus rectangle. sizeHint and paintEvent add up the same
 * widths (icon, spacing, text, arrow), so a change to one has to be repeated in the other.
 * IsDrawnPressed decides the pressed look and is virtual, so a derived button can show pressed in
 * other states.
 */
#include "TrellisButton.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <algorithm>

namespace {

constexpr int buttonIconSize = 16;
constexpr int iconTextSpacing = 6;
constexpr int horizontalPadding = 10;
constexpr int minimumFaceHeight = 24;
// The arrow that marks a button which opens a menu.
constexpr int menuArrowSize = 8;
// The mouse over the button lifts the shaded edge this far towards the lit one.
constexpr double hoverLift = 18.0 / 63.0;
// The share of the highlight colour that tints the face.
constexpr double highlightTint = 0.04;

// Mixes each channel linearly and rounds to the nearest value; share 0 gives from and 1 gives to.
// Example: red 100 towards 200 at share 0.25 gives 100 + 25 + 0.5, truncated to 125. The result is
// always opaque.
QColor Blend(const QColor& from, const QColor& to, double share)
{
    const auto mix = [share](int a, int b) { return static_cast<int>(a + (b - a) * share + 0.5); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

} // namespace

CTrellisButton::CTrellisButton(QWidget* parent) : QPushButton(parent)
{
    setIconSize(QSize(buttonIconSize, buttonIconSize));
    // Without WA_Hover the button gets no repaint when the mouse enters or leaves, so the hover
    // lift would only show at the next unrelated repaint.
    setAttribute(Qt::WA_Hover);
}

CTrellisButton::CTrellisButton(const QIcon& icon, const QString& text, QWidget* parent)
    : CTrellisButton(parent)
{
    setIcon(icon);
    setText(text);
}

QColor CTrellisButton::FaceRowColor(const QPalette& palette, int row, int height, bool pressed,
                                    bool mouseOver)
{
    const QColor lit = palette.color(QPalette::Light);
    QColor shaded = palette.color(QPalette::Mid);
    if (mouseOver)
        shaded = Blend(shaded, lit, hoverLift);
    // c counts rows from the shaded edge, so share runs from 1 at the lit edge down towards 0.
    // Raised and 20 rows high, row 0 gets share 1 (fully lit) and row 19 gets 1/20. Pressed, row 0
    // gets 0 and row 19 gets 19/20, which turns the gradient over. A zero height gives share 0
    // rather than dividing by zero.
    const int c = pressed ? row : height - row;
    const double share = height > 0 ? static_cast<double>(c) / height : 0.0;
    return Blend(Blend(shaded, lit, share), palette.color(QPalette::Highlight), highlightTint);
}

QSize CTrellisButton::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const bool hasIcon = !icon().isNull();
    const int width = (hasIcon ? buttonIconSize : 0) + (hasIcon && !text().isEmpty() ? iconTextSpacing : 0) +
                      metrics.horizontalAdvance(text()) +
                      (menu() != nullptr ? iconTextSpacing + menuArrowSize : 0) + 2 * horizontalPadding;
    // Never narrower than 75 pixels or lower than 24. Example: an icon and a text 15 pixels wide
    // need 16 + 6 + 15 + 2 × 10 = 57, widened to 75; a font 16 pixels high gives a height of 26.
    return QSize(std::max(width, 75), std::max(minimumFaceHeight, metrics.height() + 10));
}

bool CTrellisButton::IsDrawnPressed() const
{
    return isDown() || isChecked();
}

void CTrellisButton::DrawButtonBackground(QPainter& painter, const QRect& rect, bool pressed) const
{
    const bool mouseOver = underMouse() && isEnabled();
    const int height = rect.height();
    for (int row = 0; row < height; ++row) {
        painter.setPen(FaceRowColor(palette(), row, height, pressed, mouseOver));
        painter.drawLine(rect.left(), rect.top() + row, rect.right(), rect.top() + row);
    }
    const QColor frameLight = palette().color(QPalette::Midlight);
    const QColor frameDark = palette().color(QPalette::Dark);
    // Pressed swaps the frame colours, putting the dark one on top and left, so the face reads as
    // sunk.
    const QColor topLeft = pressed ? frameDark : frameLight;
    const QColor bottomRight = pressed ? frameLight : frameDark;
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

void CTrellisButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const bool pressed = IsDrawnPressed();
    DrawButtonBackground(painter, rect(), pressed);

    // The content moves one pixel down and right while pressed, as a sunken face would show it.
    const QRect content = rect().adjusted(4, 2, -4, -2).translated(pressed ? 1 : 0, pressed ? 1 : 0);
    const QFontMetrics metrics = fontMetrics();
    const bool hasIcon = !icon().isNull();
    const int textWidth = metrics.horizontalAdvance(text());
    const int arrowWidth = menu() != nullptr ? iconTextSpacing + menuArrowSize : 0;
    const int width = (hasIcon ? buttonIconSize : 0) + (hasIcon && !text().isEmpty() ? iconTextSpacing : 0) +
                      textWidth + arrowWidth;
    // The icon, text and arrow are centred as one block; when the block is wider than the content,
    // it starts at the content's left edge instead.
    int x = content.left() + std::max(0, (content.width() - width) / 2);
    if (hasIcon) {
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        const QPixmap pixmap =
            icon().pixmap(QSize(buttonIconSize, buttonIconSize), devicePixelRatioF(), mode);
        painter.drawPixmap(x, content.top() + (content.height() - buttonIconSize) / 2, pixmap);
        x += buttonIconSize + iconTextSpacing;
    }
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // The text box stops short of the room kept for the arrow.
    painter.drawText(QRect(x, content.top(), content.right() - x + 1 - arrowWidth, content.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text());
    if (menu() != nullptr) {
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect =
            QRect(x + textWidth + iconTextSpacing, content.top() + (content.height() - menuArrowSize) / 2,
                  menuArrowSize, menuArrowSize);
        // The current style draws the arrow after the text, in the space sizeHint reserves for it.
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Inset by 3 pixels, so it sits inside the one-pixel frame.
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

#pragma once

#include <QColor>
#include <QPushButton>

/// The suite's push button: a face shaded as a vertical gradient (lighter at the top when raised,
/// at the bottom when pressed, brighter while the mouse is over it), a one-pixel frame that shows
/// it raised or pressed, and a 16 × 16 icon before the text. Every colour comes from the palette,
/// so the text reads on the face under light and dark desktop themes alike.
class CTrellisButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CTrellisButton(QWidget* parent = nullptr);
    CTrellisButton(const QIcon& icon, const QString& text, QWidget* parent = nullptr);

    /// Room for the icon and the text with the face's margins.
    QSize sizeHint() const override;

    /// The colour of face row row (0 at the top) of a face height rows high: from the palette's
    /// light colour at the lit edge to its mid colour (lifted while the mouse is over the button)
    /// at the other, with a touch of the highlight colour.
    static QColor FaceRowColor(const QPalette& palette, int row, int height, bool pressed, bool mouseOver);

protected:
    void paintEvent(QPaintEvent* event) override;

    /// Paints the gradient face and the frame into rect.
    void DrawButtonBackground(QPainter& painter, const QRect& rect, bool pressed) const;
    /// The button shows pressed: held down, or checked.
    virtual bool IsDrawnPressed() const;
};

#pragma once

#include <QColor>
#include <QPushButton>

/// The suite's push button: a face shaded as a vertical grey-blue gradient (lighter at the top when
/// raised, at the bottom when pressed, brighter while the mouse is over it), a one-pixel frame that
/// shows it raised or pressed, and a 16 × 16 icon before the text.
class CTrellisButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CTrellisButton(QWidget* parent = nullptr);
    CTrellisButton(const QIcon& icon, const QString& text, QWidget* parent = nullptr);

    /// Room for the icon and the text with the face's margins.
    QSize sizeHint() const override;

    /// The colour of face row row (0 at the top) of a face height rows high.
    static QColor FaceRowColor(int row, int height, bool pressed, bool mouseOver);

protected:
    void paintEvent(QPaintEvent* event) override;

    /// Paints the gradient face and the frame into rect.
    void DrawButtonBackground(QPainter& painter, const QRect& rect, bool pressed) const;
    /// The button shows pressed: held down, or checked.
    virtual bool IsDrawnPressed() const;
};

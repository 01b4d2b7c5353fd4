#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QStyle>
#include <QWidget>

void Trellis_PlaceWindow(QWidget* window, const QRect& stored, const QSize& firstSize)
{
    if (!stored.isEmpty()) {
        window->setGeometry(stored);
        return;
    }
    const QSize size = firstSize.expandedTo(window->minimumSizeHint());
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        window->resize(size);
        return;
    }
    const QRect available = screen->availableGeometry();
    window->setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size.boundedTo(available.size()), available));
}

QRect Trellis_GetWindowRectToStore(const QWidget* window)
{
    return window->isMaximized() || window->isMinimized() ? window->normalGeometry() : window->geometry();
}

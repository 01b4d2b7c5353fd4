/*
 * Restores a window's stored geometry or gives a first-time window a bounded size, and picks the
 * rectangle to store on close.
 */
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

void Trellis_PlaceWindow(QWidget* window, const QRect& stored, const QSize& firstSize)
{
    if (!stored.isEmpty()) {
        window->setGeometry(stored);
        return;
    }
    QSize size = firstSize.expandedTo(window->minimumSizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    window->resize(size);
}

QRect Trellis_GetWindowRectToStore(const QWidget* window)
{
    // normalGeometry gives the size the window returns to when restored, not the screen-filling
    // one.
    return window->isMaximized() || window->isMinimized() ? window->normalGeometry() : window->geometry();
}

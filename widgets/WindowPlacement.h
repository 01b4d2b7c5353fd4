#pragma once

class QRect;
class QSize;
class QWidget;

/// Where an assistant's window opens and what it stores when it closes, so that it comes back
/// where the user left it.
///
///     Trellis_PlaceWindow(this, KVR_GetRegTasklowPosition(), QSize(480, 520)); // constructor
///     KVR_SetRegTasklowPosition(Trellis_GetWindowRectToStore(this));          // destructor

/// Puts a top-level window where it was when it last closed: at its stored rectangle (its
/// geometry(), as the window's settings keep it). An empty rectangle, the settings' default before
/// the window has ever closed, gives it firstSize instead, or the size its layout needs if larger,
/// at most the screen's free area, and leaves its position alone: an assistant window
/// (CTrellisAssistantWindow) then opens centred. Call it after the window's controls are laid out.
void Trellis_PlaceWindow(QWidget* window, const QRect& stored, const QSize& firstSize);

/// The rectangle to store for window when it closes: its geometry, or the normal one while it is
/// maximised or minimised.
QRect Trellis_GetWindowRectToStore(const QWidget* window);

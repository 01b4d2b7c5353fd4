#pragma once

#include <QString>

class QPushButton;
class QWidget;

/// A button of the event assistants' windows: the suite's button (CTrellisButton) with the 16 × 16
/// picture of a bitmap number (TRELLIS_BITMAP_…; 0 for none) before its text.
QPushButton* KVR_MakeAssistantButton(int bitmap, const QString& text, QWidget* parent);

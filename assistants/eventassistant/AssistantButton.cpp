/*
 * Builds the event assistants' buttons with a 16 × 16 icon from a bitmap number, or no icon for 0.
 */
#include "AssistantButton.h"

#include "TrellisButton.h"
#include "TrellisIcons.h"

QPushButton* KVR_MakeAssistantButton(int bitmap, const QString& text, QWidget* parent)
{
    auto* button = new CTrellisButton(bitmap != 0 ? Trellis_LoadIcon(bitmap) : QIcon(), text, parent);
    button->setIconSize(QSize(16, 16));
    return button;
}

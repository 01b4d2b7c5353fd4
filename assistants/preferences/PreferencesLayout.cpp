/*
 * Builds the wrapped, dimmed explanatory labels that preference pages place under their settings.
 */
#include "PreferencesLayout.h"

#include <QLabel>

QLabel* KVR_MakePreferencesNote(const QString& text, QWidget* parent)
{
    auto* note = new QLabel(text, parent);
    note->setWordWrap(true);
    note->setForegroundRole(QPalette::PlaceholderText);
    return note;
}

#pragma once

#include <QString>

class QLabel;
class QWidget;

/// A short explanation under a preference, wrapped and in the palette's secondary text colour.
QLabel* KVR_MakePreferencesNote(const QString& text, QWidget* parent);

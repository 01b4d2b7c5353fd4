#pragma once

#include <QGroupBox>
#include <QString>

class QLabel;

/// A titled group of the preferences with a vertical layout.
QGroupBox* KVR_MakePreferencesGroup(const QString& title, QWidget* parent);

/// A short explanation under a preference, wrapped and in the palette's secondary text colour.
QLabel* KVR_MakePreferencesNote(const QString& text, QWidget* parent);

#pragma once

#include <QGroupBox>
#include <QString>

/// A titled group of controls with a vertical layout, the frame every settings page of the
/// suite sorts its controls into.
QGroupBox* Trellis_MakeGroupBox(const QString& title, QWidget* parent);

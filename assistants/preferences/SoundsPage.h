#pragma once

#include "SoundPreferences.h"

#include <QWidget>
#include <array>

class QComboBox;
class QPushButton;

/// The sounds of reminder notices, web update notices and program starts: each chosen from the
/// media directory or from a file elsewhere, and played on request.
class CSoundsPage : public QWidget
{
public:
    explicit CSoundsPage(QWidget* parent = nullptr);

private:
    /// Lists the choices of sound index with its setting selected.
    void FillChoices(std::size_t index);
    void Browse(std::size_t index);

    std::array<QComboBox*, 3> m_choices{};
    std::array<QPushButton*, 3> m_play{};
};

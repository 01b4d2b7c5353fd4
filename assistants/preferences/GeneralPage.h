#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;

/// The preferences of Kelvora's start: whether it starts when the user logs in (applied to the
/// desktop at once), how often the main window shows itself, and whether the to-do list opens.
class CGeneralPage : public QWidget
{
public:
    explicit CGeneralPage(QWidget* parent = nullptr);

private:
    void OnStartAtLogin(bool enabled);

    QCheckBox* m_startAtLogin;
    QComboBox* m_showState;
    QCheckBox* m_openToDoList;
};

#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;

/// The preferences of Kelvora's start: whether it starts when the user logs in (applied to the
/// desktop at once), how often the main window shows itself, whether the to-do list opens, and
/// whether new notices are also shown as desktop notifications.
class CGeneralPage : public QWidget
{
public:
    explicit CGeneralPage(QWidget* parent = nullptr);

private:
    void OnStartAtLogin(bool enabled);

    QCheckBox* m_startAtLogin;
    QComboBox* m_showState;
    QCheckBox* m_openToDoList;
    QCheckBox* m_desktopNotifications;
};

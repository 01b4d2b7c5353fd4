#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTimer;

/// The first-run dialog ("Kelvora : First Execution"): the user confirms whether Kelvora starts at
/// login and how often the main window shows itself. Both buttons stay disabled for the first four
/// seconds, so that the text is read; Enter, Escape and the close box wait for them. OK stores
/// both choices and clears the first-run setting; Cancel stores nothing.
class CDawnstepDialog : public QDialog
{
public:
    explicit CDawnstepDialog(QWidget* parent = nullptr);

    void accept() override;
    void reject() override;

private:
    QCheckBox* m_startAtLogin;
    QComboBox* m_showState;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QTimer* m_unlockTimer;
};

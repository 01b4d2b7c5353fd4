#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

namespace kvr::test {

/// The buttons of the open first-run dialog.
struct FirstRunButtons
{
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

inline FirstRunButtons FindFirstRunButtons(const QWidget* dialog)
{
    FirstRunButtons buttons;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Accept The Current Information And Continue"))
            buttons.ok = button;
        else if (button->text() == QStringLiteral("Cancel ( Exit )"))
            buttons.cancel = button;
    }
    return buttons;
}

/// Ends the four-second lock of the dialog's buttons at once: its timer fires at the next turn of
/// the event loop instead of four seconds later.
inline void EndFirstRunLock(QWidget* dialog)
{
    dialog->findChild<QTimer*>(QStringLiteral("unlockTimer"))->start(0);
    while (!FindFirstRunButtons(dialog).ok->isEnabled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

/// Answers the first-run dialog that is about to run modally: once it is on screen, ends its lock
/// and clicks OK (accept) or Cancel.
inline void AnswerFirstRunDialog(bool accept)
{
    QTimer::singleShot(0, [accept] {
        QWidget* dialog = QApplication::activeModalWidget();
        EndFirstRunLock(dialog);
        const FirstRunButtons buttons = FindFirstRunButtons(dialog);
        (accept ? buttons.ok : buttons.cancel)->click();
    });
}

} // namespace kvr::test

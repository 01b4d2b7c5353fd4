#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

/// A row that says what a window waits for, with a moving bar and a "Cancel" button; hidden while
/// nothing is waited for. Pairs with CKVRBackgroundTransfer.
class CEventBusyIndicator : public QWidget
{
public:
    explicit CEventBusyIndicator(QWidget* parent = nullptr);

    /// Called when the user presses "Cancel".
    void SetCancelHandler(std::function<void()> handler) { m_cancelHandler = std::move(handler); }

    /// Shows the row with text; the tool-tip gives details (the text when there are none).
    void Start(const QString& text, const QString& details = {});
    /// Says the work is being cancelled; "Cancel" is disabled until Stop.
    void SetCancelling();
    /// Hides the row.
    void Stop();

    QPushButton* GetCancelButton() const { return m_cancel; }

private:
    QLabel* m_text;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    std::function<void()> m_cancelHandler;
};

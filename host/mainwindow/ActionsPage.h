#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;

/// The Actions page: one button per assistant (and the preferences and help), each posting its
/// tray command to the main window. The title and description of the button under the mouse are
/// shown beside the buttons.
class CActionsPage : public QWidget
{
public:
    CActionsPage(QWidget* hostWindow, QWidget* parent);

    /// Shows the title and description of the button at a position of the page (both empty when
    /// there is no button there).
    void DescribeButtonAt(const QPoint& position);

    QGroupBox* GetTitleBox() const { return m_titleBox; }
    QLabel* GetDescription() const { return m_description; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* m_titleBox;
    QLabel* m_description;
    const QPushButton* m_describedButton = nullptr;
};

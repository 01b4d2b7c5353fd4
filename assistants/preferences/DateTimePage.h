#pragma once

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;

/// The formats in which the lists show dates and times, each with an example of now in the chosen
/// format. A change is stored at once and then reported, so that the open lists show it.
class CDateTimePage : public QWidget
{
public:
    CDateTimePage(std::function<void()> formatsChanged, QWidget* parent = nullptr);

private:
    void ShowExamples();

    std::function<void()> m_formatsChanged;
    QComboBox* m_dateFormat;
    QComboBox* m_timeFormat;
    QLabel* m_dateExample;
    QLabel* m_timeExample;
};

#include "WeekdaySelector.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSignalBlocker>

namespace {

constexpr std::array<const char*, 7> weekdayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

} // namespace

CHourglassWeekdaySelector::CHourglassWeekdaySelector(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (std::size_t weekday = 0; weekday < m_boxes.size(); ++weekday) {
        auto* box = new QCheckBox(QString::fromLatin1(weekdayNames[weekday]), this);
        box->setObjectName(QStringLiteral("weekday%1").arg(weekday));
        layout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &CHourglassWeekdaySelector::WeekdaysChanged);
        m_boxes[weekday] = box;
    }
    layout->addStretch();
    // A label's mnemonic focuses its buddy only when the buddy accepts focus; the proxy passes it on
    // to the first box, and click focus keeps the selector itself out of the tab chain.
    setFocusPolicy(Qt::ClickFocus);
    setFocusProxy(m_boxes.front());
}

std::int32_t CHourglassWeekdaySelector::GetWeekdays() const
{
    std::int32_t weekdays = 0;
    for (std::size_t weekday = 0; weekday < m_boxes.size(); ++weekday) {
        if (m_boxes[weekday]->isChecked())
            weekdays |= std::int32_t{1} << weekday;
    }
    return weekdays;
}

void CHourglassWeekdaySelector::SetWeekdays(std::int32_t weekdays)
{
    for (std::size_t weekday = 0; weekday < m_boxes.size(); ++weekday) {
        const QSignalBlocker blocker(m_boxes[weekday]);
        m_boxes[weekday]->setChecked((weekdays & (std::int32_t{1} << weekday)) != 0);
    }
}

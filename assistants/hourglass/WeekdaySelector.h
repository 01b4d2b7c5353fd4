#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

class QCheckBox;

/// Seven check boxes, Sunday to Saturday, that edit a run time's weekday set (the weekday bits of
/// CKVRTime). Focus given to the selector goes to its first box; Tab moves through the boxes and
/// Space toggles one.
class CHourglassWeekdaySelector : public QWidget
{
    Q_OBJECT

public:
    explicit CHourglassWeekdaySelector(QWidget* parent = nullptr);

    /// The set of checked weekdays as weekday bits.
    std::int32_t GetWeekdays() const;
    /// Checks the boxes of the weekday bits set in weekdays, without emitting WeekdaysChanged.
    void SetWeekdays(std::int32_t weekdays);

    /// The boxes from Sunday to Saturday, for the dialog's tab order.
    const std::array<QCheckBox*, 7>& GetBoxes() const { return m_boxes; }

Q_SIGNALS:
    /// The user checked or cleared a box.
    void WeekdaysChanged();

private:
    std::array<QCheckBox*, 7> m_boxes{};
};

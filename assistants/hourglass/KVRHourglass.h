#pragma once

#include "events/KVRTime.h"

#include <QDialog>
#include <string>

class CHourglassWeekdaySelector;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimeEdit;
class QTimer;

namespace kvr {
struct RunTimeForm;
}

/// The run-time picker: a modal dialog that edits a run time (CKVRTime). The user chooses the days
/// (date kind, with the anchor date, weekday set or interval it needs) and the minutes (time kind,
/// with the anchor's hour and minute for a fixed time); only the fields the chosen kinds use are
/// enabled. The run time's long description and its next five occurrences follow every change, and
/// OK stays disabled while the choice cannot fire (a weekday kind with no weekday).
///
///     CKVRHourglass picker(editDialog);
///     picker.SetKVRTime(event.GetRunTime());
///     if (picker.exec() == QDialog::Accepted)
///         event.SetRunTime(picker.GetKVRTime());
///
/// exec() counts the picker among the suite's open modal windows (KVR_AddModalInterfaceCount and
/// KVR_RemoveModalInterfaceCount), so shutdown refuses while it is open; callers do not bracket it
/// themselves. Run it with exec(), not open().
///
/// Dates and times are shown in the user's date and time formats (the preferences).
class CKVRHourglass : public QDialog
{
    Q_OBJECT

public:
    /// Shows the default run time (every day at the current hour and minute) until SetKVRTime.
    explicit CKVRHourglass(QWidget* parent = nullptr);
    ~CKVRHourglass() override;

    /// Loads a run time into the fields; call it before exec().
    void SetKVRTime(const CKVRTime& runTime);
    /// The run time the fields describe; after exec() returned Accepted, the chosen run time. Parts
    /// the chosen kinds do not use (the weekdays of a daily run time, say) are those of the run time
    /// given to SetKVRTime, and an anchor whose date and minute were not changed keeps its value.
    CKVRTime GetKVRTime() const;

    /// Runs the picker modally, counted as an open modal window while it runs.
    int exec() override;
    /// Closes the picker as accepted, unless the fields describe a run time that cannot fire.
    void accept() override;

private:
    void ShowForm(const kvr::RunTimeForm& form);
    kvr::RunTimeForm ReadForm() const;
    /// Follows a change of any field: enabling, hint, description, preview and OK.
    void Refresh();
    void ShowPreview(const CKVRTime& runTime, const std::string& problem);
    void EnableField(QWidget* field, bool enabled);

    CKVRTime m_original;
    std::string m_dateFormat;
    std::string m_timeFormat;

    QFormLayout* m_dayFields;
    QFormLayout* m_timeFields;
    QComboBox* m_dateKind;
    QDateEdit* m_date;
    CHourglassWeekdaySelector* m_weekdays;
    QSpinBox* m_everyXDays;
    QLabel* m_hint;
    QComboBox* m_timeKind;
    QTimeEdit* m_time;
    QLabel* m_description;
    QLabel* m_preview;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QTimer* m_minuteTimer;
};

#pragma once

#include "notices/NoticesDialog.h"

class CKVREventReminder;
class CTrellisButton;
class CTrellisStaticEx;

/// The Reminder Notices dialog: one row per reminder whose time has come (name, description) and
/// the full description of the selected reminder below the list, with clickable web addresses.
/// Snooze takes the selected notice out of the list and its counter for 5, 10, 30 or 60 minutes,
/// after which it returns as a notice (GetSnoozedReminders).
class CReminderNoticesDialog : public CNoticesDialog
{
    Q_OBJECT

public:
    CReminderNoticesDialog();

    /// Lists the reminder unless a row of its name is listed already, and counts it. The first row
    /// is selected and its description shown; later rows leave the selection where it is. The list
    /// shows the description on one line.
    void AddNotice(const CKVREventReminder& reminder);

    /// The minutes Snooze offers, in the order of its menu.
    static constexpr int SnoozeMinutes[] = {5, 10, 30, 60};

protected:
    void RemoveNoticeCount(const std::string& name) override;
    /// Shows the description of the selected reminder as the database holds it now, or nothing
    /// when the reminder no longer exists.
    void OnSelectionChanged() override;

private:
    /// Snoozes the selected notice for minutes from now.
    void OnSnooze(int minutes);

    CTrellisStaticEx* m_description;
    CTrellisButton* m_snoozeButton;
};

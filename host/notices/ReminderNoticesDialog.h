#pragma once

#include "notices/NoticesDialog.h"

class CKVREventReminder;
class CTrellisStaticEx;

/// The Reminder Notices dialog: one row per reminder whose time has come (name, description) and
/// the full description of the selected reminder below the list, with clickable web addresses.
class CReminderNoticesDialog : public CNoticesDialog
{
    Q_OBJECT

public:
    CReminderNoticesDialog();

    /// Lists the reminder unless a row of its name is listed already, and counts it. The first row
    /// is selected and its description shown; later rows leave the selection where it is. The list
    /// shows the description on one line.
    void AddNotice(const CKVREventReminder& reminder);

protected:
    void RemoveNoticeCount(const std::string& name) override;
    /// Shows the description of the selected reminder as the database holds it now, or nothing
    /// when the reminder no longer exists.
    void OnSelectionChanged() override;

private:
    CTrellisStaticEx* m_description;
};

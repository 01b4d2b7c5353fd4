/*
 * Builds the Reminder Notices dialog on the shared notices dialog, adding a Snooze button with a
 * menu of minute choices and a fixed-height description pane in the detail area. AddNotice lists a
 * reminder once and counts it. Selection changes refresh the pane from the database and enable
 * Snooze. A snooze takes the selected row out, which drops its count and desktop notification
 * through RemoveNoticeCount, and records its return time in the snoozed register.
 */
#include "notices/ReminderNoticesDialog.h"

#include "TrellisButton.h"
#include "TrellisIcons.h"
#include "TrellisStaticEx.h"
#include "database/GlobalData.h"
#include "events/KVREventReminder.h"
#include "events/ReminderDescription.h"
#include "notices/DesktopNotifier.h"
#include "notices/NoticesDialogs.h"
#include "notices/SnoozedReminders.h"
#include "operations/PopupNotices.h"
#include "platform/LocalTime.h"
#include "settings/HtmlHelp.h"

#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr char closeWarning[] =
    "There are still active reminders.  Are you sure you want to close this dialog?";
// 402 × 171 dialog units of the 8-point system font.
constexpr QSize initialSize(603, 278);
constexpr int descriptionLines = 4;

// The description in one list cell: its line breaks shown as spaces.
std::string DescriptionToCell(const std::string& description)
{
    std::string cell = kvr::DescriptionToText(description);
    // Only '\n' is flattened, which keeps the row on one line; the pane below shows the full text
    // with its breaks.
    std::replace(cell.begin(), cell.end(), '\n', ' ');
    return cell;
}

} // namespace

CReminderNoticesDialog::CReminderNoticesDialog()
    : CNoticesDialog("Reminder Notices", "Description", closeWarning, TRELLIS_BITMAP_REMINDER_NOTICES_LARGE),
      m_description(new CTrellisStaticEx(this)),
      m_snoozeButton(
          new CTrellisButton(Trellis_LoadIcon(TRELLIS_BITMAP_SNOOZE), QStringLiteral("Snooze"), this))
{
    setObjectName(QStringLiteral("reminderNoticesDialog"));
    KVR_AddHelpKey(this, KVR_HELPTOPIC_REMINDERNOTICES);
    m_snoozeButton->setObjectName(QStringLiteral("snoozeButton"));
    // Stays off until OnSelectionChanged sees a selected row.
    m_snoozeButton->setEnabled(false);
    auto* snoozeMenu = new QMenu(m_snoozeButton);
    snoozeMenu->setObjectName(QStringLiteral("snoozeMenu"));
    // Each menu entry captures its own minutes value, so the third entry snoozes for 30 minutes.
    for (const int minutes : SnoozeMinutes)
        snoozeMenu->addAction(QStringLiteral("%1 Minutes").arg(minutes), this,
                              [this, minutes] { OnSnooze(minutes); });
    m_snoozeButton->setMenu(snoozeMenu);
    AddActionButton(m_snoozeButton);
    m_description->setObjectName(QStringLiteral("descriptionStatic"));
    // Four text lines plus the frame at top and bottom: with a 15-pixel line and a 1-pixel frame
    // the pane is 4 × 15 + 2 = 62 pixels high, whatever the description's length.
    m_description->setFixedHeight(descriptionLines * fontMetrics().height() +
                                  2 * m_description->frameWidth());
    DetailLayout()->addWidget(m_description);
    resize(initialSize);
}

void CReminderNoticesDialog::AddNotice(const CKVREventReminder& reminder)
{
    const std::string name = reminder.GetName();
    // A reminder already listed is neither appended again nor counted twice, so the counter
    // matches the rows.
    if (FindRow(name) >= 0)
        return;
    const int row = AppendRow(name, DescriptionToCell(reminder.GetDescription()));
    // The record at hand is shown even when the database holds no reminder of that name (yet).
    if (row == 0)
        m_description->SetWindowText(kvr::DescriptionToText(reminder.GetDescription()));
    // Counted after the row exists; RemoveNoticeCount undoes it when the row leaves by Discard,
    // Snooze or a confirmed close.
    KVR_AddPopupReminderNoticeCount(name);
}

void CReminderNoticesDialog::RemoveNoticeCount(const std::string& name)
{
    KVR_RemovePopupReminderNoticeCount(name);
    if (CKVRDesktopNotifier* notifier = GetDesktopNotifier())
        notifier->Withdraw(CKVRDesktopNotifier::Kind::Reminder, name);
}

void CReminderNoticesDialog::OnSnooze(int minutes)
{
    // TakeSelectedRow already drops the count and notification; the snooze is recorded only when a
    // row was selected. Ten minutes chosen at time T returns the notice at T + 600.
    const std::string name = TakeSelectedRow();
    if (!name.empty())
        GetSnoozedReminders().Snooze(name, kvr::CurrentTime() + static_cast<std::time_t>(minutes) * 60);
}

void CReminderNoticesDialog::OnSelectionChanged()
{
    const std::string name = GetSelectedName();
    m_snoozeButton->setEnabled(!name.empty());
    const CKVREventReminder* reminder =
        name.empty() ? nullptr : GetGlobalData()->database.GetReminderFromName(name);
    m_description->SetWindowText(reminder != nullptr ? kvr::DescriptionToText(reminder->GetDescription())
                                                     : "");
}

#include "notices/ReminderNoticesDialog.h"

#include "TrellisIcons.h"
#include "TrellisStaticEx.h"
#include "database/GlobalData.h"
#include "events/KVREventReminder.h"
#include "events/ReminderDescription.h"
#include "operations/PopupNotices.h"
#include "settings/HtmlHelp.h"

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
    std::replace(cell.begin(), cell.end(), '\n', ' ');
    return cell;
}

} // namespace

CReminderNoticesDialog::CReminderNoticesDialog()
    : CNoticesDialog("Reminder Notices", "Description", closeWarning, TRELLIS_BITMAP_REMINDER_NOTICES_LARGE),
      m_description(new CTrellisStaticEx(this))
{
    setObjectName(QStringLiteral("reminderNoticesDialog"));
    KVR_AddHelpKey(this, KVR_HELPTOPIC_REMINDERNOTICES);
    m_description->setObjectName(QStringLiteral("descriptionStatic"));
    m_description->setFixedHeight(descriptionLines * fontMetrics().height() +
                                  2 * m_description->frameWidth());
    DetailLayout()->addWidget(m_description);
    resize(initialSize);
}

void CReminderNoticesDialog::AddNotice(const CKVREventReminder& reminder)
{
    const std::string name = reminder.GetName();
    if (FindRow(name) >= 0)
        return;
    const int row = AppendRow(name, DescriptionToCell(reminder.GetDescription()));
    // The record at hand is shown even when the database holds no reminder of that name (yet).
    if (row == 0)
        m_description->SetWindowText(kvr::DescriptionToText(reminder.GetDescription()));
    KVR_AddPopupReminderNoticeCount(name);
}

void CReminderNoticesDialog::RemoveNoticeCount(const std::string& name)
{
    KVR_RemovePopupReminderNoticeCount(name);
}

void CReminderNoticesDialog::OnSelectionChanged()
{
    const std::string name = GetSelectedName();
    const CKVREventReminder* reminder =
        name.empty() ? nullptr : GetGlobalData()->database.GetReminderFromName(name);
    m_description->SetWindowText(reminder != nullptr ? kvr::DescriptionToText(reminder->GetDescription())
                                                     : "");
}

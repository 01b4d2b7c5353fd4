/*
 * Adds a description box of several lines to the shared event edit dialog. The event's stored
 * description is turned into text to load the box, and the box's text is turned back into a
 * description to store it.
 */
#include "ReminderEditDialog.h"

#include "ReminderAssistantKind.h"
#include "TextBytes.h"
#include "TrellisGroupBox.h"
#include "events/KVREvent.h"
#include "events/ReminderDescription.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

CReminderEditDialog::CReminderEditDialog(QWidget* parent)
    : CEventEditDialog(GetReminderAssistantKind(), parent), m_description(new QPlainTextEdit(this))
{
    m_description->setObjectName(QStringLiteral("description"));
    // Tab moves to the next control; a reminder's text has no use for tab characters.
    m_description->setTabChangesFocus(true);
    QGroupBox* group = Trellis_MakeGroupBox(QStringLiteral("Description"), this);
    group->layout()->addWidget(m_description);
    // Stretch 1 gives the description group the extra height, in keeping with GrowsVertically
    // returning true.
    GetBodyLayout()->addWidget(group, 1);
}

void CReminderEditDialog::LoadFields(const CKVREvent& event)
{
    // Loading runs DescriptionToText, and storing runs TextToDescription, so the user edits real
    // lines instead of the stored form.
    m_description->setPlainText(kvr::ToQString(kvr::DescriptionToText(event.GetDescription())));
}

void CReminderEditDialog::StoreFields(CKVREvent& event)
{
    event.SetDescription(kvr::TextToDescription(kvr::ToBytes(m_description->toPlainText())));
}

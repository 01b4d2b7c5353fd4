/*
 * Fills the reminder assistant's texts once and makes the reminder kind from them. The list window
 * and the edit dialog share that kind through GetReminderAssistantKind. The kind is built when
 * this file's statics are initialized and lives until they are destroyed; the getter only
 * dereferences it.
 */
#include "ReminderAssistantKind.h"

#include "EventAssistantKind.h"
#include "TrellisIcons.h"
#include "settings/HtmlHelp.h"

namespace {

KVR_EVENTASSISTANT_TEXTS ReminderTexts()
{
    KVR_EVENTASSISTANT_TEXTS texts;
    texts.listTitle = "Reminder Assistant";
    texts.windowIcon = TRELLIS_BITMAP_REMINDER;
    texts.listHelpTopic = KVR_HELPTOPIC_REMINDER;
    texts.editCommand = "Edit Reminder";
    texts.deleteCommand = "Delete Reminder";
    texts.addCommand = "Add Reminder";
    texts.executeCommand = "Execute Reminder";
    texts.deleteQuestion =
        "Are you sure you want to delete the following reminders?  This action cannot be undone.\n\n";
    texts.editTitle = "Reminder Edit";
    // The edit dialog's help is the assistant's page.
    texts.editHelpTopic = KVR_HELPTOPIC_REMINDER;
    texts.nameTip = "Type a unique name for the Reminder";
    texts.categoryTip = "The category will be used only to help you sort your Reminers.";
    texts.activeTip = "Determines if the Reminder should be executed at Run Time.";
    texts.runTimeTip = "Time when the Reminder is executed.";
    texts.duplicateName =
        "There is another reminder with the same name in the database.  Please, choose a unique name.";
    // Reminders, unlike programs, set this text; it is what the user reads when a reminder being
    // saved is still shown among the notices.
    texts.shownInNotices = "This reminder is shown in the Reminder Notices dialog.  You cannot save the "
                           "changes at this time.  Please, discard the update notice and press the OK "
                           "button again.";
    return texts;
}

// Held in a unique_ptr at namespace scope, so one kind exists per loaded library and every caller
// receives a reference to that same object.
const std::unique_ptr<CEventAssistantKind> reminderKind = KVR_MakeReminderAssistantKind(ReminderTexts());

} // namespace

const CEventAssistantKind& GetReminderAssistantKind()
{
    return *reminderKind;
}

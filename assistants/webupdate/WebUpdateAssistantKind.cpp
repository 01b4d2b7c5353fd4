/*
 * Builds the web update assistant's kind once, during static initialization, from a fixed set of
 * titles, commands, help topics, tooltips and warnings, and hands out a reference to it. The kind
 * is held by a file-scope unique_ptr, so it exists only while this library's statics do, and
 * GetWebUpdateAssistantKind must be called within that span.
 */
#include "WebUpdateAssistantKind.h"

#include "EventAssistantKind.h"
#include "TrellisIcons.h"
#include "settings/HtmlHelp.h"

namespace {

KVR_EVENTASSISTANT_TEXTS WebUpdateTexts()
{
    KVR_EVENTASSISTANT_TEXTS texts;
    texts.listTitle = "Web Update Assistant";
    texts.windowIcon = TRELLIS_BITMAP_WEBUPDATE;
    texts.listHelpTopic = KVR_HELPTOPIC_WEBUPDATE;
    texts.editCommand = "Edit Web Update";
    texts.deleteCommand = "Delete Web Update";
    texts.addCommand = "Add Web Update";
    texts.executeCommand = "Execute Web Update";
    // The trailing blank line separates the question from the names of the web updates that follow
    // it.
    texts.deleteQuestion =
        "Are you sure you want to delete the following web updates?  This action cannot be undone.\n\n";
    texts.editTitle = "Web Update Edit";
    texts.editHelpTopic = KVR_HELPTOPIC_WEBUPDATEEDIT;
    texts.nameTip = "Type a unique name for the Web Update";
    texts.categoryTip = "The category will be used only to help you sort your Web Updates.";
    texts.activeTip = "Determines if the Web Update should be executed at Run Time.";
    texts.runTimeTip = "Time when the Web Update is executed.";
    texts.duplicateName =
        "There is another web update with the same name in the database.  Please, choose a unique name.";
    texts.shownInNotices =
        "This web update is shown in the Web Update Notices dialog.  You cannot save the "
        "changes at this time.  Please, discard the update notice and press the OK button again.";
    return texts;
}

// Made from the texts above; the function below dereferences it without a null check.
const std::unique_ptr<CEventAssistantKind> webUpdateKind = KVR_MakeWebUpdateAssistantKind(WebUpdateTexts());

} // namespace

const CEventAssistantKind& GetWebUpdateAssistantKind()
{
    return *webUpdateKind;
}

#include "ProgramAssistantKind.h"

#include "EventAssistantKind.h"
#include "TrellisIcons.h"
#include "settings/HtmlHelp.h"

namespace {

KVR_EVENTASSISTANT_TEXTS ProgramTexts()
{
    KVR_EVENTASSISTANT_TEXTS texts;
    texts.listTitle = "Program Launcher Assistant";
    texts.windowIcon = TRELLIS_BITMAP_PROGRAMLAUNCHER;
    texts.listHelpTopic = KVR_HELPTOPIC_PROGRAMLAUNCHER;
    texts.editCommand = "Edit Program";
    texts.deleteCommand = "Delete Program";
    texts.addCommand = "Add Program";
    texts.executeCommand = "Execute Program";
    texts.deleteQuestion =
        "Are you sure you want to delete the following programs?  This action cannot be undone.\n\n";
    texts.editTitle = "Program Edit";
    texts.editHelpTopic = KVR_HELPTOPIC_PROGRAMEDIT;
    texts.nameTip = "Type a unique name for the Program";
    texts.categoryTip = "The category will be used only to help you sort your Programs.";
    texts.activeTip = "Determines if the Program should be executed at Run Time.";
    texts.runTimeTip = "Time when the Program is executed.";
    texts.duplicateName =
        "There is another program with the same name in the database.  Please, choose a unique name.";
    // Programs have no notices. The buttons edit and delete a held program too: the editor leaves
    // a run's lock to the run, and the core refuses to delete a locked program and says so.
    texts.buttonsRespectHold = false;
    return texts;
}

const std::unique_ptr<CEventAssistantKind> programKind = KVR_MakeProgramAssistantKind(ProgramTexts());

} // namespace

const CEventAssistantKind& GetProgramAssistantKind()
{
    return *programKind;
}

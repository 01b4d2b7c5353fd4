/*
 * Decides, from the action, the method and the three texts the dialog shows, which controls are
 * enabled and whether OK is allowed. It also writes those values into a web update and turns a
 * test result state into a message. GetWebUpdateEditEnabling starts with everything off except
 * what the primary URL allows and turns on what each action needs; StoreWebUpdateEditInput
 * overwrites the fields an action ignores with fixed values.
 */
#include "WebUpdateEditRules.h"

#include "MessageDialog.h"
#include "OneLineText.h"
#include "webupdate/WebUpdateManager.h"

#include <algorithm>

namespace kvr {
namespace {

bool IsBlank(const std::string& text)
{
    // Blank means space or any byte from tab to CR (tab, LF, VT, FF, CR); an empty text is blank
    // too, since all_of holds on an empty range.
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

} // namespace

WebUpdateEditEnabling GetWebUpdateEditEnabling(const WebUpdateEditInput& input)
{
    WebUpdateEditEnabling enabling;
    const bool hasPrimary = !input.primaryURL.empty();
    enabling.fieldsComplete = hasPrimary;
    enabling.openPrimary = hasPrimary;
    switch (input.action) {
    case WEBUPDATE_ACTION::WEBSITEUPDATE:
        enabling.secondaryURL = hasPrimary;
        // Opening the secondary URL needs both URLs, so a secondary URL alone leaves it off.
        enabling.openSecondary = hasPrimary && !input.secondaryURL.empty();
        enabling.method = true;
        enabling.testMethod = true;
        enabling.filter = input.method == WEBUPDATE_UPDATEMETHOD::CONTENT;
        break;
    case WEBUPDATE_ACTION::KEYWORDS:
        enabling.filter = true;
        enabling.keywords = true;
        // "   " fails here, while " ;" passes, since a semicolon is not blank.
        enabling.fieldsComplete = hasPrimary && !IsBlank(input.keywords);
        break;
    case WEBUPDATE_ACTION::AUTOMATIC:
        break;
    }
    return enabling;
}

void StoreWebUpdateEditInput(const WebUpdateEditInput& input, WEBUPDATE_FILTERMETHOD filter,
                             CKVREventWebUpdate& event)
{
    event.SetURL(WithoutLineBreaks(input.primaryURL));
    event.SetAction(input.action);
    switch (input.action) {
    case WEBUPDATE_ACTION::WEBSITEUPDATE:
        event.SetUpdateMethod(input.method);
        event.SetURLSecondary(WithoutLineBreaks(input.secondaryURL));
        break;
    case WEBUPDATE_ACTION::KEYWORDS:
        event.SetUpdateMethod(WEBUPDATE_UPDATEMETHOD::CONTENT);
        event.SetURLSecondary({});
        event.SetExpression(WithoutLineBreaks(input.keywords));
        break;
    case WEBUPDATE_ACTION::AUTOMATIC:
        event.SetUpdateMethod(WEBUPDATE_UPDATEMETHOD::CONTENT);
        event.SetURLSecondary({});
        break;
    }
    event.SetFilter(filter);
}

TestMethodReport GetTestMethodReport(KVR_WEBUPDATEMGR_RESULT_STATE state)
{
    // Both range checks rely on the result states being numbered contiguously within each group.
    if (state >= KVR_WURESULT_NOMODIFICATION && state <= KVR_WURESULT_AUTOMATIC)
        return {"Success",
                "The Web Update has been executed successfully.  This method is valid for this URL.",
                TRELLIS_MB_ICONINFORMATION};
    if (state >= KVR_WURESULT_UNKNOWNLOCATION && state <= KVR_WURESULT_OUTOFMEMORY)
        return {"Error", CWebUpdateManager::GetResultString(state), TRELLIS_MB_ICONSTOP};
    return {"Error", "Error not handled.", TRELLIS_MB_ICONSTOP};
}

} // namespace kvr

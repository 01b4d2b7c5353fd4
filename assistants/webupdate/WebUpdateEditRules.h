#pragma once

#include "events/KVREventWebUpdate.h"
#include "webupdate/WebUpdateResult.h"

#include <string>

/// The rules of the web update edit dialog, apart from its widgets.
namespace kvr {

/// What the dialog's enabling depends on.
struct WebUpdateEditInput
{
    WEBUPDATE_ACTION action = WEBUPDATE_ACTION::WEBSITEUPDATE;
    WEBUPDATE_UPDATEMETHOD method = WEBUPDATE_UPDATEMETHOD::CONTENT;
    std::string primaryURL;
    std::string secondaryURL;
    std::string keywords;
};

/// Which controls are enabled.
struct WebUpdateEditEnabling
{
    /// Whether the web update's own fields allow OK (the name is the dialog's concern).
    bool fieldsComplete = false;
    bool openPrimary = false;
    bool secondaryURL = false;
    bool openSecondary = false;
    bool method = false;
    bool testMethod = false;
    bool filter = false;
    bool keywords = false;

    bool operator==(const WebUpdateEditEnabling&) const = default;
};

/// A primary URL is needed, and keywords (not only blanks) to search for them. The secondary URL
/// and its "Open" need the primary URL and, with the method, "Test Method" and the filter (only
/// for the content method), belong to the update check; keywords and filter to the keyword
/// search; the automatic action needs none.
WebUpdateEditEnabling GetWebUpdateEditEnabling(const WebUpdateEditInput& input);

/// Stores what the dialog shows into event (name, category and active flag apart): the primary
/// URL and the filter always; for the update check the method and the secondary URL; for the
/// keyword search the keywords, method 0 and no secondary URL; for the automatic action method 0
/// and no secondary URL. Keywords are kept as they were except for the keyword search. Texts
/// are stored without line breaks.
void StoreWebUpdateEditInput(const WebUpdateEditInput& input, WEBUPDATE_FILTERMETHOD filter,
                             CKVREventWebUpdate& event);

/// How "Test Method" reports a result: caption, text and message-box icon flags.
struct TestMethodReport
{
    std::string title;
    std::string text;
    unsigned int flags = 0;

    bool operator==(const TestMethodReport&) const = default;
};

/// States 0 to 5 are a success, 6 to 13 the engine's error text, any other "Error not handled.".
TestMethodReport GetTestMethodReport(KVR_WEBUPDATEMGR_RESULT_STATE state);

} // namespace kvr

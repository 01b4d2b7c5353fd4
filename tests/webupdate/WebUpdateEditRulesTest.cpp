/*
 * Checks the rules of the web update edit form: which controls each action and update method
 * enable, how edited values are written into a stored event, and which title, text and icon a test
 * run reports for each engine result. Every test builds inputs with the helper below, passes them
 * to a kvr function and compares the result with an expected struct, so the field order of
 * WebUpdateEditInput and WebUpdateEditEnabling decides how the tables read.
 */
#include "WebUpdateEditRules.h"

#include "MessageDialog.h"
#include "webupdate/WebUpdateManager.h"

#include <gtest/gtest.h>

namespace {

using kvr::WebUpdateEditEnabling;
using kvr::WebUpdateEditInput;

// Leaves the secondary URL and keywords empty and uses the content method unless a case gives
// them, so each row names only what it varies.
WebUpdateEditInput Input(WEBUPDATE_ACTION action, const std::string& primary,
                         const std::string& secondary = "", const std::string& keywords = "",
                         WEBUPDATE_UPDATEMETHOD method = WEBUPDATE_UPDATEMETHOD::CONTENT)
{
    // The braces fill WebUpdateEditInput in declaration order: action, method, primary, secondary,
    // keywords. Reordering the struct's two trailing string fields would swap them here without a
    // compile error.
    return {action, method, primary, secondary, keywords};
}

struct EnablingCase
{
    const char* title;
    WebUpdateEditInput input;
    WebUpdateEditEnabling expected;
};

TEST(WebUpdateEditRulesTest, TheActionAndMethodDecideWhatCanBeEdited)
{
    //                                 complete openPri second openSec method test  filter keywords
    const std::vector<EnablingCase> cases{
        {"update check without an address",
         Input(WEBUPDATE_ACTION::WEBSITEUPDATE, ""),
         {false, false, false, false, true, true, true, false}},
        {"update check of the content",
         Input(WEBUPDATE_ACTION::WEBSITEUPDATE, "https://a.example/", "/b"),
         {true, true, true, true, true, true, true, false}},
        {"update check of the size: no filter",
         Input(WEBUPDATE_ACTION::WEBSITEUPDATE, "https://a.example/", "", "", WEBUPDATE_UPDATEMETHOD::SIZE),
         {true, true, true, false, true, true, false, false}},
        {"keyword search without keywords",
         Input(WEBUPDATE_ACTION::KEYWORDS, "https://a.example/", "", " \t"),
         {false, true, false, false, false, false, true, true}},
        {"keyword search",
         Input(WEBUPDATE_ACTION::KEYWORDS, "https://a.example/", "", "sale;"),
         {true, true, false, false, false, false, true, true}},
        {"automatic",
         Input(WEBUPDATE_ACTION::AUTOMATIC, "/home/ann/page.html", "/b", "sale"),
         {true, true, false, false, false, false, false, false}},
    };
    // SCOPED_TRACE adds the case title to any failure, so a wrong row can be found in the table.
    for (const EnablingCase& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(kvr::GetWebUpdateEditEnabling(c.input), c.expected);
    }
}

TEST(WebUpdateEditRulesTest, StoringKeepsWhatTheActionUsesOnOneLine)
{
    CKVREventWebUpdate stored;
    stored.SetExpression("old;keywords");

    // The trailing "\r\n" and "\n" show that storing cuts URLs to one line. The update check keeps
    // the MODIFIEDTIME method and the COMMENTS filter as given.
    kvr::StoreWebUpdateEditInput(Input(WEBUPDATE_ACTION::WEBSITEUPDATE, "https://a.example/\r\n", "/b\n",
                                       "new", WEBUPDATE_UPDATEMETHOD::MODIFIEDTIME),
                                 WEBUPDATE_FILTERMETHOD::COMMENTS, stored);
    EXPECT_EQ(stored.GetURL(), "https://a.example/");
    EXPECT_EQ(stored.GetURLSecondary(), "/b");
    EXPECT_EQ(stored.GetUpdateMethod(), WEBUPDATE_UPDATEMETHOD::MODIFIEDTIME);
    EXPECT_EQ(stored.GetExpression(), "old;keywords") << "the update check keeps the keywords";
    EXPECT_EQ(stored.GetFilter(), WEBUPDATE_FILTERMETHOD::COMMENTS);

    // A keyword search joins the keyword lines, so "sale;\nnew" becomes "sale;new". It drops the
    // secondary URL and puts the method back to CONTENT even though SIZE was passed.
    kvr::StoreWebUpdateEditInput(Input(WEBUPDATE_ACTION::KEYWORDS, "https://a.example/", "/b", "sale;\nnew",
                                       WEBUPDATE_UPDATEMETHOD::SIZE),
                                 WEBUPDATE_FILTERMETHOD::NONE, stored);
    EXPECT_EQ(stored.GetAction(), WEBUPDATE_ACTION::KEYWORDS);
    EXPECT_EQ(stored.GetURLSecondary(), "") << "a keyword search checks the primary URL only";
    EXPECT_EQ(stored.GetUpdateMethod(), WEBUPDATE_UPDATEMETHOD::CONTENT);
    EXPECT_EQ(stored.GetExpression(), "sale;new");

    // The automatic action also drops the secondary URL. Its input has empty keywords, yet the
    // expression stored by the previous call stays.
    kvr::StoreWebUpdateEditInput(Input(WEBUPDATE_ACTION::AUTOMATIC, "https://a.example/", "/b", ""),
                                 WEBUPDATE_FILTERMETHOD::NONE, stored);
    EXPECT_EQ(stored.GetAction(), WEBUPDATE_ACTION::AUTOMATIC);
    EXPECT_EQ(stored.GetURLSecondary(), "");
    EXPECT_EQ(stored.GetExpression(), "sale;new");
}

TEST(WebUpdateEditRulesTest, ATestReportsSuccessTheEnginesErrorOrAnUnknownState)
{
    // Both NOMODIFICATION and AUTOMATIC count as success, but only the first is checked field by
    // field.
    const std::string success =
        "The Web Update has been executed successfully.  This method is valid for this URL.";
    EXPECT_EQ(kvr::GetTestMethodReport(KVR_WURESULT_NOMODIFICATION),
              (kvr::TestMethodReport{"Success", success, TRELLIS_MB_ICONINFORMATION}));
    EXPECT_EQ(kvr::GetTestMethodReport(KVR_WURESULT_AUTOMATIC).title, "Success");
    // An engine error reuses the manager's own result string as its text, shown with the stop
    // icon.
    EXPECT_EQ(kvr::GetTestMethodReport(KVR_WURESULT_CANNOTCONNECT),
              (kvr::TestMethodReport{"Error", CWebUpdateManager::GetResultString(KVR_WURESULT_CANNOTCONNECT),
                                     TRELLIS_MB_ICONSTOP}));
    EXPECT_EQ(kvr::GetTestMethodReport(KVR_WURESULT_OUTOFMEMORY).title, "Error");
    // A state value the report does not handle falls back to the fixed text "Error not handled."
    // instead of a manager string.
    EXPECT_EQ(kvr::GetTestMethodReport(static_cast<KVR_WEBUPDATEMGR_RESULT_STATE>(14)),
              (kvr::TestMethodReport{"Error", "Error not handled.", TRELLIS_MB_ICONSTOP}));
}

} // namespace

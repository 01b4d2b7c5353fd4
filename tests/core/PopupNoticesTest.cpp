/*
 * Runs one set of tests against each of the two popup notice registers, reminders and web updates.
 * Each register is passed as a NoticeRegister holding its count, contains, add and remove
 * functions, so a single parametrised suite covers both with the same steps.
 */
#include "operations/PopupNotices.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct NoticeRegister
{
    const char* kind;
    int (*count)();
    bool (*contains)(const std::string&);
    bool (*add)(const std::string&);
    bool (*remove)(const std::string&);
};

class PopupNoticesTest : public testing::TestWithParam<NoticeRegister>
{};

// Names match without regard to case, add refuses a name already held, and remove refuses one that
// is absent; the count of 2 requires the register to start empty, and the test leaves it empty
// again.
TEST_P(PopupNoticesTest, NamesAreRegisteredOnceWithoutRegardToCase)
{
    const NoticeRegister& notices = GetParam();
    EXPECT_TRUE(notices.add("News"));
    EXPECT_FALSE(notices.add("News"));
    EXPECT_FALSE(notices.add("NEWS"));
    EXPECT_TRUE(notices.add("Weather"));
    EXPECT_EQ(notices.count(), 2);
    EXPECT_TRUE(notices.contains("nEwS"));

    EXPECT_TRUE(notices.remove("news"));
    EXPECT_FALSE(notices.contains("News"));
    EXPECT_FALSE(notices.remove("News"));
    EXPECT_TRUE(notices.remove("Weather"));
    EXPECT_EQ(notices.count(), 0);
}

TEST_P(PopupNoticesTest, TheTwoRegistersAreIndependent)
{
    const NoticeRegister& notices = GetParam();
    // The other register is asked through its own function, so a name added to one must not show
    // in the other.
    const bool isReminders = std::string(notices.kind) == "Reminders";
    ASSERT_TRUE(notices.add("Shared"));
    EXPECT_EQ(isReminders ? KVR_IsPopupWebUpdateNoticeCount("Shared")
                          : KVR_IsPopupReminderNoticeCount("Shared"),
              false);
    EXPECT_TRUE(notices.remove("Shared"));
}

// The name generator returns kind, so each test is named with /Reminders or /WebUpdates.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PopupNoticesTest,
    testing::Values(NoticeRegister{"Reminders", KVR_GetPopupReminderNoticeCount,
                                   KVR_IsPopupReminderNoticeCount, KVR_AddPopupReminderNoticeCount,
                                   KVR_RemovePopupReminderNoticeCount},
                    NoticeRegister{"WebUpdates", KVR_GetPopupWebUpdateNoticeCount,
                                   KVR_IsPopupWebUpdateNoticeCount, KVR_AddPopupWebUpdateNoticeCount,
                                   KVR_RemovePopupWebUpdateNoticeCount}),
    [](const testing::TestParamInfo<NoticeRegister>& param) { return param.param.kind; });

} // namespace

#include "startup/StartupRules.h"

#include "platform/LocalTime.h"
#include "platform/TextNoCase.h"

namespace {

// The local day of a time, as a day number, so that days are counted by the calendar: a week that
// crosses a daylight-saving change is still seven days.
std::int64_t LocalDay(std::time_t time)
{
    const kvr::LocalDateTime local = kvr::ToLocalDateTime(time);
    return kvr::DayNumber(local.year, local.month, local.day);
}

} // namespace

bool KVR_HasStartSwitch(const std::string& commandLine)
{
    return kvr::LowerCase(commandLine).find("/start") != std::string::npos;
}

KVR_MAINWINDOWSTART KVR_DecideMainWindowStart(int showState, std::time_t lastShown, std::time_t now)
{
    switch (showState) {
    case 0:
        return {true, true};
    case 1:
        if (LocalDay(now) == LocalDay(lastShown))
            return {false, false};
        return {true, true};
    case 7:
        if (LocalDay(now) < LocalDay(lastShown) + 7)
            return {false, false};
        return {true, true};
    default:
        return {true, false};
    }
}

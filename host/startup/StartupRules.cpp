#include "startup/StartupRules.h"

#include "platform/LocalTime.h"
#include "platform/TextNoCase.h"

#include <string_view>

namespace {

// The local day of a time, as a day number, so that days are counted by the calendar: a week that
// crosses a daylight-saving change is still seven days.
std::int64_t LocalDay(std::time_t time)
{
    const kvr::LocalDateTime local = kvr::ToLocalDateTime(time);
    return kvr::DayNumber(local.year, local.month, local.day);
}

// The command line after the program path, which comes first: up to the closing double quote
// when it is quoted, else up to the first blank. A directory of the path ("/home/u/startkit")
// is no switch.
std::string_view CommandLineArguments(std::string_view commandLine)
{
    if (commandLine.starts_with('"')) {
        const std::size_t closing = commandLine.find('"', 1);
        return closing == std::string_view::npos ? std::string_view() : commandLine.substr(closing + 1);
    }
    const std::size_t blank = commandLine.find_first_of(" \t");
    return blank == std::string_view::npos ? std::string_view() : commandLine.substr(blank);
}

} // namespace

bool KVR_HasStartSwitch(const std::string& commandLine)
{
    return kvr::LowerCase(CommandLineArguments(commandLine)).find("/start") != std::string::npos;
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

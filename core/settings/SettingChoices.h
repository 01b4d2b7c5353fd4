#pragma once

/// The values the suite uses for the settings that take one of a few values, each with the text a
/// window offers it under, in the order windows list them.
namespace kvr::settings {

struct MainWndShowStateChoice
{
    int value;
    const char* text;
};

inline constexpr MainWndShowStateChoice MainWndShowStateChoices[] = {
    {0, "Show the Main Window every time Kelvora starts"},
    {1, "Show the Main Window once a day"},
    {7, "Show the Main Window once a week"},
};

struct FormatChoice
{
    const char* value; ///< the stored format, as the event times' formatting reads it
    const char* text;
};

inline constexpr FormatChoice DateFormatChoices[] = {
    {"YYYY/MM/DD", "Year/Month/Day"},
    {"MM/DD/YY", "Month/Day/Year"},
    {"DD/MM/YY", "Day/Month/Year"},
};

inline constexpr FormatChoice TimeFormatChoices[] = {
    {"HH:MM", "24-hour clock"},
    {"hh:MM XM", "12-hour clock with AM or PM"},
    {"HH:MM XM", "24-hour clock with AM or PM"},
};

} // namespace kvr::settings

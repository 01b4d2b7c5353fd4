#pragma once

#include "settings/SettingRules.h"

#include <QRect>
#include <cstdint>
#include <limits>

/// Every stored setting of the suite: its section (empty for the general settings), its value
/// name, its type and its default. The typed accessors of Settings.h are thin over these entries,
/// so a setting's key and default are written here and nowhere else.
namespace kvr::settings {

struct TextSetting
{
    const char* section;
    const char* name;
    const char* defaultValue;
};

/// Stored as 1 or 0; any stored value other than 0 reads as true.
struct BoolSetting
{
    const char* section;
    const char* name;
    bool defaultValue;
};

/// An integer; a setting with a range reads a stored value outside it as the nearest bound.
struct IntSetting
{
    const char* section;
    const char* name;
    int defaultValue;
    int minimum = std::numeric_limits<int>::min();
    int maximum = std::numeric_limits<int>::max();
};

struct UIntSetting
{
    const char* section;
    const char* name;
    unsigned int defaultValue;
};

/// A 64-bit number, for sizes in bytes.
struct Int64Setting
{
    const char* section;
    const char* name;
    std::int64_t defaultValue;
};

/// A window rectangle; its getter fits it to the desktop (FitRectToDesktop).
struct RectSetting
{
    const char* section;
    const char* name;
    QRect defaultValue;
};

/// A local time stored as text in a fixed layout, read with ParseStoredTime.
struct TimeSetting
{
    const char* section;
    const char* name;
    const char* defaultValue;
    TimeLayout layout;
};

/// The user's own folders that folder settings start from.
enum class UserFolder
{
    Documents,
    Downloads,
};

/// A folder, stored as text. Its default is one of the user's own folders, with a subfolder when
/// subfolder is not empty, found when it is read: never a folder shared with other users, where
/// one of them could plant a link to where we write. An empty stored text reads as the default.
struct FolderSetting
{
    const char* section;
    const char* name;
    UserFolder folder;
    const char* subfolder;
};

// General settings.
inline constexpr TimeSetting LastRunningTime{"", "LastRunningTime", "2000/01/01-00:00", DateAndMinuteLayout};
inline constexpr BoolSetting FirstExecution{"", "FirstExecution", true};
/// Rule: read through FoldMainWndShowState.
inline constexpr IntSetting MainWndShowState{"", "MainWndShowState", 0};
inline constexpr TimeSetting MainWndShowTime{"", "MainWndShowTime", "2000/01/01", DateOnlyLayout};
/// Rule: written only; the getter always returns the default.
inline constexpr UIntSetting MainDlgPageIndex{"", "MainDlgPageIndex", 2};

// Web update assistant.
inline constexpr TextSetting WatchcombeDatabaseFileName{"AssistantWebUpdate", "DatabaseFileName",
                                                        "default.kvrwebupdate"};
inline constexpr TextSetting WatchcombeSoundFileName{"AssistantWebUpdate", "SoundFileName",
                                                     "UpdateNotice - Default.wav"};
/// The value name is "ViewMode", as the calendar's view mode in its own section.
inline constexpr BoolSetting WatchcombeExConfirmationEnable{"AssistantWebUpdate", "ViewMode", true};

// Calendar assistant.
inline constexpr IntSetting DunmereViewMode{"AssistantCalendar", "ViewMode", 3};
inline constexpr BoolSetting DunmereShowReminder{"AssistantCalendar", "ShowReminder", true};
inline constexpr BoolSetting DunmereShowWebUpdate{"AssistantCalendar", "ShowWebUpdate", false};
inline constexpr BoolSetting DunmereShowOnlyActiveEvents{"AssistantCalendar", "ShowOnlyActiveEvents", true};
inline constexpr BoolSetting DunmereShowTooltipInfo{"AssistantCalendar", "ShowTooltipInfo", true};
inline constexpr IntSetting DunmereExpLastDateSel{"AssistantCalendar", "LastExpDateSel", 0};
inline constexpr FolderSetting DunmereExpLastExpPath{"AssistantCalendar", "LastExpPath",
                                                     UserFolder::Documents, ""};
inline constexpr BoolSetting DunmereExpLastExportReminders{"AssistantCalendar", "LastExportReminder", true};

// Clipboard assistant.
inline constexpr BoolSetting CopyholtStayOnTop{"AssistantClipboard", "StayOnTop", false};
inline constexpr RectSetting CopyholtPosition{"AssistantClipboard", "Position", QRect(0, 0, 0, 0)};
inline constexpr BoolSetting CopyholtAddNewBuffersAutomatically{"AssistantClipboard",
                                                                "AddNewBuffersAutomatically", false};
/// The bounds of the clipboard history: how many user buffers it keeps, and how many megabytes of
/// data they may hold together (a single content larger than that is kept as its preview only).
inline constexpr IntSetting CopyholtHistoryMaxBuffers{"AssistantClipboard", "HistoryMaxBuffers", 200, 1,
                                                      100000};
inline constexpr IntSetting CopyholtHistoryMaxMegabytes{"AssistantClipboard", "HistoryMaxMegabytes", 128, 1,
                                                        4096};
/// The folder the save dialogs of the clipboard assistant open in.
inline constexpr FolderSetting CopyholtLastSaveDir{"AssistantClipboard", "LastSaveDir", UserFolder::Documents,
                                                   ""};

// File grabber assistant.
inline constexpr TextSetting ScrapfellLastURLToBrowse{"AssistantFileGrabber", "LastURLToBrowse", ""};
inline constexpr FolderSetting ScrapfellLastDownloadDir{"AssistantFileGrabber", "LastDownloadDir",
                                                        UserFolder::Downloads, "FileGrabberAssistDownload"};
/// The largest file a download may have, in bytes; 0 for no limit. Rule: a negative value reads
/// as 0.
inline constexpr Int64Setting ScrapfellDownloadLimit{"AssistantFileGrabber", "DownloadLimit", 0};

// Program launcher assistant.
inline constexpr TextSetting StartholmDatabaseFileName{"AssistantProgramLauncher", "DatabaseFileName",
                                                       "default.kvrprogram"};
inline constexpr TextSetting StartholmSoundFileName{"AssistantProgramLauncher", "SoundFileName",
                                                    "[ No Sound ]"};

// Reminder assistant.
inline constexpr TextSetting NudgewayDatabaseFileName{"AssistantReminder", "DatabaseFileName",
                                                      "default.kvrreminder"};
inline constexpr TextSetting NudgewaySoundFileName{"AssistantReminder", "SoundFileName",
                                                   "UpdateNotice - Default.wav"};
/// The snoozed reminder notices: one line per notice, the time it returns (seconds since 1970),
/// a tab and the reminder's name.
inline constexpr TextSetting NudgewaySnoozedReminders{"AssistantReminder", "SnoozedReminders", ""};

// To-do list assistant.
inline constexpr TextSetting TasklowLastListName{"AssistantToDoList", "LastListName", ""};
inline constexpr BoolSetting TasklowShowToDoListKVRStarts{"AssistantToDoList", "ShowToDoListKVRStarts",
                                                          false};
inline constexpr BoolSetting TasklowStayOnTop{"AssistantToDoList", "StayOnTop", false};
inline constexpr RectSetting TasklowPosition{"AssistantToDoList", "Position", QRect(0, 0, 0, 0)};

// Unit converter assistant.
inline constexpr TextSetting AssistLastUnitCategory{"AssistantUnitConverter", "LastUnitCategory", "Distance"};
inline constexpr TextSetting AssistLastUnitSelLeft{"AssistantUnitConverter", "LastUnitSelLeft", ""};
inline constexpr TextSetting AssistLastUnitSelRight{"AssistantUnitConverter", "LastUnitSelRight", ""};
inline constexpr TextSetting AssistLastUnitValueLeft{"AssistantUnitConverter", "LastUnitValueLeft", ""};
inline constexpr TextSetting AssistLastUnitValueRight{"AssistantUnitConverter", "LastUnitValueRight", ""};
inline constexpr BoolSetting GaugefordStayOnTop{"AssistantUnitConverter", "StayOnTop", false};

// Preferences.
inline constexpr BoolSetting PrefShowKVRWindowsStart{"Preferences", "ShowKVRWindowsStart", true};
inline constexpr TextSetting PrefDateFormat{"Preferences", "DateFormat", "YYYY/MM/DD"};
inline constexpr TextSetting PrefTimeFormat{"Preferences", "TimeFormat", "HH:MM"};
/// New notices are also announced by the desktop's notification service.
inline constexpr BoolSetting PrefDesktopNotifications{"Preferences", "DesktopNotifications", true};

} // namespace kvr::settings

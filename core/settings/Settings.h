#pragma once

#include <QRect>
#include <cstdint>
#include <ctime>
#include <string>

// The settings store of the suite: one typed getter and setter per setting, each bound to a fixed
// section, value name and default (see SettingsTable.h). Settings live in the per-user store of
// the organisation set by KVR_SetRegistryKey and the application "Kelvora" (QSettings, native
// format, user scope). Getters never fail: a missing or unreadable value yields the default.
// Setters ignore write failures, except KVR_SetRegWatchcombeExConfirmationEnable.
//
// Rectangles follow the window-rectangle convention left, top, right, bottom with the right and
// bottom edges exclusive: a QRect(x, y, w, h) stands for left x, top y, right x + w, bottom y + h.

/// Opens the settings store; the host calls it first thing at start-up, before KVR_SetRegistryKey.
/// Until it is called (and after KVR_RegUnInitRegistry) getters return their defaults and setters
/// store nothing.
bool KVR_RegInitRegistry();
/// Writes out and closes the settings store (host shutdown).
void KVR_RegUnInitRegistry();
/// Sets the organisation part of the settings key (the host passes "Tarnwell"); the application
/// part is the program name "Kelvora".
void KVR_SetRegistryKey(const std::string& company);

// General settings.
std::time_t KVR_GetRegLastRunningTime();
void KVR_SetRegLastRunningTime(std::time_t time);
bool KVR_GetRegFirstExecution();
void KVR_SetRegFirstExecution(bool firstExecution);
/// 0 (show every time), 1 (once a day) or 7 (once a week); any other stored value reads as 0.
int KVR_GetRegMainWndShowState();
void KVR_SetRegMainWndShowState(int showState);
/// The day the main window was last shown, at local midnight.
std::time_t KVR_GetLastMainWndShownTime();
void KVR_SetLastMainWndShownTime(std::time_t time);
/// Always 2: the main window opens on the same page whatever was stored.
unsigned int KVR_GetRegMainDlgPageIndex();
void KVR_SetRegMainDlgPageIndex(unsigned int pageIndex);

// Web update assistant.
std::string KVR_GetRegWatchcombeDatabaseFileName();
void KVR_SetRegWatchcombeDatabaseFileName(const std::string& fileName);
std::string KVR_GetRegWatchcombeSoundFileName();
void KVR_SetRegWatchcombeSoundFileName(const std::string& fileName);
// Exported with C linkage so that separately supplied plug-ins can resolve them by name.
extern "C" bool KVR_GetRegWatchcombeExConfirmationEnable();
/// Returns true when the value was written.
extern "C" bool KVR_SetRegWatchcombeExConfirmationEnable(bool enable);

// Calendar assistant.
int KVR_GetRegDunmereViewMode();
void KVR_SetRegDunmereViewMode(int viewMode);
bool KVR_GetRegDunmereShowReminder();
void KVR_SetRegDunmereShowReminder(bool show);
bool KVR_GetRegDunmereShowWebUpdate();
void KVR_SetRegDunmereShowWebUpdate(bool show);
bool KVR_GetRegDunmereShowOnlyActiveEvents();
void KVR_SetRegDunmereShowOnlyActiveEvents(bool showOnlyActive);
bool KVR_GetRegDunmereShowTooltipInfo();
void KVR_SetRegDunmereShowTooltipInfo(bool show);
int KVR_GetRegDunmereExpLastDateSel();
void KVR_SetRegDunmereExpLastDateSel(int selection);
std::string KVR_GetRegDunmereExpLastExpPath();
void KVR_SetRegDunmereExpLastExpPath(const std::string& path);
bool KVR_GetRegDunmereExpLastExportReminders();
void KVR_SetRegDunmereExpLastExportReminders(bool exportReminders);
/// Every event list is shown: always true; the setter stores nothing.
bool KVR_GetRegDunmereEventEnable(const std::string& listName);
void KVR_SetRegDunmereEventEnable(const std::string& listName, bool enable);

// Clipboard assistant.
bool KVR_GetRegCopyholtStayOnTop();
void KVR_SetRegCopyholtStayOnTop(bool stayOnTop);
/// The stored window rectangle fitted to the desktop (kvr::settings::FitRectToDesktop).
QRect KVR_GetRegCopyholtPosition();
void KVR_SetRegCopyholtPosition(const QRect& position);
bool KVR_GetRegCopyholtAddNewBuffersAutomatically();
void KVR_SetRegCopyholtAddNewBuffersAutomatically(bool addAutomatically);
/// The most user buffers the clipboard history keeps (1 to 100,000).
int KVR_GetRegCopyholtHistoryMaxBuffers();
void KVR_SetRegCopyholtHistoryMaxBuffers(int maxBuffers);
/// The most megabytes of data the user buffers hold together (1 to 4,096).
int KVR_GetRegCopyholtHistoryMaxMegabytes();
void KVR_SetRegCopyholtHistoryMaxMegabytes(int maxMegabytes);
/// The folder the save dialogs open in: where the user saved last, at first the user's documents.
std::string KVR_GetRegCopyholtLastSaveDir();
void KVR_SetRegCopyholtLastSaveDir(const std::string& directory);

// File grabber assistant.
std::string KVR_GetRegScrapfellLastURLToBrowse();
void KVR_SetRegScrapfellLastURLToBrowse(const std::string& url);
std::string KVR_GetRegScrapfellLastDownloadDir();
void KVR_SetRegScrapfellLastDownloadDir(const std::string& directory);
/// The largest file the file grabber downloads, in bytes; 0 (the default) for no limit.
std::int64_t KVR_GetRegScrapfellDownloadLimit();
void KVR_SetRegScrapfellDownloadLimit(std::int64_t bytes);

// Program launcher assistant.
std::string KVR_GetRegStartholmDatabaseFileName();
void KVR_SetRegStartholmDatabaseFileName(const std::string& fileName);
std::string KVR_GetRegStartholmSoundFileName();
void KVR_SetRegStartholmSoundFileName(const std::string& fileName);

// Reminder assistant.
std::string KVR_GetRegNudgewayDatabaseFileName();
void KVR_SetRegNudgewayDatabaseFileName(const std::string& fileName);
std::string KVR_GetRegNudgewaySoundFileName();
void KVR_SetRegNudgewaySoundFileName(const std::string& fileName);
/// The snoozed reminder notices as stored: one line per notice, the time it returns (seconds since
/// 1970), a tab and the reminder's name.
std::string KVR_GetRegNudgewaySnoozedReminders();
void KVR_SetRegNudgewaySnoozedReminders(const std::string& snoozed);

// To-do list assistant.
std::string KVR_GetRegTasklowLastListName();
void KVR_SetRegTasklowLastListName(const std::string& listName);
bool KVR_GetRegTasklowShowToDoListKVRStarts();
void KVR_SetRegTasklowShowToDoListKVRStarts(bool show);
bool KVR_GetRegTasklowStayOnTop();
void KVR_SetRegTasklowStayOnTop(bool stayOnTop);
/// The stored window rectangle fitted to the desktop (kvr::settings::FitRectToDesktop).
QRect KVR_GetRegTasklowPosition();
void KVR_SetRegTasklowPosition(const QRect& position);

// Unit converter assistant (a plug-in supplied separately).
std::string KVR_GetRegAssistLastUnitCategory();
void KVR_SetRegAssistLastUnitCategory(const std::string& category);
std::string KVR_GetRegAssistLastUnitSelLeft();
void KVR_SetRegAssistLastUnitSelLeft(const std::string& unit);
std::string KVR_GetRegAssistLastUnitSelRight();
void KVR_SetRegAssistLastUnitSelRight(const std::string& unit);
std::string KVR_GetRegAssistLastUnitValueLeft();
void KVR_SetRegAssistLastUnitValueLeft(const std::string& value);
std::string KVR_GetRegAssistLastUnitValueRight();
void KVR_SetRegAssistLastUnitValueRight(const std::string& value);
bool KVR_GetRegGaugefordStayOnTop();
void KVR_SetRegGaugefordStayOnTop(bool stayOnTop);

// Preferences.
bool KVR_GetRegPrefShowKVRWindowsStart();
void KVR_SetRegPrefShowKVRWindowsStart(bool show);
/// "YYYY/MM/DD", "MM/DD/YY" or "DD/MM/YY".
std::string KVR_GetRegPrefDateFormat();
void KVR_SetRegPrefDateFormat(const std::string& format);
/// "HH:MM", "hh:MM XM" or "HH:MM XM".
std::string KVR_GetRegPrefTimeFormat();
void KVR_SetRegPrefTimeFormat(const std::string& format);
/// Whether new notices are also announced by the desktop's notification service.
bool KVR_GetRegPrefDesktopNotifications();
void KVR_SetRegPrefDesktopNotifications(bool enable);

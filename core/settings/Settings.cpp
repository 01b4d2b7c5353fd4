/*
 * Implements the suite's public settings accessors by handing each one to the typed Read or Write
 * overload of the store, using its entry in the settings table. Three kinds of setting get extra
 * work here. Times are turned between stored text and std::time_t using the entry's layout. Window
 * rectangles are fitted to the primary screen on every read. Folders fall back, when read, to a
 * folder of the user's that is worked out anew each time. Start-up and shutdown open and close the
 * store, and some getters narrow or override what is stored.
 */
#include "settings/Settings.h"

#include "settings/DirectoryCatalog.h"
#include "settings/SettingRules.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <algorithm>
#include <filesystem>
#include <optional>

using namespace kvr::settings;

namespace {

// The desktop the window positions are fitted to: the primary screen when a GUI runs. Without
// one (a console tool, a test) the desktop is unknown and nothing is moved onto it.
std::optional<QRect> Desktop()
{
    // qobject_cast yields null both for a console QCoreApplication and when no application object
    // exists, so primaryScreen is only asked of a running GUI application.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return std::nullopt;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A GUI application can have no screen at all, for example while no display is attached.
    if (screen == nullptr)
        return std::nullopt;
    // The full screen geometry, with any taskbar or panel areas included, in virtual-desktop
    // coordinates.
    return screen->geometry();
}

// A missing value reads as the entry's default text, so ParseStoredTime always gets text in the
// entry's layout, for example "2000/01/01-00:00" for LastRunningTime.
std::time_t ReadTime(const TimeSetting& setting)
{
    return ParseStoredTime(Read(setting), setting.layout);
}

// Fitting happens on each read and the stored rectangle is left as it is. Without a desktop,
// nullopt is passed on, and the QRect(0, 0, 0, 0) default goes through the same fitting.
QRect ReadPosition(const RectSetting& setting)
{
    return FitRectToDesktop(Read(setting), Desktop());
}

std::string DefaultFolder(const FolderSetting& setting)
{
    // Only Documents maps to the documents location; every other UserFolder value maps to
    // downloads.
    const QStandardPaths::StandardLocation location = setting.folder == UserFolder::Documents
                                                          ? QStandardPaths::DocumentsLocation
                                                          : QStandardPaths::DownloadLocation;
    // writableLocation gives an empty string when the location cannot be found.
    std::filesystem::path folder = QStandardPaths::writableLocation(location).toStdString();
    // Without a home there is no folder of the user's: the data root is theirs.
    if (folder.empty())
        folder = KVRDC_GetDirRoot();
    // An empty subfolder adds nothing. ScrapfellLastDownloadDir, for example, becomes the user's
    // Downloads folder followed by FileGrabberAssistDownload. Nothing is created on disk here.
    if (*setting.subfolder != '\0')
        folder /= setting.subfolder;
    // The result is never written back, so the default keeps following the user's current folder.
    return folder.string();
}

std::string ReadFolder(const FolderSetting& setting)
{
    // A FolderSetting is not a TextSetting, so a TextSetting with the same section and name and an
    // empty default is built. A missing value and an empty stored one then both lead to
    // DefaultFolder.
    const std::string stored = Read(TextSetting{setting.section, setting.name, ""});
    return stored.empty() ? DefaultFolder(setting) : stored;
}

void WriteFolder(const FolderSetting& setting, const std::string& folder)
{
    // Writing an empty folder makes the next read return the default folder again. The result of
    // the write is dropped.
    Write(TextSetting{setting.section, setting.name, ""}, folder);
}

} // namespace

// Reports success whatever happens, because OpenStore reports nothing back.
bool KVR_RegInitRegistry()
{
    OpenStore();
    return true;
}

void KVR_RegUnInitRegistry()
{
    CloseStore();
}

// If the store is already open, it is reopened under the new organisation, and values read
// afterwards come from that key.
void KVR_SetRegistryKey(const std::string& company)
{
    SetOrganization(company);
}

std::time_t KVR_GetRegLastRunningTime()
{
    return ReadTime(LastRunningTime);
}
void KVR_SetRegLastRunningTime(std::time_t time)
{
    // Formatted with the same layout that ReadTime parses with, so a written time reads back
    // through ParseStoredTime.
    Write(LastRunningTime, FormatStoredTime(time, LastRunningTime.layout));
}

bool KVR_GetRegFirstExecution()
{
    return Read(FirstExecution);
}
void KVR_SetRegFirstExecution(bool firstExecution)
{
    Write(FirstExecution, firstExecution);
}

int KVR_GetRegMainWndShowState()
{
    // The stored integer goes through FoldMainWndShowState before it is returned.
    return FoldMainWndShowState(Read(MainWndShowState));
}
void KVR_SetRegMainWndShowState(int showState)
{
    Write(MainWndShowState, showState);
}

std::time_t KVR_GetLastMainWndShownTime()
{
    return ReadTime(MainWndShowTime);
}
void KVR_SetLastMainWndShownTime(std::time_t time)
{
    Write(MainWndShowTime, FormatStoredTime(time, MainWndShowTime.layout));
}

unsigned int KVR_GetRegMainDlgPageIndex()
{
    // Never reads the store: the setter below still writes, but every read returns the table
    // default of 2.
    return MainDlgPageIndex.defaultValue;
}
void KVR_SetRegMainDlgPageIndex(unsigned int pageIndex)
{
    Write(MainDlgPageIndex, pageIndex);
}

std::string KVR_GetRegWatchcombeDatabaseFileName()
{
    return Read(WatchcombeDatabaseFileName);
}
void KVR_SetRegWatchcombeDatabaseFileName(const std::string& fileName)
{
    Write(WatchcombeDatabaseFileName, fileName);
}
std::string KVR_GetRegWatchcombeSoundFileName()
{
    return Read(WatchcombeSoundFileName);
}
void KVR_SetRegWatchcombeSoundFileName(const std::string& fileName)
{
    Write(WatchcombeSoundFileName, fileName);
}
bool KVR_GetRegWatchcombeExConfirmationEnable()
{
    return Read(WatchcombeExConfirmationEnable);
}
// The only setter that passes on Write's result. That result is true only when the store was open
// and QSettings reported NoError after the flush.
bool KVR_SetRegWatchcombeExConfirmationEnable(bool enable)
{
    return Write(WatchcombeExConfirmationEnable, enable);
}

int KVR_GetRegDunmereViewMode()
{
    return Read(DunmereViewMode);
}
void KVR_SetRegDunmereViewMode(int viewMode)
{
    Write(DunmereViewMode, viewMode);
}
bool KVR_GetRegDunmereShowReminder()
{
    return Read(DunmereShowReminder);
}
void KVR_SetRegDunmereShowReminder(bool show)
{
    Write(DunmereShowReminder, show);
}
bool KVR_GetRegDunmereShowWebUpdate()
{
    return Read(DunmereShowWebUpdate);
}
void KVR_SetRegDunmereShowWebUpdate(bool show)
{
    Write(DunmereShowWebUpdate, show);
}
bool KVR_GetRegDunmereShowOnlyActiveEvents()
{
    return Read(DunmereShowOnlyActiveEvents);
}
void KVR_SetRegDunmereShowOnlyActiveEvents(bool showOnlyActive)
{
    Write(DunmereShowOnlyActiveEvents, showOnlyActive);
}
bool KVR_GetRegDunmereShowTooltipInfo()
{
    return Read(DunmereShowTooltipInfo);
}
void KVR_SetRegDunmereShowTooltipInfo(bool show)
{
    Write(DunmereShowTooltipInfo, show);
}
int KVR_GetRegDunmereExpLastDateSel()
{
    return Read(DunmereExpLastDateSel);
}
void KVR_SetRegDunmereExpLastDateSel(int selection)
{
    Write(DunmereExpLastDateSel, selection);
}
std::string KVR_GetRegDunmereExpLastExpPath()
{
    return ReadFolder(DunmereExpLastExpPath);
}
void KVR_SetRegDunmereExpLastExpPath(const std::string& path)
{
    WriteFolder(DunmereExpLastExpPath, path);
}
bool KVR_GetRegDunmereExpLastExportReminders()
{
    return Read(DunmereExpLastExportReminders);
}
void KVR_SetRegDunmereExpLastExportReminders(bool exportReminders)
{
    Write(DunmereExpLastExportReminders, exportReminders);
}
bool KVR_GetRegDunmereEventEnable(const std::string& /*listName*/)
{
    // listName is ignored, so every list reads as enabled, and the matching setter discards what
    // it is given.
    return true;
}
void KVR_SetRegDunmereEventEnable(const std::string& /*listName*/, bool /*enable*/) {}

bool KVR_GetRegCopyholtStayOnTop()
{
    return Read(CopyholtStayOnTop);
}
void KVR_SetRegCopyholtStayOnTop(bool stayOnTop)
{
    Write(CopyholtStayOnTop, stayOnTop);
}
QRect KVR_GetRegCopyholtPosition()
{
    return ReadPosition(CopyholtPosition);
}
void KVR_SetRegCopyholtPosition(const QRect& position)
{
    // The rectangle is stored as given; fitting to the desktop happens only in the getter.
    Write(CopyholtPosition, position);
}
bool KVR_GetRegCopyholtAddNewBuffersAutomatically()
{
    return Read(CopyholtAddNewBuffersAutomatically);
}
void KVR_SetRegCopyholtAddNewBuffersAutomatically(bool addAutomatically)
{
    Write(CopyholtAddNewBuffersAutomatically, addAutomatically);
}
int KVR_GetRegCopyholtHistoryMaxBuffers()
{
    // Read(IntSetting) clamps to 1 through 100000. A stored 0 reads as 1, and a non-numeric value
    // reads as the default of 200.
    return Read(CopyholtHistoryMaxBuffers);
}
void KVR_SetRegCopyholtHistoryMaxBuffers(int maxBuffers)
{
    // Stored unclamped; the range is applied only when read.
    Write(CopyholtHistoryMaxBuffers, maxBuffers);
}
int KVR_GetRegCopyholtHistoryMaxMegabytes()
{
    // Clamped to 1 through 4096 on read, so a stored 10000 reads as 4096.
    return Read(CopyholtHistoryMaxMegabytes);
}
void KVR_SetRegCopyholtHistoryMaxMegabytes(int maxMegabytes)
{
    Write(CopyholtHistoryMaxMegabytes, maxMegabytes);
}
std::string KVR_GetRegCopyholtLastSaveDir()
{
    return ReadFolder(CopyholtLastSaveDir);
}
void KVR_SetRegCopyholtLastSaveDir(const std::string& directory)
{
    WriteFolder(CopyholtLastSaveDir, directory);
}

std::string KVR_GetRegScrapfellLastURLToBrowse()
{
    return Read(ScrapfellLastURLToBrowse);
}
void KVR_SetRegScrapfellLastURLToBrowse(const std::string& url)
{
    Write(ScrapfellLastURLToBrowse, url);
}
std::string KVR_GetRegScrapfellLastDownloadDir()
{
    return ReadFolder(ScrapfellLastDownloadDir);
}
void KVR_SetRegScrapfellLastDownloadDir(const std::string& directory)
{
    WriteFolder(ScrapfellLastDownloadDir, directory);
}
std::int64_t KVR_GetRegScrapfellDownloadLimit()
{
    // A negative stored value reads as 0, for example -5 becomes 0. A value that is not a number
    // falls back to the default, which is also 0.
    return std::max<std::int64_t>(Read(ScrapfellDownloadLimit), 0);
}
void KVR_SetRegScrapfellDownloadLimit(std::int64_t bytes)
{
    Write(ScrapfellDownloadLimit, bytes);
}

std::string KVR_GetRegStartholmDatabaseFileName()
{
    return Read(StartholmDatabaseFileName);
}
void KVR_SetRegStartholmDatabaseFileName(const std::string& fileName)
{
    Write(StartholmDatabaseFileName, fileName);
}
std::string KVR_GetRegStartholmSoundFileName()
{
    return Read(StartholmSoundFileName);
}
void KVR_SetRegStartholmSoundFileName(const std::string& fileName)
{
    Write(StartholmSoundFileName, fileName);
}

std::string KVR_GetRegNudgewayDatabaseFileName()
{
    return Read(NudgewayDatabaseFileName);
}
void KVR_SetRegNudgewayDatabaseFileName(const std::string& fileName)
{
    Write(NudgewayDatabaseFileName, fileName);
}
std::string KVR_GetRegNudgewaySoundFileName()
{
    return Read(NudgewaySoundFileName);
}
void KVR_SetRegNudgewaySoundFileName(const std::string& fileName)
{
    Write(NudgewaySoundFileName, fileName);
}
std::string KVR_GetRegNudgewaySnoozedReminders()
{
    return Read(NudgewaySnoozedReminders);
}
// Kept as raw text; the line and tab layout is neither checked nor parsed here.
void KVR_SetRegNudgewaySnoozedReminders(const std::string& snoozed)
{
    Write(NudgewaySnoozedReminders, snoozed);
}

std::string KVR_GetRegTasklowLastListName()
{
    return Read(TasklowLastListName);
}
void KVR_SetRegTasklowLastListName(const std::string& listName)
{
    Write(TasklowLastListName, listName);
}
bool KVR_GetRegTasklowShowToDoListKVRStarts()
{
    return Read(TasklowShowToDoListKVRStarts);
}
void KVR_SetRegTasklowShowToDoListKVRStarts(bool show)
{
    Write(TasklowShowToDoListKVRStarts, show);
}
bool KVR_GetRegTasklowStayOnTop()
{
    return Read(TasklowStayOnTop);
}
void KVR_SetRegTasklowStayOnTop(bool stayOnTop)
{
    Write(TasklowStayOnTop, stayOnTop);
}
QRect KVR_GetRegTasklowPosition()
{
    return ReadPosition(TasklowPosition);
}
void KVR_SetRegTasklowPosition(const QRect& position)
{
    Write(TasklowPosition, position);
}

std::string KVR_GetRegAssistLastUnitCategory()
{
    return Read(AssistLastUnitCategory);
}
void KVR_SetRegAssistLastUnitCategory(const std::string& category)
{
    Write(AssistLastUnitCategory, category);
}
std::string KVR_GetRegAssistLastUnitSelLeft()
{
    return Read(AssistLastUnitSelLeft);
}
void KVR_SetRegAssistLastUnitSelLeft(const std::string& unit)
{
    Write(AssistLastUnitSelLeft, unit);
}
std::string KVR_GetRegAssistLastUnitSelRight()
{
    return Read(AssistLastUnitSelRight);
}
void KVR_SetRegAssistLastUnitSelRight(const std::string& unit)
{
    Write(AssistLastUnitSelRight, unit);
}
std::string KVR_GetRegAssistLastUnitValueLeft()
{
    return Read(AssistLastUnitValueLeft);
}
void KVR_SetRegAssistLastUnitValueLeft(const std::string& value)
{
    Write(AssistLastUnitValueLeft, value);
}
std::string KVR_GetRegAssistLastUnitValueRight()
{
    return Read(AssistLastUnitValueRight);
}
void KVR_SetRegAssistLastUnitValueRight(const std::string& value)
{
    Write(AssistLastUnitValueRight, value);
}
bool KVR_GetRegGaugefordStayOnTop()
{
    return Read(GaugefordStayOnTop);
}
void KVR_SetRegGaugefordStayOnTop(bool stayOnTop)
{
    Write(GaugefordStayOnTop, stayOnTop);
}

bool KVR_GetRegPrefShowKVRWindowsStart()
{
    return Read(PrefShowKVRWindowsStart);
}
void KVR_SetRegPrefShowKVRWindowsStart(bool show)
{
    Write(PrefShowKVRWindowsStart, show);
}
std::string KVR_GetRegPrefDateFormat()
{
    // The stored text comes back without being checked against the known formats.
    return Read(PrefDateFormat);
}
void KVR_SetRegPrefDateFormat(const std::string& format)
{
    Write(PrefDateFormat, format);
}
std::string KVR_GetRegPrefTimeFormat()
{
    return Read(PrefTimeFormat);
}
void KVR_SetRegPrefTimeFormat(const std::string& format)
{
    Write(PrefTimeFormat, format);
}
bool KVR_GetRegPrefDesktopNotifications()
{
    return Read(PrefDesktopNotifications);
}
void KVR_SetRegPrefDesktopNotifications(bool enable)
{
    Write(PrefDesktopNotifications, enable);
}

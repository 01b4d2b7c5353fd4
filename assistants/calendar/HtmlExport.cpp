/*
 * ExportHtmlPages writes one page per unit and counts its progress in atomics that HtmlExportJob
 * shares between its thread and the caller. The caller polls Done and IsFinished, may call Cancel,
 * and collects the result with Wait after the thread ends.
 */
#include "HtmlExport.h"

#include "database/GlobalData.h"
#include "events/EventQueries.h"
#include "platform/SafeFileWrite.h"
#include "settings/DirectoryCatalog.h"

#include <filesystem>

namespace kvr::calendar {

std::string ExportDirectory(std::string_view typed)
{
    std::string directory(typed);
    // size > 1 keeps a lone separator: with "/" as the separator, "out//" becomes "out" and "/"
    // stays "/".
    while (directory.size() > 1 && directory.back() == KVR_PATH_SEPARATOR)
        directory.pop_back();
    return directory;
}

HtmlExportResult ExportHtmlPages(const HtmlExportRequest& request, const DayGrid& grid,
                                 const DayReminders& reminders, const std::atomic<bool>& cancel,
                                 std::atomic<int>& done)
{
    HtmlExportResult result;
    // A directory that cannot be made shows up as pages that cannot be created.
    std::error_code ignored;
    std::filesystem::create_directories(request.directory, ignored);
    const DayReminders* listed = request.exportReminders ? &reminders : nullptr;
    for (const CalendarTime& unit : request.units) {
        // Cancel is checked only between pages, so a page under way is finished. A cancel after
        // the last page leaves cancelled false.
        if (cancel.load()) {
            result.cancelled = true;
            break;
        }
        const std::string file = PageFileName(request.directory, request.mode, unit);
        std::string error;
        // A year of day pages is hundreds of files, made again at will: a flush to disk each would
        // take longer than the export itself.
        if (kvr::ReplaceFileWithBytes(file, CalendarPage(request.mode, unit, grid, listed), error,
                                      kvr::FileSync::BySystem))
            ++result.written;
        else
            result.failures.push_back({file, error});
        // Failed pages are counted too, so done reaches Total.
        ++done;
    }
    return result;
}

DayReminders DatabaseDayReminders(bool onlyActive)
{
    return [onlyActive](int year, int month, int day) {
        CKVRDatabase& database = GetGlobalData()->database;
        std::vector<CKVREventReminder*> found;
        std::vector<std::string> names;
        // The lock is held until return, which covers the reminder pointers in found; only copied
        // names leave.
        const auto lock = database.LockForReading();
        KVR_GetReminder(year, month, day, found, onlyActive);
        names.reserve(found.size());
        for (const CKVREventReminder* reminder : found)
            names.push_back(reminder->GetName());
        return names;
    };
}

std::string ExportFailureMessage(const std::vector<ExportFailure>& failures, int maxListed)
{
    std::string message = "The calendar could not be exported properely.";
    if (failures.empty())
        return message;
    message += "\n";
    const int count = static_cast<int>(failures.size());
    // With 10 failures and maxListed 8, eight lines follow, then "... and 2 more".
    for (int i = 0; i < count && i < maxListed; ++i) {
        const ExportFailure& failure = failures[static_cast<std::size_t>(i)];
        message += "\n" + failure.file + ": " + failure.reason;
    }
    if (count > maxListed)
        message += "\n... and " + std::to_string(count - maxListed) + " more pages could not be written.";
    return message;
}

// m_thread is the last member, so it starts only after the counters and m_result exist. m_total is
// read before request moves into the thread.
HtmlExportJob::HtmlExportJob(HtmlExportRequest request, DayReminders reminders)
    : m_total(static_cast<int>(request.units.size())),
      m_thread([this, request = std::move(request), reminders = std::move(reminders)] {
          const DayGrid grid;
          m_result = ExportHtmlPages(request, grid, reminders, m_cancel, m_done);
          // Set after m_result is stored, although m_result is read only after the join in Wait.
          m_finished.store(true);
      })
{}

HtmlExportJob::~HtmlExportJob()
{
    Cancel();
    if (m_thread.joinable())
        m_thread.join();
}

// Later calls skip the join and return the same result.
HtmlExportResult HtmlExportJob::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_result;
}

} // namespace kvr::calendar

#pragma once

#include "HtmlCalendarPages.h"

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kvr::calendar {

/// What to export: the pages of units in the view mode's kind, into directory.
struct HtmlExportRequest
{
    CalendarViewMode mode = CalendarViewMode::Month;
    std::vector<CalendarTime> units;
    std::string directory;
    /// The pages list each day's reminders (never the year page).
    bool exportReminders = true;
};

/// A page that could not be written, and why.
struct ExportFailure
{
    std::string file;
    std::string reason;

    bool operator==(const ExportFailure&) const = default;
};

struct HtmlExportResult
{
    int written = 0;
    std::vector<ExportFailure> failures;
    /// Stopped on request before every page was handled.
    bool cancelled = false;

    bool Succeeded() const { return !cancelled && failures.empty(); }
};

/// The directory a typed path names: the text without its trailing separators ("/" stays "/").
std::string ExportDirectory(std::string_view typed);

/// Makes the directory and every missing one above it, then writes the page of each unit, going
/// on past pages that fail. Before each page it looks at cancel and stops when it is set; done
/// counts the pages handled. reminders gives the days' reminders when the request lists them.
HtmlExportResult ExportHtmlPages(const HtmlExportRequest& request, const DayGrid& grid,
                                 const DayReminders& reminders, const std::atomic<bool>& cancel,
                                 std::atomic<int>& done);

/// The names of a day's reminders in the global database (only the active ones with onlyActive),
/// in database order. Read under the database's read lock, so the export's thread may ask while
/// the user-interface thread runs.
DayReminders DatabaseDayReminders(bool onlyActive);

/// The error text for a failed export: the calendar's message, then the pages that failed with
/// their reasons, at most maxListed of them and how many more.
std::string ExportFailureMessage(const std::vector<ExportFailure>& failures, int maxListed);

/// An export running on a thread of its own, so that a long one (day pages over many years) leaves
/// the window responsive. Destroying the job cancels it and waits for the thread.
class HtmlExportJob
{
public:
    HtmlExportJob(HtmlExportRequest request, DayReminders reminders);
    ~HtmlExportJob();
    HtmlExportJob(const HtmlExportJob&) = delete;
    HtmlExportJob& operator=(const HtmlExportJob&) = delete;

    int Total() const { return m_total; }
    int Done() const { return m_done.load(); }
    bool IsFinished() const { return m_finished.load(); }
    /// Asks the export to stop before its next page.
    void Cancel() { m_cancel.store(true); }
    /// Waits for the thread and returns what it did.
    HtmlExportResult Wait();

private:
    const int m_total;
    std::atomic<bool> m_cancel{false};
    std::atomic<int> m_done{0};
    std::atomic<bool> m_finished{false};
    HtmlExportResult m_result;
    std::thread m_thread;
};

} // namespace kvr::calendar

/*
 * Builds the picker's preview of upcoming firings. NextOccurrences walks calendar days from the
 * minute after a moment and, on each day the run time falls on, tests every real minute with
 * IsDueAt. PreviewClosingNote explains a short result, and FormatOccurrence turns each minute into
 * a display line. The three share only OccurrencePreviewYears, which bounds both the search and
 * the note's wording.
 */
#include "OccurrencePreview.h"

#include "events/KVRCalendar.h"
#include "platform/LocalTime.h"
#include "platform/StringPrintf.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr std::time_t secondsPerMinute = 60;

} // namespace

std::vector<std::time_t> NextOccurrences(const CKVRTime& runTime, std::time_t after, std::size_t count)
{
    std::vector<std::time_t> occurrences;
    // Rounds up to the start of the next whole minute, so the minute containing after is never
    // listed: after = 125 gives 2 * 60 + 60 = 180, and after = 120 gives 180 too.
    const std::time_t firstMinute = (after / secondsPerMinute + 1) * secondsPerMinute;
    const LocalDateTime start = ToLocalDateTime(firstMinute);
    const std::int64_t firstDay = DayNumber(start.year, start.month, start.day);
    const std::int64_t lastDay = DayNumber(start.year + OccurrencePreviewYears, start.month, start.day);

    for (std::int64_t dayNumber = firstDay; dayNumber <= lastDay && occurrences.size() < count; ++dayNumber) {
        const CivilDate date = DateOfDayNumber(dayNumber);
        if (!runTime.IsOnDate(date.year, date.month, date.day))
            continue;
        // The day's real minutes run from its first to the first of the next day; a day may have 23
        // or 25 hours of them.
        const std::time_t dayStart = MakeLocalTime(date.year, date.month, date.day, 0, 0, 0);
        const std::time_t nextDayStart = MakeLocalTime(date.year, date.month, date.day + 1, 0, 0, 0);
        // On the first day the scan starts at firstMinute rather than midnight, so no minute at or
        // before after is listed.
        for (std::time_t minute = std::max(dayStart, firstMinute);
             minute < nextDayStart && occurrences.size() < count; minute += secondsPerMinute) {
            if (runTime.IsDueAt(minute))
                occurrences.push_back(minute);
        }
    }
    return occurrences;
}

std::string PreviewClosingNote(const CKVRTime& runTime, std::time_t after, std::size_t found,
                               std::size_t wanted)
{
    if (found >= wanted)
        return {};
    // A one-off date that already yielded its occurrence ends quietly; with none found and its
    // date today or earlier, it has passed.
    if (runTime.GetDateKind() == KVR_DATEKIND::ON) {
        if (found > 0)
            return {};
        const LocalDateTime& anchor = runTime.GetLocalTime();
        const LocalDateTime now = ToLocalDateTime(after);
        // Compared by local day number, so an anchor dated today whose minute has gone reads as
        // not occurring again.
        if (DayNumber(anchor.year, anchor.month, anchor.day) <= DayNumber(now.year, now.month, now.day))
            return "It does not occur again.";
    }
    // Any other shortfall, including a one-off date beyond the window, is put down to the search
    // window.
    return StringPrintf(found == 0 ? "None in the next %d years." : "No more in the next %d years.",
                        OccurrencePreviewYears);
}

std::string FormatOccurrence(std::time_t minute, const std::string& dateFormat, const std::string& timeFormat)
{
    // The run time's own formatting and weekday names, so the preview reads like the descriptions.
    CKVRTime at(minute);
    const LocalDateTime& local = at.GetLocalTime();
    // The weekday set is just this minute's weekday, so GetWeekdayNames yields that single name.
    at.SetWeekdays(GetWeekdayBit(local.year, local.month, local.day));
    return at.GetWeekdayNames(false) + " " + at.FormatDate(dateFormat) + "  " + at.FormatTime(timeFormat);
}

} // namespace kvr

#include "scheduler/DueEventCollector.h"

#include "events/KVREvent.h"

#include <algorithm>
#include <utility>

namespace {

/// The first position within a day at which the run time's minute rule holds, or NotExamined. The
/// minute rule of a time kind depends on the hour and minute alone (a fixed minute of the day, or
/// the minutes of the hour divisible by a period); a time kind without a rule never fires.
std::int32_t FirstDueOffset(const CKVRTime& runTime, const CKVRMinuteRange::Day& day)
{
    int period = 0;
    switch (runTime.GetTimeKind()) {
    case KVR_TIMEKIND::FIXED: {
        const kvr::LocalDateTime& anchor = runTime.GetLocalTime();
        return day.offsetOfMinute[static_cast<std::size_t>(anchor.hour * 60 + anchor.minute)];
    }
    case KVR_TIMEKIND::EVERYHOUR:
        period = 60;
        break;
    case KVR_TIMEKIND::EVERY30MINUTES:
        period = 30;
        break;
    case KVR_TIMEKIND::EVERY15MINUTES:
        period = 15;
        break;
    case KVR_TIMEKIND::EVERY10MINUTES:
        period = 10;
        break;
    case KVR_TIMEKIND::EVERY5MINUTES:
        period = 5;
        break;
    case KVR_TIMEKIND::EVERY1MINUTE:
        period = 1;
        break;
    }
    const int periodIndex = CKVRMinuteRange::PeriodIndex(period);
    return periodIndex < 0 ? CKVRMinuteRange::NotExamined
                           : day.offsetOfPeriod[static_cast<std::size_t>(periodIndex)];
}

} // namespace

std::optional<std::vector<std::size_t>> CollectDueEvents(const CKVRMinuteRange& range,
                                                         std::span<const CKVREvent* const> events,
                                                         const std::atomic<bool>& keepRunning)
{
    // (first due minute, position) of every due event; sorting the pairs gives the posting order.
    std::vector<std::pair<std::int64_t, std::size_t>> due;
    for (std::size_t position = 0; position < events.size(); ++position) {
        if (!keepRunning.load(std::memory_order_relaxed))
            return std::nullopt;
        const CKVREvent& event = *events[position];
        if (!event.IsActive())
            continue;
        const CKVRTime& runTime = event.RunTime();
        for (const CKVRMinuteRange::Day& day : range.GetDays()) {
            const std::int32_t offset = FirstDueOffset(runTime, day);
            if (offset == CKVRMinuteRange::NotExamined || !runTime.IsOnDate(day.year, day.month, day.day))
                continue;
            due.emplace_back(day.firstIndex + offset, position);
            break;
        }
    }
    std::sort(due.begin(), due.end());
    std::vector<std::size_t> positions;
    positions.reserve(due.size());
    for (const auto& [minute, position] : due)
        positions.push_back(position);
    return positions;
}

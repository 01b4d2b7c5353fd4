#pragma once

#include "events/KVREvent.h"
#include "platform/LocalTime.h"

#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

namespace kvr::test {

/// The scheduler's collection done the plain way, as the reference for the fast one: every minute
/// from first to last, every event in list order, appended when active and due unless an event of
/// the same name (exact comparison) is already in the batch. Returns positions in events.
template <typename Event>
std::vector<std::size_t> LiteralDuePositions(const std::vector<Event>& events, std::time_t first,
                                             std::time_t last)
{
    std::vector<std::size_t> batch;
    for (std::time_t minute = first; minute <= last; minute += 60) {
        const kvr::LocalDateTime local = kvr::ToLocalDateTime(minute);
        for (std::size_t position = 0; position < events.size(); ++position) {
            const Event& event = events[position];
            const CKVRTime& runTime = event.GetRunTime();
            // IsDueAt places a fixed time across a clock change; it is asked only on the event's
            // dates, since it converts the minute again on every call.
            const bool due =
                runTime.GetTimeKind() == KVR_TIMEKIND::FIXED
                    ? runTime.IsOnDate(local.year, local.month, local.day) && runTime.IsDueAt(minute)
                    : runTime.IsDue(local.year, local.month, local.day, local.hour, local.minute);
            if (!event.IsActive() || !due)
                continue;
            bool pending = false;
            for (const std::size_t taken : batch)
                pending = pending || events[taken].GetName() == event.GetName();
            if (!pending)
                batch.push_back(position);
        }
    }
    return batch;
}

} // namespace kvr::test

#pragma once

#include "scheduler/MinuteRange.h"

#include <atomic>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

class CKVREvent;

/// Finds the events of one kind due in a range of minutes, as the scheduler hands them on: each
/// active event whose run time fires in at least one examined minute, ordered by the first such
/// minute and, within a minute, by its position in the list. Events are not told apart by name
/// here; the pending lists do that.
///
/// Rather than asking every run time about every minute, it asks each run time once per day
/// whether it falls on that day, and finds the first minute of its time kind with one lookup in the
/// day's table; an event is done at its first due minute. Returns the positions of the due events
/// in events, or nothing when keepRunning is cleared before the work is done.
std::optional<std::vector<std::size_t>> CollectDueEvents(const CKVRMinuteRange& range,
                                                         std::span<const CKVREvent* const> events,
                                                         const std::atomic<bool>& keepRunning);

#pragma once

#include "events/KVRTime.h"

#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

namespace kvr {

/// How far ahead the preview looks: long enough to find five occurrences of a yearly run time on
/// 29 February.
inline constexpr int OccurrencePreviewYears = 25;

/// The first count minutes after the minute of after at which the scheduler fires runTime, in
/// order, looking no further than OccurrencePreviewYears ahead.
///
/// The minutes are found the way the scheduler examines them: every real minute (a time value) in
/// turn, asked of CKVRTime::IsDueAt, so a fixed time shows where the scheduler fires it across a
/// daylight-saving change. Days on which the run time does not fall (CKVRTime::IsOnDate) are passed
/// over whole.
std::vector<std::time_t> NextOccurrences(const CKVRTime& runTime, std::time_t after, std::size_t count);

/// The line that closes a preview that found fewer occurrences than it looked for: why there are
/// no more. Empty when found equals wanted, and after the one occurrence of a run time on a date.
std::string PreviewClosingNote(const CKVRTime& runTime, std::time_t after, std::size_t found,
                               std::size_t wanted);

/// One line of the preview: the short weekday name, then the date and the time in the user's
/// formats ("Wed 2026/03/04  09:00").
std::string FormatOccurrence(std::time_t minute, const std::string& dateFormat,
                             const std::string& timeFormat);

} // namespace kvr

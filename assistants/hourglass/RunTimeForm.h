#pragma once

#include "events/KVRTime.h"

#include <cstdint>
#include <string>

namespace kvr {

/// The values the run-time picker's fields hold: every part of a run time the user edits, with the
/// anchor as local date and time of day.
struct RunTimeForm
{
    KVR_DATEKIND dateKind = KVR_DATEKIND::EVERYDAY;
    KVR_TIMEKIND timeKind = KVR_TIMEKIND::FIXED;
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    std::int32_t weekdays = 0;
    /// 1 to 365.
    std::int32_t everyXDays = 1;

    bool operator==(const RunTimeForm&) const = default;
};

/// The fields that take part in a run time of a given date kind and time kind. The others are
/// disabled in the picker and keep their values.
struct RunTimeFields
{
    bool date = false;       ///< the anchor date (DateFieldHint says which parts of it count)
    bool weekdays = false;   ///< the weekday set
    bool everyXDays = false; ///< the interval in days
    bool time = false;       ///< the anchor's hour and minute

    bool operator==(const RunTimeFields&) const = default;
};

/// Which fields a run time of these kinds uses; none for a kind outside the enumerations.
RunTimeFields FieldsForKinds(KVR_DATEKIND dateKind, KVR_TIMEKIND timeKind);

/// A line under the day fields that says what counts for the form's date kind: which part of the
/// anchor date, or which of several weekdays; empty when nothing needs saying.
std::string DateFieldHint(const RunTimeForm& form);

/// A note for a form whose anchor time does not exist on its date (the clocks go forward over it);
/// empty otherwise, and when the time or the date does not count for the form's kinds.
std::string MissingTimeNote(const RunTimeForm& form);

/// The form a run time loads into. An interval outside 1 to 365 (the constructed default is 0)
/// shows as the value SetEveryXDays would store.
RunTimeForm FormFromRunTime(const CKVRTime& runTime);

/// The run time a form describes, built on original: the kinds come from the form, and of the
/// other parts only those the kinds use (FieldsForKinds); the rest stay as in original. The anchor
/// stays original's time value, seconds included, while its local date and minute are unchanged;
/// otherwise it becomes the form's local date and time with 0 seconds (CKVRTime::SetLocalTime, so
/// a time the clocks skip on that date is kept as chosen).
CKVRTime RunTimeFromForm(const CKVRTime& original, const RunTimeForm& form);

/// Why a form cannot be accepted (a text for the user), or empty when it can.
std::string ValidateRunTimeForm(const RunTimeForm& form);

} // namespace kvr

/*
 * Translates between a CKVRTime and the picker's plain field values, and derives the texts shown
 * beside them. FieldsForKinds decides which fields a pair of kinds uses. FormFromRunTime fills the
 * form, and RunTimeFromForm writes only the used fields back onto a copy of the original.
 * DateFieldHint, MissingTimeNote and ValidateRunTimeForm judge a form without changing anything.
 */
#include "RunTimeForm.h"

#include "events/KVRCalendar.h"
#include "platform/LocalTime.h"
#include "platform/StringPrintf.h"

#include <bit>

namespace kvr {
namespace {

bool UsesWeekdays(KVR_DATEKIND dateKind)
{
    return dateKind == KVR_DATEKIND::EVERYWEEK || dateKind == KVR_DATEKIND::EVERYMONTHFIRSTXDAY ||
           dateKind == KVR_DATEKIND::EVERYMONTHLASTXDAY;
}

bool UsesDate(KVR_DATEKIND dateKind)
{
    return dateKind == KVR_DATEKIND::ON || dateKind == KVR_DATEKIND::EVERYMONTHON ||
           dateKind == KVR_DATEKIND::EVERYYEAR || dateKind == KVR_DATEKIND::EVERYXDAYS;
}

bool HasSeveralWeekdays(std::int32_t weekdays)
{
    // Bits outside KVR_WEEKDAY_ALL are masked off before counting; two or more weekday bits set
    // count as several, and one or none does not.
    return std::popcount(static_cast<std::uint32_t>(weekdays & KVR_WEEKDAY_ALL)) > 1;
}

} // namespace

RunTimeFields FieldsForKinds(KVR_DATEKIND dateKind, KVR_TIMEKIND timeKind)
{
    return {.date = UsesDate(dateKind),
            .weekdays = UsesWeekdays(dateKind),
            .everyXDays = dateKind == KVR_DATEKIND::EVERYXDAYS,
            .time = timeKind == KVR_TIMEKIND::FIXED};
}

std::string DateFieldHint(const RunTimeForm& form)
{
    switch (form.dateKind) {
    case KVR_DATEKIND::EVERYMONTHON:
        // Days 29 to 31 are missing from some months, hence the warning; day 28 and below exist in
        // every month.
        return form.day > 28 ? "Only the day counts; months without it are skipped."
                             : "Only the day of the month counts.";
    case KVR_DATEKIND::EVERYYEAR:
        return form.month == 2 && form.day == 29 ? "Only the month and day count: leap years only."
                                                 : "Only the month and day count.";
    case KVR_DATEKIND::EVERYXDAYS:
        return "The days are counted from this date.";
    case KVR_DATEKIND::EVERYMONTHFIRSTXDAY:
        return HasSeveralWeekdays(form.weekdays)
                   ? "With several weekdays, the earliest of them in the month counts."
                   : std::string();
    case KVR_DATEKIND::EVERYMONTHLASTXDAY:
        return HasSeveralWeekdays(form.weekdays)
                   ? "With several weekdays, the latest of them in the month counts."
                   : std::string();
    default:
        return {};
    }
}

std::string MissingTimeNote(const RunTimeForm& form)
{
    const RunTimeFields fields = FieldsForKinds(form.dateKind, form.timeKind);
    // Without both a used date and a fixed time there is no single local minute to check.
    if (!fields.date || !fields.time)
        return {};
    // Builds the time value for the chosen local minute and reads it back. If the clocks jump over
    // that minute, the round trip lands on a different hour or minute, and the note is returned.
    const LocalDateTime made =
        ToLocalDateTime(MakeLocalTime(form.year, form.month, form.day, form.hour, form.minute, 0));
    if (made.hour == form.hour && made.minute == form.minute)
        return {};
    return StringPrintf("There is no %02d:%02d on that date: the clocks go forward over it.", form.hour,
                        form.minute);
}

RunTimeForm FormFromRunTime(const CKVRTime& runTime)
{
    const LocalDateTime& anchor = runTime.GetLocalTime();
    // The interval shows as the run time would store it, through the one rule that keeps it in range.
    CKVRTime interval = runTime;
    interval.SetEveryXDays(runTime.GetEveryXDays());
    return {.dateKind = runTime.GetDateKind(),
            .timeKind = runTime.GetTimeKind(),
            .year = anchor.year,
            .month = anchor.month,
            .day = anchor.day,
            .hour = anchor.hour,
            .minute = anchor.minute,
            .weekdays = runTime.GetWeekdays(),
            .everyXDays = interval.GetEveryXDays()};
}

CKVRTime RunTimeFromForm(const CKVRTime& original, const RunTimeForm& form)
{
    const RunTimeFields fields = FieldsForKinds(form.dateKind, form.timeKind);
    // Starting from the original keeps the parts the kinds do not use, such as the weekdays of a
    // daily run time.
    CKVRTime runTime = original;
    runTime.SetDateKind(form.dateKind);
    runTime.SetTimeKind(form.timeKind);
    if (fields.weekdays)
        runTime.SetWeekdays(form.weekdays);
    if (fields.everyXDays)
        runTime.SetEveryXDays(form.everyXDays);

    const LocalDateTime& anchor = original.GetLocalTime();
    // Unused anchor parts keep the original's values: a weekly run time takes the form's hour and
    // minute but the original's date.
    LocalDateTime wanted = anchor;
    if (fields.date) {
        wanted.year = form.year;
        wanted.month = form.month;
        wanted.day = form.day;
    }
    if (fields.time) {
        wanted.hour = form.hour;
        wanted.minute = form.minute;
    }
    // SetLocalTime is called only when the minute moved, so an untouched anchor keeps its exact
    // time value, seconds included.
    const bool sameMinute = wanted.year == anchor.year && wanted.month == anchor.month &&
                            wanted.day == anchor.day && wanted.hour == anchor.hour &&
                            wanted.minute == anchor.minute;
    if (!sameMinute)
        runTime.SetLocalTime(wanted.year, wanted.month, wanted.day, wanted.hour, wanted.minute);
    return runTime;
}

std::string ValidateRunTimeForm(const RunTimeForm& form)
{
    // Only the weekday-based kinds need a weekday; under them an empty set would never fire.
    if (UsesWeekdays(form.dateKind) && (form.weekdays & KVR_WEEKDAY_ALL) == 0)
        return "Choose at least one weekday.";
    return {};
}

} // namespace kvr

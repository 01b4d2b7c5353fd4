/*
 * Turns reminders into iCalendar text with libical and writes that text to a file.
 * RemindersToICalendar builds one VCALENDAR held by a ComponentPointer and asks ReminderEvent for
 * a VEVENT per reminder. Each event is handed to the calendar, which frees all of them along with
 * itself. ReminderEvent takes the start day from FirstDay, the repeat from RecurrenceRule (which
 * fills BYDAY through SetWeekdays) and the UID from Identifier. A reminder with no matching day
 * yields null and is skipped. WriteICalendarFile only passes the serialized text on to
 * ReplaceFileWithBytes.
 */
#include "ICalendarFile.h"

#include "CalendarDate.h"
#include "ExportText.h"
#include "events/KVRCalendar.h"
#include "events/ReminderDescription.h"
#include "platform/SafeFileWrite.h"
#include "platform/TextNoCase.h"

#include <QCryptographicHash>
#include <libical/ical.h>
#include <memory>
#include <optional>

namespace kvr::calendar {
namespace {

using ComponentPointer = std::unique_ptr<icalcomponent, decltype(&icalcomponent_free)>;

// The first day from 2000 to 2035 the run time falls on.
std::optional<CivilDate> FirstDay(const CKVRTime& runTime)
{
    // A one-time reminder starts on its own anchor date, with no search and no check against
    // FirstYear or LastYear.
    if (runTime.GetDateKind() == KVR_DATEKIND::ON) {
        const LocalDateTime& anchor = runTime.GetLocalTime();
        return CivilDate{anchor.year, anchor.month, anchor.day};
    }
    // Otherwise every day from FirstYear-01-01 to LastYear-12-31 inclusive is tried in order, so
    // the first hit is the earliest day.
    const std::int64_t last = DayNumber(LastYear, 12, 31);
    for (std::int64_t day = DayNumber(FirstYear, 1, 1); day <= last; ++day) {
        const CivilDate date = DateOfDayNumber(day);
        if (runTime.IsOnDate(date.year, date.month, date.day))
            return date;
    }
    // No day in the range matches; ReminderEvent then returns null and the reminder is left out of
    // the calendar.
    return std::nullopt;
}

// The weekdays of a weekday set as BYDAY values (libical counts Sunday as 1).
void SetWeekdays(icalrecurrencetype& rule, std::int32_t weekdays)
{
    // count is the next free slot of by_day; since only seven bits are looked at, at most seven
    // days are written.
    int count = 0;
    for (int weekday = 0; weekday < 7; ++weekday) {
        // Bit n becomes ICAL_SUNDAY_WEEKDAY + n, so bit 0 is Sunday and bit 6 Saturday; for
        // example weekdays 0b0100010 sets bits 1 and 5 and writes Monday, then Friday.
        if ((weekdays & (1 << weekday)) != 0)
            rule.by_day[count++] = static_cast<short>(ICAL_SUNDAY_WEEKDAY + weekday);
    }
    // libical reads by_day up to the ICAL_RECURRENCE_ARRAY_MAX marker, so the marker must follow
    // the last day written; with no bit set the list is empty.
    rule.by_day[count] = ICAL_RECURRENCE_ARRAY_MAX;
}

// The recurrence rule of a date kind; none for a date kind that does not repeat.
std::optional<icalrecurrencetype> RecurrenceRule(const CKVRTime& runTime)
{
    icalrecurrencetype rule;
    // Clearing resets every part of the rule to unset, so only the parts each case sets below end
    // up in the RRULE.
    icalrecurrencetype_clear(&rule);
    const LocalDateTime& anchor = runTime.GetLocalTime();
    switch (runTime.GetDateKind()) {
    case KVR_DATEKIND::ON:
        return std::nullopt;
    case KVR_DATEKIND::EVERYDAY:
        rule.freq = ICAL_DAILY_RECURRENCE;
        break;
    case KVR_DATEKIND::EVERYWEEK:
        rule.freq = ICAL_WEEKLY_RECURRENCE;
        SetWeekdays(rule, runTime.GetWeekdays());
        break;
    case KVR_DATEKIND::EVERYWORKDAY:
        rule.freq = ICAL_WEEKLY_RECURRENCE;
        // Workdays are KVR_WEEKDAY_ALL with the Sunday and Saturday bits taken out.
        SetWeekdays(rule, KVR_WEEKDAY_ALL & ~(KVR_WEEKDAY_SUNDAY | KVR_WEEKDAY_SATURDAY));
        break;
    case KVR_DATEKIND::EVERYWEEKEND:
        rule.freq = ICAL_WEEKLY_RECURRENCE;
        SetWeekdays(rule, KVR_WEEKDAY_SUNDAY | KVR_WEEKDAY_SATURDAY);
        break;
    case KVR_DATEKIND::EVERYMONTHON:
        rule.freq = ICAL_MONTHLY_RECURRENCE;
        // Monthly on the anchor's day of the month; an anchor on the 15th gives BYMONTHDAY=15.
        rule.by_month_day[0] = static_cast<short>(anchor.day);
        rule.by_month_day[1] = ICAL_RECURRENCE_ARRAY_MAX;
        break;
    case KVR_DATEKIND::EVERYMONTHFIRSTDAY:
    case KVR_DATEKIND::EVERYMONTHLASTDAY:
        rule.freq = ICAL_MONTHLY_RECURRENCE;
        // A BYMONTHDAY of -1 counts from the end of the month, so it names the last day whatever
        // the month's length.
        rule.by_month_day[0] = runTime.GetDateKind() == KVR_DATEKIND::EVERYMONTHFIRSTDAY ? 1 : -1;
        rule.by_month_day[1] = ICAL_RECURRENCE_ARRAY_MAX;
        break;
    case KVR_DATEKIND::EVERYMONTHFIRSTXDAY:
    case KVR_DATEKIND::EVERYMONTHLASTXDAY:
        rule.freq = ICAL_MONTHLY_RECURRENCE;
        SetWeekdays(rule, runTime.GetWeekdays());
        // BYSETPOS keeps the first (1) or last (-1) of the days the BYDAY list yields in each
        // month; Monday alone with the last kind gives the last Monday of each month.
        rule.by_set_pos[0] = runTime.GetDateKind() == KVR_DATEKIND::EVERYMONTHFIRSTXDAY ? 1 : -1;
        rule.by_set_pos[1] = ICAL_RECURRENCE_ARRAY_MAX;
        break;
    case KVR_DATEKIND::EVERYYEAR:
        rule.freq = ICAL_YEARLY_RECURRENCE;
        // Yearly on the anchor's month and day; an anchor of 5 March gives BYMONTH=3;BYMONTHDAY=5.
        rule.by_month[0] = static_cast<short>(anchor.month);
        rule.by_month[1] = ICAL_RECURRENCE_ARRAY_MAX;
        rule.by_month_day[0] = static_cast<short>(anchor.day);
        rule.by_month_day[1] = ICAL_RECURRENCE_ARRAY_MAX;
        break;
    case KVR_DATEKIND::EVERYXDAYS:
        rule.freq = ICAL_DAILY_RECURRENCE;
        // With FREQ=DAILY, an INTERVAL of 3 gives every third day, counted from DTSTART, which is
        // the first day FirstDay found.
        rule.interval = static_cast<short>(runTime.GetEveryXDays());
        break;
    }
    return rule;
}

// The same reminder always gets the same identifier, so a calendar program that imports the file
// again updates its events instead of doubling them. Names are unique without regard to case.
std::string Identifier(const std::string& name)
{
    // The name is lower-cased before hashing, so names that differ only in case share one UID; the
    // SHA-1 digest adds 40 hex characters after the prefix.
    const std::string folded = LowerCase(name);
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray(folded.data(), static_cast<qsizetype>(folded.size())),
                                 QCryptographicHash::Sha1)
            .toHex();
    return "kelvora-reminder-" + hash.toStdString();
}

// Builds one VEVENT for a reminder. It returns null before allocating anything when the reminder
// falls on no day; the caller owns any event it returns.
icalcomponent* ReminderEvent(const CKVREventReminder& reminder, const icaltimetype& stamp)
{
    const CKVRTime& runTime = reminder.RunTime();
    const std::optional<CivilDate> first = FirstDay(runTime);
    if (!first)
        return nullptr;
    const bool atFixedTime = runTime.GetTimeKind() == KVR_TIMEKIND::FIXED;
    // A fixed time gives a date-time DTSTART with no zone, so the time is floating; any other time
    // kind gives a date-only value, which makes an all-day event.
    icaltimetype start = atFixedTime ? icaltime_null_time() : icaltime_null_date();
    start.year = first->year;
    start.month = first->month;
    start.day = first->day;
    if (atFixedTime) {
        // Seconds stay 0 from icaltime_null_time; only the hour and minute are taken.
        start.hour = runTime.GetLocalTime().hour;
        start.minute = runTime.GetLocalTime().minute;
    }

    icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    // summary is kept in a local string so its c_str stays valid for both the SUMMARY and the
    // alarm's DESCRIPTION.
    const std::string summary = ExportText(reminder.Name());
    // The UID is hashed from the raw name while the summary uses ExportText, so the identifier
    // does not depend on how the name is exported.
    icalcomponent_add_property(event, icalproperty_new_uid(Identifier(reminder.Name()).c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(event, icalproperty_new_summary(summary.c_str()));
    std::string description = ExportText(DescriptionToText(reminder.GetDescription()));
    // An all-day event has no time of its own, so the time description comes first, followed by a
    // line break and the description when there is one.
    if (!atFixedTime)
        description =
            runTime.GetTimeDescription("HH:MM", true) + (description.empty() ? "" : "\n" + description);
    // An empty description is left out rather than written as an empty property.
    if (!description.empty())
        icalcomponent_add_property(event, icalproperty_new_description(description.c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstart(start));
    if (const std::optional<icalrecurrencetype> rule = RecurrenceRule(runTime))
        icalcomponent_add_property(event, icalproperty_new_rrule(*rule));
    // Only fixed-time events get an alarm; a zero trigger fires at DTSTART itself, and once added
    // the alarm is owned by the event.
    if (atFixedTime) {
        icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icalcomponent_add_property(alarm, icalproperty_new_trigger(icaltriggertype_from_int(0)));
        icalcomponent_add_property(alarm, icalproperty_new_description(summary.c_str()));
        icalcomponent_add_component(event, alarm);
    }
    return event;
}

} // namespace

std::string RemindersToICalendar(const std::vector<CKVREventReminder>& reminders, std::time_t stamp)
{
    // The unique pointer frees the calendar, and every event added to it, when the function
    // returns.
    const ComponentPointer calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT), &icalcomponent_free);
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Tarnwell//Kelvora 1.00//EN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    // DTSTAMP is stamp converted to UTC, and every event shares this one value.
    const icaltimetype stampTime = icaltime_from_timet_with_zone(stamp, 0, icaltimezone_get_utc_timezone());
    for (const CKVREventReminder& reminder : reminders) {
        if (icalcomponent* event = ReminderEvent(reminder, stampTime))
            icalcomponent_add_component(calendar.get(), event);
    }
    // The _r variant returns a buffer the caller owns; it is copied into result before being
    // freed, and null gives an empty string.
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    std::string result = text != nullptr ? text : "";
    icalmemory_free_buffer(text);
    return result;
}

bool WriteICalendarFile(const std::string& path, const std::vector<CKVREventReminder>& reminders,
                        std::time_t stamp, std::string& reason)
{
    // The whole text is built before the file is touched; reason is filled only by
    // ReplaceFileWithBytes.
    return kvr::ReplaceFileWithBytes(path, RemindersToICalendar(reminders, stamp), reason);
}

} // namespace kvr::calendar

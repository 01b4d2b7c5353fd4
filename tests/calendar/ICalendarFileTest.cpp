// The iCalendar export read back with libical: the file is valid, and every rule gives, over a
// whole year, exactly the minutes (or, for reminders that repeat within a day, the days) at which
// the scheduler fires the reminder.

#include "ICalendarFile.h"

#include "events/KVRCalendar.h"
#include "platform/LocalTime.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <libical/ical.h>
#include <map>
#include <set>
#include <tuple>

namespace {

using namespace kvr::calendar;

using Minute = std::tuple<int, int, int, int, int>;

// Builds a reminder whose run time carries all the given fields; weekdays defaults to 0 (no
// weekday bit set) and everyXDays to 1, so only the weekday-based and every-X-days rules below
// pass their own values.
CKVREventReminder Reminder(const std::string& name, KVR_DATEKIND dateKind, KVR_TIMEKIND timeKind,
                           kvr::CivilDate anchor, int hour, int minute, std::int32_t weekdays = 0,
                           int everyXDays = 1)
{
    CKVRTime runTime;
    runTime.SetDateKind(dateKind);
    runTime.SetTimeKind(timeKind);
    runTime.SetLocalTime(anchor.year, anchor.month, anchor.day, hour, minute);
    runTime.SetWeekdays(weekdays);
    runTime.SetEveryXDays(everyXDays);
    CKVREventReminder reminder;
    reminder.SetName(name);
    reminder.SetRunTime(runTime);
    return reminder;
}

// The minutes of 2027 at which the scheduler fires the run time; with wholeDays, the days instead
// (the hour and minute then 0).
std::set<Minute> DueIn2027(const CKVRTime& runTime, bool wholeDays)
{
    // Asks IsDue about each of the 1440 minutes of each day of 2027; with wholeDays every hit on a
    // day becomes the same {year, month, day, 0, 0} entry, so a quarter-hour weekend rule gives
    // one element per Saturday, not 96.
    std::set<Minute> due;
    for (std::int64_t dayNumber = kvr::DayNumber(2027, 1, 1); dayNumber <= kvr::DayNumber(2027, 12, 31);
         ++dayNumber) {
        // Going through day numbers lets the loop cross month and year ends without any date
        // arithmetic of its own.
        const kvr::CivilDate date = kvr::DateOfDayNumber(dayNumber);
        for (int minute = 0; minute < 24 * 60; ++minute) {
            if (runTime.IsDue(date.year, date.month, date.day, minute / 60, minute % 60))
                due.insert(wholeDays ? Minute{date.year, date.month, date.day, 0, 0}
                                     : Minute{date.year, date.month, date.day, minute / 60, minute % 60});
        }
    }
    return due;
}

// What the test compares for each VEVENT: its description, whether DTSTART is a date without a
// time, whether it has a VALARM child, and its occurrences falling in 2027.
struct ParsedEvent
{
    std::string description;
    bool allDay = false;
    bool hasAlarm = false;
    std::set<Minute> occurrences; // within 2027
};

// Sets errors to -1 when libical parses nothing, otherwise to the number of errors libical found.
// Returns the events keyed by SUMMARY, so two events with the same summary leave only the later
// one.
std::map<std::string, ParsedEvent> ParseEvents(const std::string& text, int& errors)
{
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    std::map<std::string, ParsedEvent> events;
    if (calendar == nullptr) {
        errors = -1;
        return events;
    }
    // The restriction check adds error properties for components that break the iCalendar rules on
    // required or repeated properties; without it the count below would see only parse errors.
    icalrestriction_check(calendar);
    errors = icalcomponent_count_errors(calendar);
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
         event != nullptr; event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        ParsedEvent parsed;
        const icaltimetype start = icalcomponent_get_dtstart(event);
        // is_date is nonzero when DTSTART is a DATE value, which is how an all-day event is
        // written.
        parsed.allDay = start.is_date != 0;
        if (const char* description = icalcomponent_get_description(event))
            parsed.description = description;
        parsed.hasAlarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT) != nullptr;
        // Keeps only 2027 dates; an all-day occurrence has hour and minute 0, the same form
        // DueIn2027 builds for wholeDays.
        const auto record = [&parsed](const icaltimetype& t) {
            if (t.year == 2027)
                parsed.occurrences.insert({t.year, t.month, t.day, t.hour, t.minute});
        };
        // The rule is expanded from DTSTART; the loop stops at the first occurrence after 2027 or
        // at the null time libical returns once the rule has run out, so a rule ending before 2027
        // gives an empty set.
        if (icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY)) {
            icalrecur_iterator* occurrences = icalrecur_iterator_new(icalproperty_get_rrule(rule), start);
            for (icaltimetype next = icalrecur_iterator_next(occurrences);
                 !icaltime_is_null_time(next) && next.year <= 2027;
                 next = icalrecur_iterator_next(occurrences))
                record(next);
            icalrecur_iterator_free(occurrences);
        } else {
            // Without a rule only DTSTART counts, e.g. "once" gives the single minute 14 March
            // 2027 09:30.
            record(start);
        }
        events[icalcomponent_get_summary(event)] = parsed;
    }
    // The parsed events hold their own strings and sets, so the libical tree can be freed before
    // returning.
    icalcomponent_free(calendar);
    return events;
}

TEST(ICalendarFileTest, EveryRuleOccursExactlyWhenTheSchedulerFiresTheReminder)
{
    // Paris has a spring daylight-saving change, so the 02:30 daily rule lands in a skipped hour
    // on one day of 2027, and the export must agree with whatever IsDue does on that day.
    const kvr::test::ScopedTimeZone zone("Europe/Paris");
    using enum KVR_DATEKIND;
    using enum KVR_TIMEKIND;
    // Most anchors lie before 2027, so each rule has to carry on into the test year; e.g. 1
    // January 2027 is 200 days after 15 June 2026, a multiple of 10, so the every-10-days series
    // lands on it.
    const std::vector<CKVREventReminder> reminders{
        Reminder("once", ON, FIXED, {2027, 3, 14}, 9, 30),
        Reminder("daily", EVERYDAY, FIXED, {2020, 5, 5}, 7, 5),
        Reminder("daily in the spring gap", EVERYDAY, FIXED, {2020, 5, 5}, 2, 30),
        Reminder("Mondays and Wednesdays", EVERYWEEK, FIXED, {2026, 1, 1}, 18, 0,
                 KVR_WEEKDAY_MONDAY | KVR_WEEKDAY_WEDNESDAY),
        Reminder("workdays", EVERYWORKDAY, FIXED, {2026, 1, 1}, 8, 0),
        Reminder("weekends", EVERYWEEKEND, FIXED, {2026, 1, 1}, 10, 0),
        Reminder("on the 31st", EVERYMONTHON, FIXED, {2026, 1, 31}, 12, 0),
        Reminder("first day", EVERYMONTHFIRSTDAY, FIXED, {2026, 1, 1}, 6, 0),
        Reminder("last day", EVERYMONTHLASTDAY, FIXED, {2026, 1, 1}, 23, 59),
        Reminder("first Tuesday or Thursday", EVERYMONTHFIRSTXDAY, FIXED, {2026, 1, 1}, 9, 0,
                 KVR_WEEKDAY_TUESDAY | KVR_WEEKDAY_THURSDAY),
        Reminder("last Friday", EVERYMONTHLASTXDAY, FIXED, {2026, 1, 1}, 17, 0, KVR_WEEKDAY_FRIDAY),
        Reminder("Independence Day", EVERYYEAR, FIXED, {2026, 7, 4}, 11, 0),
        Reminder("leap day", EVERYYEAR, FIXED, {2024, 2, 29}, 11, 0),
        Reminder("every 10 days", EVERYXDAYS, FIXED, {2026, 6, 15}, 20, 0, 0, 10),
        Reminder("every 3 days from 2030", EVERYXDAYS, FIXED, {2030, 1, 1}, 20, 0, 0, 3),
        Reminder("quarter hours on weekends", EVERYWEEKEND, EVERY15MINUTES, {2026, 1, 1}, 0, 0),
        Reminder("hourly every 4 days", EVERYXDAYS, EVERYHOUR, {2026, 1, 1}, 0, 0, 0, 4),
    };

    int errors = 0;
    const std::map<std::string, ParsedEvent> events =
        ParseEvents(RemindersToICalendar(reminders, kvr::MakeLocalTime(2026, 12, 12, 10, 30, 0)), errors);

    EXPECT_EQ(errors, 0);
    ASSERT_EQ(events.size(), reminders.size());
    for (const CKVREventReminder& reminder : reminders) {
        SCOPED_TRACE(reminder.GetName());
        const ParsedEvent& event = events.at(reminder.GetName());
        // Any time kind other than FIXED repeats within a day and must be exported as an all-day
        // event without an alarm, so only its days are compared.
        const bool wholeDays = reminder.RunTime().GetTimeKind() != FIXED;
        EXPECT_EQ(event.allDay, wholeDays);
        EXPECT_EQ(event.hasAlarm, !wholeDays);
        // Set equality: any occurrence missing or extra on either side fails, and SCOPED_TRACE
        // names the reminder.
        EXPECT_EQ(event.occurrences, DueIn2027(reminder.RunTime(), wholeDays));
    }
    // 2027 has no 29 February, so zero occurrences is stated outright rather than resting only on
    // IsDue agreeing.
    EXPECT_EQ(events.at("leap day").occurrences.size(), 0U);
    // The description of an all-day event spells out its time kind.
    EXPECT_EQ(events.at("hourly every 4 days").description, "Every Hour");
}

TEST(ICalendarFileTest, TextsAreKeptWhateverTheyHoldAndRemindersThatNeverFallOnADayAreLeftOut)
{
    // The name holds ';', ',' and '\' (all escaped in iCalendar text) and a UTF-8 letter; the
    // expected values show that the name's backslash comes back as itself, while the description's
    // backslash followed by n comes back as a newline.
    CKVREventReminder dinner = Reminder("Dinner; with, friends \\ Zoë", KVR_DATEKIND::EVERYDAY,
                                        KVR_TIMEKIND::FIXED, {2026, 1, 1}, 19, 0);
    dinner.SetDescription("Bring:\\nwine, bread; cheese");
    CKVREventReminder oldFile =
        Reminder("caf\xe9", KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::FIXED, {2026, 1, 1}, 8, 0);
    // A weekly rule with no weekday set never falls on any day, so it must be left out and only
    // two events remain.
    const CKVREventReminder never =
        Reminder("no weekday chosen", KVR_DATEKIND::EVERYWEEK, KVR_TIMEKIND::FIXED, {2026, 1, 1}, 8, 0);

    int errors = 0;
    const std::string text = RemindersToICalendar({dinner, oldFile, never}, 0);
    const std::map<std::string, ParsedEvent> events = ParseEvents(text, errors);

    EXPECT_EQ(errors, 0);
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events.at("Dinner; with, friends \\ Zoë").description, "Bring:\nwine, bread; cheese");
    // A name from an old file in Latin-1 arrives as the character it was.
    EXPECT_EQ(events.count("café"), 1U);
}

} // namespace

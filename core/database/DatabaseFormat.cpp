/*
 * Converts event records between objects and the text of the database files. Reading goes through
 * FillRecordArrayFromBytes, which cuts file bytes into line views, then a Load*FromLines call,
 * which tags each line by its key through GetLineCategory and applies it to the open record with
 * the ApplyField overload of its kind, handing each closed record to the caller. Writing goes
 * through AppendRecordText, which emits the same keys with CR LF line ends. Enumerations travel as
 * words looked up by position in tables, and run times as four comma-separated fields that
 * ConvertKVRTimeFromString reads back.
 */
#include "database/DatabaseFormat.h"

#include "platform/DecimalField.h"
#include "platform/LocalTime.h"
#include "platform/StringPrintf.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace kvr {
namespace {

// A word's position in each table is the enum value it reads as and is written from (IndexOfWord
// and WordOfValue cast between them), so reordering or inserting words changes what existing files
// mean.
constexpr std::array<const char*, 12> dateWords = {
    "ON",           "EVERYDAY",           "EVERYWEEK",         "EVERYWORKDAY",        "EVERYWEEKEND",
    "EVERYMONTHON", "EVERYMONTHFIRSTDAY", "EVERYMONTHLASTDAY", "EVERYMONTHFIRSTXDAY", "EVERYMONTHLASTXDAY",
    "EVERYYEAR",    "EVERYXDAYS"};
constexpr std::array<const char*, 7> timeWords = {"FIXED",          "EVERYHOUR",      "EVERY30MINUTES",
                                                  "EVERY15MINUTES", "EVERY10MINUTES", "EVERY5MINUTES",
                                                  "EVERY1MINUTE"};
// Sunday first: weekday n is bit n of a weekday mask.
constexpr std::array<const char*, 7> weekdayWords = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
constexpr std::array<const char*, 3> actionWords = {"WEBSITEUPDATE", "KEYWORDS", "AUTOMATIC"};
constexpr std::array<const char*, 3> updateMethodWords = {"CONTENT", "MODIFIEDTIME", "SIZE"};
constexpr std::array<const char*, 4> filterWords = {"NONE", "HYPERLINKSCOMMENTS", "HYPERLINKS", "COMMENTS"};

/// The index of word in words, if it is one of them.
template <std::size_t N>
std::optional<std::int32_t> IndexOfWord(const std::array<const char*, N>& words, std::string_view word)
{
    // A linear scan with exact, case-sensitive comparison, so "on" is not found.
    for (std::size_t index = 0; index < N; ++index) {
        if (word == words[index])
            return static_cast<std::int32_t>(index);
    }
    return std::nullopt;
}

/// The word of a value, or empty for a value outside the table.
template <std::size_t N>
std::string WordOfValue(const std::array<const char*, N>& words, std::int32_t value)
{
    // Negative values are caught before the cast to size_t, which would otherwise turn them into
    // huge indices.
    return value >= 0 && static_cast<std::size_t>(value) < N ? words[static_cast<std::size_t>(value)] : "";
}

/// "%d/%m/%y" of the anchor date.
std::string ShortDate(const LocalDateTime& local)
{
    // Only the last two year digits are kept: 5 March 2024 gives "05/03/24", and a year of 1999
    // would give "99".
    return StringPrintf("%02d/%02d/%02d", local.day, local.month, local.year % 100);
}

/// The words of the set weekdays, Sunday first, without separators ("MONWEDFRI").
std::string WeekdayWords(std::int32_t weekdays)
{
    std::string words;
    // Bits 7 and up are never looked at; a mask of 42 (bits 1, 3 and 5) gives "MONWEDFRI".
    for (std::size_t weekday = 0; weekday < weekdayWords.size(); ++weekday) {
        if ((weekdays & (1 << weekday)) != 0)
            words += weekdayWords[weekday];
    }
    return words;
}

/// The weekdays whose words stand anywhere in a field.
std::int32_t WeekdaysOfWords(std::string_view field)
{
    std::int32_t weekdays = 0;
    for (std::size_t weekday = 0; weekday < weekdayWords.size(); ++weekday) {
        // Searching for each word anywhere makes order and separators irrelevant: "MONWEDFRI",
        // "FRI MON WED" and "WEDMONFRIMON" all give 42.
        if (field.find(weekdayWords[weekday]) != std::string_view::npos)
            weekdays |= 1 << weekday;
    }
    return weekdays;
}

std::string DateField(const CKVRTime& runTime)
{
    const LocalDateTime& local = runTime.GetLocalTime();
    // Kinds not listed here have no date part and write an empty field.
    switch (runTime.GetDateKind()) {
    case KVR_DATEKIND::ON:
        return ShortDate(local);
    case KVR_DATEKIND::EVERYWEEK:
    case KVR_DATEKIND::EVERYMONTHFIRSTXDAY:
    case KVR_DATEKIND::EVERYMONTHLASTXDAY:
        return WeekdayWords(runTime.GetWeekdays());
    case KVR_DATEKIND::EVERYMONTHON:
        return std::to_string(local.day);
    case KVR_DATEKIND::EVERYYEAR:
        return StringPrintf("%02d/%02d", local.day, local.month);
    case KVR_DATEKIND::EVERYXDAYS:
        // The interval is right-aligned in three characters after a colon: an anchor of 5 March
        // 2024 every 7 days gives "05/03/24:  7", whose interval ConvertKVRTimeFromString reads at
        // positions 9 to 11.
        return ShortDate(local) + StringPrintf(":%3d", runTime.GetEveryXDays());
    default:
        return {};
    }
}

/// The date field holds a year in two digits, 2000 to 2099. Out-of-range fields can carry a date
/// out of those years ("00/01/00" is 31 December 1999), and its text would then read back a century
/// off, which for every x days moves the days it falls on. Such a date is moved into them as its
/// text would read it: a one-off date by whole centuries, an every-x-days anchor by whole intervals,
/// so that it still falls on the same days.
void KeepWithinTheYearsOfTheText(CKVRTime& runTime)
{
    constexpr int firstYear = 2000;
    constexpr int lastYear = 2099;
    const KVR_DATEKIND kind = runTime.GetDateKind();
    const LocalDateTime local = runTime.GetLocalTime();
    if ((kind != KVR_DATEKIND::ON && kind != KVR_DATEKIND::EVERYXDAYS) ||
        (local.year >= firstYear && local.year <= lastYear))
        return;
    // For a one-off date the year moves to 2000 plus its last two digits: 31 December 1999 becomes
    // 31 December 2099, as "31/12/99" would read back.
    CivilDate date{firstYear + local.year % 100, local.month, local.day};
    if (kind == KVR_DATEKIND::EVERYXDAYS) {
        const std::int64_t interval = runTime.GetEveryXDays();
        const std::int64_t anchor = DayNumber(local.year, local.month, local.day);
        const std::int64_t first = DayNumber(firstYear, 1, 1);
        const std::int64_t last = DayNumber(lastYear, 12, 31);
        // The count of intervals is rounded up so the date lands inside the years while staying on
        // the same cycle: an anchor 10 days before 1 January 2000, every 7 days, moves by (10 + 6)
        // / 7 = 2 intervals to 5 January 2000; an anchor 3 days after 31 December 2099 moves by
        // -((3 + 6) / 7) = -1 interval to 27 December 2099.
        const std::int64_t intervals = anchor < first ? (first - anchor + interval - 1) / interval
                                                      : -((anchor - last + interval - 1) / interval);
        date = DateOfDayNumber(anchor + intervals * interval);
    }
    // Hour and minute are carried over unchanged.
    runTime.SetLocalTime(date.year, date.month, date.day, local.hour, local.minute);
}

/// How the fields of a record line apply to a record of one kind.
void ApplyCommonField(CKVREvent& record, KVR_LINECAT category, std::string_view value)
{
    switch (category) {
    case KVR_LINECAT::ACTIVE:
        record.SetActive(ConvertActiveFromString(value));
        break;
    case KVR_LINECAT::CATEGORY:
        record.SetCategory(std::string(value));
        break;
    case KVR_LINECAT::NAME:
        record.SetName(std::string(value));
        break;
    case KVR_LINECAT::RUNTIME:
        record.SetRunTime(ConvertKVRTimeFromString(value));
        break;
    // Keys of other kinds and unknown keys end here and are dropped, so a "url=" line inside a
    // reminder has no effect.
    default:
        break;
    }
}

// The overload is chosen by the record type in LoadRecordsFromLines, so each kind's own keys are
// tried first and everything else goes to ApplyCommonField.
void ApplyField(CKVREventProgram& record, KVR_LINECAT category, std::string_view value)
{
    if (category == KVR_LINECAT::PROGRAMPATH)
        record.SetProgramPath(std::string(value));
    else if (category == KVR_LINECAT::PROGRAMARGUMENTS)
        record.SetProgramArguments(std::string(value));
    else
        ApplyCommonField(record, category, value);
}

void ApplyField(CKVREventReminder& record, KVR_LINECAT category, std::string_view value)
{
    if (category == KVR_LINECAT::DESCRIPTION)
        record.SetDescription(std::string(value));
    else
        ApplyCommonField(record, category, value);
}

void ApplyField(CKVREventWebUpdate& record, KVR_LINECAT category, std::string_view value)
{
    switch (category) {
    case KVR_LINECAT::URL:
        record.SetURL(std::string(value));
        break;
    case KVR_LINECAT::URLSECONDARY:
        record.SetURLSecondary(std::string(value));
        break;
    case KVR_LINECAT::ACTION:
        record.SetAction(ConvertActionFromString(value));
        break;
    case KVR_LINECAT::UPDATEMETHOD:
        record.SetUpdateMethod(ConvertUpdateMethodFromString(value));
        break;
    case KVR_LINECAT::EXPRESSION:
        record.SetExpression(std::string(value));
        break;
    case KVR_LINECAT::FILTER:
        record.SetFilter(ConvertFilterFromString(value));
        break;
    default:
        ApplyCommonField(record, category, value);
        break;
    }
}

/// The one record parser of all kinds: open, close and the fields of the kind.
template <typename Record>
void LoadRecordsFromLines(const std::vector<std::string_view>& lines, KVR_LINECAT openTag,
                          KVR_LINECAT closeTag, const std::function<void(Record&&)>& add)
{
    std::optional<Record> open;
    for (const std::string_view line : lines) {
        // The key is the text before the first '='; a tag line has none, so substr(0, npos) takes
        // the whole line, and "name=a=b" gives the value "a=b".
        const std::size_t equals = line.find('=');
        const KVR_LINECAT category = GetLineCategory(line.substr(0, equals));
        if (category == openTag) {
            // A second opening tag while a record is open is ignored, so the fields after it keep
            // filling the record already open.
            if (!open)
                open.emplace();
        } else if (category == closeTag) {
            // A closing tag with no record open is ignored; a record never closed is still held in
            // open when the lines end and is dropped.
            if (open) {
                add(std::move(*open));
                open.reset();
            }
        } else if (open) {
            // A known key without '=' sets its field to an empty value.
            ApplyField(*open, category,
                       equals == std::string::npos ? std::string() : line.substr(equals + 1));
        }
    }
}

/// Appends one line, ended by CR LF as on every platform.
void AppendLine(std::string& text, std::string_view key, std::string_view value = {})
{
    text += key;
    text += value;
    text += "\r\n";
}

void AppendCommonLines(const CKVREvent& event, std::string& text)
{
    // Every kind writes these four lines in this order; the reader matches by key and does not
    // depend on the order.
    AppendLine(text, event.IsActive() ? "active=true" : "active=false");
    AppendLine(text, "category=", event.GetCategory());
    AppendLine(text, "name=", event.Name());
    AppendLine(text, "runtime=", ConvertKVRTimeToString(event.RunTime()));
}

} // namespace

KVR_LINECAT GetLineCategory(std::string_view key)
{
    // Both "<event>" and "<reminder>" open and close a reminder, so files with either tag load;
    // the writers use only "<reminder>".
    static const std::array<std::pair<std::string_view, KVR_LINECAT>, 21> categories = {{
        {"<program>", KVR_LINECAT::PROGRAM_OPEN},
        {"<event>", KVR_LINECAT::REMINDER_OPEN},
        {"<reminder>", KVR_LINECAT::REMINDER_OPEN},
        {"<webupdate>", KVR_LINECAT::WEBUPDATE_OPEN},
        {"</program>", KVR_LINECAT::PROGRAM_CLOSE},
        {"</event>", KVR_LINECAT::REMINDER_CLOSE},
        {"</reminder>", KVR_LINECAT::REMINDER_CLOSE},
        {"</webupdate>", KVR_LINECAT::WEBUPDATE_CLOSE},
        {"active", KVR_LINECAT::ACTIVE},
        {"category", KVR_LINECAT::CATEGORY},
        {"name", KVR_LINECAT::NAME},
        {"description", KVR_LINECAT::DESCRIPTION},
        {"runtime", KVR_LINECAT::RUNTIME},
        {"programpath", KVR_LINECAT::PROGRAMPATH},
        {"programarguments", KVR_LINECAT::PROGRAMARGUMENTS},
        {"url", KVR_LINECAT::URL},
        {"urlsecondary", KVR_LINECAT::URLSECONDARY},
        {"action", KVR_LINECAT::ACTION},
        {"updatemethod", KVR_LINECAT::UPDATEMETHOD},
        {"expression", KVR_LINECAT::EXPRESSION},
        {"filter", KVR_LINECAT::FILTER},
    }};
    for (const auto& [word, category] : categories) {
        // Exact comparison: "Name" or a key with a trailing space is UNKNOWN and its line is
        // ignored.
        if (key == word)
            return category;
    }
    return KVR_LINECAT::UNKNOWN;
}

void SplitFields(std::string_view text, std::vector<std::string_view>& fields, char delimiter)
{
    fields.clear();
    if (text.empty())
        return;
    std::size_t start = 0;
    // The loop stops before the last character, which therefore always ends the last field: "a,b,"
    // gives "a" and "b,", ",a" gives "" and "a", and "," gives the single field ",".
    for (std::size_t position = 0; position + 1 < text.size(); ++position) {
        if (text[position] == delimiter) {
            fields.push_back(text.substr(start, position - start));
            start = position + 1;
        }
    }
    fields.push_back(text.substr(start));
}

bool ConvertActiveFromString(std::string_view word)
{
    return word == "true";
}

WEBUPDATE_ACTION ConvertActionFromString(std::string_view word)
{
    // Unknown words read as index 0.
    return static_cast<WEBUPDATE_ACTION>(IndexOfWord(actionWords, word).value_or(0));
}

std::string ConvertActionToString(WEBUPDATE_ACTION action)
{
    return WordOfValue(actionWords, static_cast<std::int32_t>(action));
}

WEBUPDATE_UPDATEMETHOD ConvertUpdateMethodFromString(std::string_view word)
{
    return static_cast<WEBUPDATE_UPDATEMETHOD>(IndexOfWord(updateMethodWords, word).value_or(0));
}

std::string ConvertUpdateMethodToString(WEBUPDATE_UPDATEMETHOD updateMethod)
{
    return WordOfValue(updateMethodWords, static_cast<std::int32_t>(updateMethod));
}

WEBUPDATE_FILTERMETHOD ConvertFilterFromString(std::string_view word)
{
    // Unlike the other tables the fallback here is index 1, HYPERLINKSCOMMENTS, not NONE.
    return static_cast<WEBUPDATE_FILTERMETHOD>(IndexOfWord(filterWords, word).value_or(1));
}

std::string ConvertFilterToString(WEBUPDATE_FILTERMETHOD filter)
{
    return WordOfValue(filterWords, static_cast<std::int32_t>(filter));
}

std::string ConvertKVRTimeToString(const CKVRTime& runTime)
{
    const LocalDateTime& local = runTime.GetLocalTime();
    // The time field is written for every time kind but read back only for FIXED; 5 March 2024 at
    // 14:30, fixed, gives "ON,FIXED,05/03/24,14:30".
    return WordOfValue(dateWords, static_cast<std::int32_t>(runTime.GetDateKind())) + ',' +
           WordOfValue(timeWords, static_cast<std::int32_t>(runTime.GetTimeKind())) + ',' +
           DateField(runTime) + ',' + StringPrintf("%02d:%02d", local.hour, local.minute);
}

CKVRTime ConvertKVRTimeFromString(std::string_view text)
{
    std::vector<std::string_view> fields;
    fields.reserve(4);
    SplitFields(text, fields, ',');
    // Padding to four fields with empty views lets a short text such as "ON" be read with the
    // missing fields taking their defaults, without bounds checks below.
    fields.resize(std::max<std::size_t>(fields.size(), 4));
    const std::string_view dateField = fields[2];
    const std::string_view timeField = fields[3];

    CKVRTime runTime(0);
    // An unknown date word reads as EVERYDAY and an unknown time word as EVERY1MINUTE.
    const auto dateKind = static_cast<KVR_DATEKIND>(
        IndexOfWord(dateWords, fields[0]).value_or(static_cast<std::int32_t>(KVR_DATEKIND::EVERYDAY)));
    const auto timeKind = static_cast<KVR_TIMEKIND>(
        IndexOfWord(timeWords, fields[1]).value_or(static_cast<std::int32_t>(KVR_TIMEKIND::EVERY1MINUTE)));
    runTime.SetDateKind(dateKind);
    runTime.SetTimeKind(timeKind);

    // Defaults for the parts a kind does not carry: an EVERYMONTHON record keeps month 1 of 2000,
    // and weekdays stay 0 for kinds without weekday words.
    int year = 2000;
    int month = 1;
    int day = 1;
    std::int32_t weekdays = 0;
    switch (dateKind) {
    case KVR_DATEKIND::ON:
        // The fixed positions match ShortDate's "dd/mm/yy": day at 0, month at 3, two-digit year
        // at 6.
        day = DecimalField(dateField, 0, 2);
        month = DecimalField(dateField, 3, 2);
        year = 2000 + DecimalField(dateField, 6, 2);
        break;
    case KVR_DATEKIND::EVERYWEEK:
    case KVR_DATEKIND::EVERYMONTHFIRSTXDAY:
    case KVR_DATEKIND::EVERYMONTHLASTXDAY:
        weekdays = WeekdaysOfWords(dateField);
        break;
    case KVR_DATEKIND::EVERYMONTHON:
        day = DecimalField(dateField, 0, 2);
        break;
    case KVR_DATEKIND::EVERYYEAR:
        day = DecimalField(dateField, 0, 2);
        month = DecimalField(dateField, 3, 2);
        break;
    case KVR_DATEKIND::EVERYXDAYS:
        day = DecimalField(dateField, 0, 2);
        month = DecimalField(dateField, 3, 2);
        year = 2000 + DecimalField(dateField, 6, 2);
        runTime.SetEveryXDays(DecimalField(dateField, 9, 3));
        break;
    default:
        break;
    }
    runTime.SetWeekdays(weekdays);

    int hour = 0;
    int minute = 0;
    // Times of non-FIXED kinds are stored as 00:00 whatever the text says.
    if (timeKind == KVR_TIMEKIND::FIXED && !timeField.empty()) {
        hour = DecimalField(timeField, 0, 2);
        minute = DecimalField(timeField, 3, 2);
    }
    runTime.SetLocalTime(year, month, day, hour, minute);
    // Called after SetLocalTime, because only the stored date shows whether out-of-range fields
    // such as "00/01/00" carried it out of 2000 to 2099.
    KeepWithinTheYearsOfTheText(runTime);
    return runTime;
}

void FillRecordArrayFromBytes(std::string_view bytes, std::vector<std::string_view>& lines)
{
    lines.clear();
    // Editors that save UTF-8 may put a byte-order mark first; it would hide the first line's tag.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(byteOrderMark))
        bytes.remove_prefix(byteOrderMark.size());
    // One line per LF plus a last unterminated one bounds the count, so the vector is sized once.
    lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        end = end == std::string_view::npos ? bytes.size() : end;
        // A CR before the line end belongs to it, also on a last line cut off before its LF.
        if (end > start && bytes[end - 1] == '\r')
            --end;
        // Empty lines, including a line holding only a CR, are dropped: "a\r\n\r\nb" gives "a" and
        // "b".
        if (end > start)
            lines.push_back(bytes.substr(start, end - start));
        start = next;
    }
}

void LoadProgramsFromLines(const std::vector<std::string_view>& lines,
                           const std::function<void(CKVREventProgram&&)>& add)
{
    // The three loaders differ only in the tags they wait for; the ApplyField overload used
    // follows from the record type that add takes.
    LoadRecordsFromLines(lines, KVR_LINECAT::PROGRAM_OPEN, KVR_LINECAT::PROGRAM_CLOSE, add);
}

void LoadRemindersFromLines(const std::vector<std::string_view>& lines,
                            const std::function<void(CKVREventReminder&&)>& add)
{
    LoadRecordsFromLines(lines, KVR_LINECAT::REMINDER_OPEN, KVR_LINECAT::REMINDER_CLOSE, add);
}

void LoadWebUpdatesFromLines(const std::vector<std::string_view>& lines,
                             const std::function<void(CKVREventWebUpdate&&)>& add)
{
    LoadRecordsFromLines(lines, KVR_LINECAT::WEBUPDATE_OPEN, KVR_LINECAT::WEBUPDATE_CLOSE, add);
}

void AppendRecordText(const CKVREventProgram& program, std::string& text)
{
    AppendLine(text, "<program>");
    AppendCommonLines(program, text);
    AppendLine(text, "programpath=", program.GetProgramPath());
    AppendLine(text, "programarguments=", program.GetProgramArguments());
    AppendLine(text, "</program>");
    AppendLine(text, "");
}

void AppendRecordText(const CKVREventReminder& reminder, std::string& text)
{
    AppendLine(text, "<reminder>");
    AppendCommonLines(reminder, text);
    AppendLine(text, "description=", reminder.GetDescription());
    AppendLine(text, "</reminder>");
    AppendLine(text, "");
}

void AppendRecordText(const CKVREventWebUpdate& webUpdate, std::string& text)
{
    AppendLine(text, "<webupdate>");
    AppendCommonLines(webUpdate, text);
    AppendLine(text, "url=", webUpdate.GetURL());
    // The secondary URL line is written only when set; when it is absent, the loaded record keeps
    // its starting value.
    if (!webUpdate.GetURLSecondary().empty())
        AppendLine(text, "urlsecondary=", webUpdate.GetURLSecondary());
    AppendLine(text, "action=", ConvertActionToString(webUpdate.GetAction()));
    // Only the fields the action uses are written: WEBSITEUPDATE keeps its update method and
    // filter, KEYWORDS its expression and filter, and any other action writes none of them, so
    // they load back as the record's starting values.
    switch (webUpdate.GetAction()) {
    case WEBUPDATE_ACTION::WEBSITEUPDATE:
        AppendLine(text, "updatemethod=", ConvertUpdateMethodToString(webUpdate.GetUpdateMethod()));
        AppendLine(text, "filter=", ConvertFilterToString(webUpdate.GetFilter()));
        break;
    case WEBUPDATE_ACTION::KEYWORDS:
        AppendLine(text, "expression=", webUpdate.GetExpression());
        AppendLine(text, "filter=", ConvertFilterToString(webUpdate.GetFilter()));
        break;
    default:
        break;
    }
    AppendLine(text, "</webupdate>");
    // The blank line after each record only separates records in the file;
    // FillRecordArrayFromBytes drops it on loading.
    AppendLine(text, "");
}

} // namespace kvr

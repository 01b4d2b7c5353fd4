#include "database/DatabaseFormat.h"

#include "events/KVRCalendar.h"
#include "platform/LocalTime.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

namespace kvr {
namespace {

constexpr std::array<const char*, 12> dateWords = {
    "ON",           "EVERYDAY",           "EVERYWEEK",         "EVERYWORKDAY",        "EVERYWEEKEND",
    "EVERYMONTHON", "EVERYMONTHFIRSTDAY", "EVERYMONTHLASTDAY", "EVERYMONTHFIRSTXDAY", "EVERYMONTHLASTXDAY",
    "EVERYYEAR",    "EVERYXDAYS"};
constexpr std::array<const char*, 7> timeWords = {"FIXED",          "EVERYHOUR",      "EVERY30MINUTES",
                                                  "EVERY15MINUTES", "EVERY10MINUTES", "EVERY5MINUTES",
                                                  "EVERY1MINUTE"};
constexpr std::array<const char*, 7> weekdayWords = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
constexpr std::array<const char*, 3> actionWords = {"WEBSITEUPDATE", "KEYWORDS", "AUTOMATIC"};
constexpr std::array<const char*, 3> updateMethodWords = {"CONTENT", "MODIFIEDTIME", "SIZE"};
constexpr std::array<const char*, 4> filterWords = {"NONE", "HYPERLINKSCOMMENTS", "HYPERLINKS", "COMMENTS"};

/// The index of word in words, if it is one of them.
template <std::size_t N>
std::optional<std::int32_t> IndexOfWord(const std::array<const char*, N>& words, std::string_view word)
{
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
    return value >= 0 && static_cast<std::size_t>(value) < N ? words[static_cast<std::size_t>(value)] : "";
}

/// The characters at positions first to last of field (those it has), read as a decimal number:
/// leading blanks are skipped and the number ends at the first non-digit; no digits give 0.
int NumberAt(const std::string& field, std::size_t first, std::size_t last)
{
    if (first >= field.size())
        return 0;
    const std::string_view piece = std::string_view(field).substr(first, last - first + 1);
    std::size_t position = piece.find_first_not_of(" \t\n\v\f\r");
    int number = 0;
    for (; position < piece.size() && piece[position] >= '0' && piece[position] <= '9'; ++position)
        number = number * 10 + (piece[position] - '0');
    return number;
}

template <typename... Args>
std::string Format(const char* pattern, Args... args)
{
    std::array<char, 64> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), pattern, args...);
    return {buffer.data(), static_cast<std::size_t>(std::min<int>(length, buffer.size() - 1))};
}

/// "%d/%m/%y" of the anchor date.
std::string ShortDate(const LocalDateTime& local)
{
    return Format("%02d/%02d/%02d", local.day, local.month, local.year % 100);
}

std::string DateField(const CKVRTime& runTime)
{
    const LocalDateTime& local = runTime.GetLocalTime();
    switch (runTime.GetDateKind()) {
    case KVR_DATEKIND::ON:
        return ShortDate(local);
    case KVR_DATEKIND::EVERYWEEK: {
        std::string words;
        for (std::size_t weekday = 0; weekday < weekdayWords.size(); ++weekday) {
            if ((runTime.GetWeekdays() & (1 << weekday)) != 0)
                words += weekdayWords[weekday];
        }
        return words;
    }
    case KVR_DATEKIND::EVERYMONTHON:
        return std::to_string(local.day);
    case KVR_DATEKIND::EVERYMONTHFIRSTXDAY:
    case KVR_DATEKIND::EVERYMONTHLASTXDAY: {
        // Only a single weekday has a word; a set of several is not stored.
        if (runTime.GetWeekdayCount() != 1)
            return {};
        for (std::size_t weekday = 0; weekday < weekdayWords.size(); ++weekday) {
            if ((runTime.GetWeekdays() & (1 << weekday)) != 0)
                return weekdayWords[weekday];
        }
        return {};
    }
    case KVR_DATEKIND::EVERYYEAR:
        return Format("%02d/%02d", local.day, local.month);
    case KVR_DATEKIND::EVERYXDAYS:
        return ShortDate(local) + Format(":%3d", runTime.GetEveryXDays());
    default:
        return {};
    }
}

/// How the fields of a record line apply to a record of one kind.
void ApplyCommonField(CKVREvent& record, KVR_LINECAT category, const std::string& value)
{
    switch (category) {
    case KVR_LINECAT::ACTIVE:
        record.SetActive(ConvertActiveFromString(value));
        break;
    case KVR_LINECAT::CATEGORY:
        record.SetCategory(value);
        break;
    case KVR_LINECAT::NAME:
        record.SetName(value);
        break;
    case KVR_LINECAT::RUNTIME:
        record.SetRunTime(ConvertKVRTimeFromString(value));
        break;
    default:
        break;
    }
}

void ApplyField(CKVREventProgram& record, KVR_LINECAT category, const std::string& value)
{
    if (category == KVR_LINECAT::PROGRAMPATH)
        record.SetProgramPath(value);
    else if (category == KVR_LINECAT::PROGRAMARGUMENTS)
        record.SetProgramArguments(value);
    else
        ApplyCommonField(record, category, value);
}

void ApplyField(CKVREventReminder& record, KVR_LINECAT category, const std::string& value)
{
    if (category == KVR_LINECAT::DESCRIPTION)
        record.SetDescription(value);
    else
        ApplyCommonField(record, category, value);
}

void ApplyField(CKVREventWebUpdate& record, KVR_LINECAT category, const std::string& value)
{
    switch (category) {
    case KVR_LINECAT::URL:
        record.SetURL(value);
        break;
    case KVR_LINECAT::URLSECONDARY:
        record.SetURLSecondary(value);
        break;
    case KVR_LINECAT::ACTION:
        record.SetAction(ConvertActionFromString(value));
        break;
    case KVR_LINECAT::UPDATEMETHOD:
        record.SetUpdateMethod(ConvertUpdateMethodFromString(value));
        break;
    case KVR_LINECAT::EXPRESSION:
        record.SetExpression(value);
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
void LoadRecordsFromLines(const std::vector<std::string>& lines, KVR_LINECAT openTag, KVR_LINECAT closeTag,
                          std::vector<Record>& records)
{
    std::optional<Record> open;
    for (const std::string& line : lines) {
        const std::size_t equals = line.find('=');
        const KVR_LINECAT category = GetLineCategory(line.substr(0, equals));
        if (category == openTag) {
            if (!open)
                open.emplace();
        } else if (category == closeTag) {
            if (open) {
                records.push_back(std::move(*open));
                open.reset();
            }
        } else if (open) {
            ApplyField(*open, category,
                       equals == std::string::npos ? std::string() : line.substr(equals + 1));
        }
    }
}

void AppendCommonLines(const CKVREvent& event, std::vector<std::string>& lines)
{
    lines.push_back(event.IsActive() ? "active=true" : "active=false");
    lines.push_back("category=" + event.GetCategory());
    lines.push_back("name=" + event.GetName());
    lines.push_back("runtime=" + ConvertKVRTimeToString(event.RunTime()));
}

} // namespace

KVR_LINECAT GetLineCategory(const std::string& key)
{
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
        if (key == word)
            return category;
    }
    return KVR_LINECAT::UNKNOWN;
}

void SplitFields(const std::string& text, std::vector<std::string>& fields, char delimiter)
{
    fields.clear();
    if (text.empty())
        return;
    std::size_t start = 0;
    for (std::size_t position = 0; position + 1 < text.size(); ++position) {
        if (text[position] == delimiter) {
            fields.push_back(text.substr(start, position - start));
            start = position + 1;
        }
    }
    fields.push_back(text.substr(start));
}

bool ConvertActiveFromString(const std::string& word)
{
    return word == "true";
}

WEBUPDATE_ACTION ConvertActionFromString(const std::string& word)
{
    return static_cast<WEBUPDATE_ACTION>(IndexOfWord(actionWords, word).value_or(0));
}

std::string ConvertActionToString(WEBUPDATE_ACTION action)
{
    return WordOfValue(actionWords, static_cast<std::int32_t>(action));
}

WEBUPDATE_UPDATEMETHOD ConvertUpdateMethodFromString(const std::string& word)
{
    return static_cast<WEBUPDATE_UPDATEMETHOD>(IndexOfWord(updateMethodWords, word).value_or(0));
}

std::string ConvertUpdateMethodToString(WEBUPDATE_UPDATEMETHOD updateMethod)
{
    return WordOfValue(updateMethodWords, static_cast<std::int32_t>(updateMethod));
}

WEBUPDATE_FILTERMETHOD ConvertFilterFromString(const std::string& word)
{
    return static_cast<WEBUPDATE_FILTERMETHOD>(IndexOfWord(filterWords, word).value_or(1));
}

std::string ConvertFilterToString(WEBUPDATE_FILTERMETHOD filter)
{
    return WordOfValue(filterWords, static_cast<std::int32_t>(filter));
}

std::string ConvertKVRTimeToString(const CKVRTime& runTime)
{
    const LocalDateTime& local = runTime.GetLocalTime();
    return WordOfValue(dateWords, static_cast<std::int32_t>(runTime.GetDateKind())) + ',' +
           WordOfValue(timeWords, static_cast<std::int32_t>(runTime.GetTimeKind())) + ',' +
           DateField(runTime) + ',' + Format("%02d:%02d", local.hour, local.minute);
}

CKVRTime ConvertKVRTimeFromString(const std::string& text)
{
    std::vector<std::string> fields;
    SplitFields(text, fields, ',');
    fields.resize(std::max<std::size_t>(fields.size(), 4));
    const std::string& dateField = fields[2];
    const std::string& timeField = fields[3];

    CKVRTime runTime;
    const auto dateKind = static_cast<KVR_DATEKIND>(
        IndexOfWord(dateWords, fields[0]).value_or(static_cast<std::int32_t>(KVR_DATEKIND::EVERYDAY)));
    const auto timeKind = static_cast<KVR_TIMEKIND>(
        IndexOfWord(timeWords, fields[1]).value_or(static_cast<std::int32_t>(KVR_TIMEKIND::EVERY1MINUTE)));
    runTime.SetDateKind(dateKind);
    runTime.SetTimeKind(timeKind);

    int year = 2000;
    int month = 1;
    int day = 1;
    std::int32_t weekdays = 0;
    switch (dateKind) {
    case KVR_DATEKIND::ON:
        day = NumberAt(dateField, 0, 1);
        month = NumberAt(dateField, 3, 4);
        year = 2000 + NumberAt(dateField, 6, 7);
        break;
    case KVR_DATEKIND::EVERYWEEK:
        for (std::size_t weekday = 0; weekday < weekdayWords.size(); ++weekday) {
            if (dateField.find(weekdayWords[weekday]) != std::string::npos)
                weekdays |= 1 << weekday;
        }
        break;
    case KVR_DATEKIND::EVERYMONTHON:
        day = NumberAt(dateField, 0, 1);
        break;
    case KVR_DATEKIND::EVERYMONTHFIRSTXDAY:
    case KVR_DATEKIND::EVERYMONTHLASTXDAY:
        if (const auto weekday = IndexOfWord(weekdayWords, dateField))
            weekdays = 1 << *weekday;
        break;
    case KVR_DATEKIND::EVERYYEAR:
        day = NumberAt(dateField, 0, 1);
        month = NumberAt(dateField, 3, 4);
        break;
    case KVR_DATEKIND::EVERYXDAYS:
        day = NumberAt(dateField, 0, 1);
        month = NumberAt(dateField, 3, 4);
        year = 2000 + NumberAt(dateField, 6, 7);
        runTime.SetEveryXDays(NumberAt(dateField, 9, 11));
        break;
    default:
        break;
    }
    runTime.SetWeekdays(weekdays);

    int hour = 0;
    int minute = 0;
    if (timeKind == KVR_TIMEKIND::FIXED && !timeField.empty()) {
        hour = NumberAt(timeField, 0, 1);
        minute = NumberAt(timeField, 3, 4);
    }
    runTime.SetTime(MakeLocalTime(year, month, day, hour, minute, 0));
    return runTime;
}

void FillRecordArrayFromBytes(const std::string& bytes, std::vector<std::string>& lines)
{
    lines.clear();
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
        end = end == std::string::npos ? bytes.size() : end;
        // A CR before the line end belongs to it, also on a last line cut off before its LF.
        if (end > start && bytes[end - 1] == '\r')
            --end;
        if (end > start)
            lines.emplace_back(bytes, start, end - start);
        start = next;
    }
}

void LoadProgramsFromLines(const std::vector<std::string>& lines, std::vector<CKVREventProgram>& records)
{
    LoadRecordsFromLines(lines, KVR_LINECAT::PROGRAM_OPEN, KVR_LINECAT::PROGRAM_CLOSE, records);
}

void LoadRemindersFromLines(const std::vector<std::string>& lines, std::vector<CKVREventReminder>& records)
{
    LoadRecordsFromLines(lines, KVR_LINECAT::REMINDER_OPEN, KVR_LINECAT::REMINDER_CLOSE, records);
}

void LoadWebUpdatesFromLines(const std::vector<std::string>& lines, std::vector<CKVREventWebUpdate>& records)
{
    LoadRecordsFromLines(lines, KVR_LINECAT::WEBUPDATE_OPEN, KVR_LINECAT::WEBUPDATE_CLOSE, records);
}

void AppendRecordLines(const CKVREventProgram& program, std::vector<std::string>& lines)
{
    lines.emplace_back("<program>");
    AppendCommonLines(program, lines);
    lines.push_back("programpath=" + program.GetProgramPath());
    lines.push_back("programarguments=" + program.GetProgramArguments());
    lines.emplace_back("</program>");
    lines.emplace_back();
}

void AppendRecordLines(const CKVREventReminder& reminder, std::vector<std::string>& lines)
{
    lines.emplace_back("<reminder>");
    AppendCommonLines(reminder, lines);
    lines.push_back("description=" + reminder.GetDescription());
    lines.emplace_back("</reminder>");
    lines.emplace_back();
}

void AppendRecordLines(const CKVREventWebUpdate& webUpdate, std::vector<std::string>& lines)
{
    lines.emplace_back("<webupdate>");
    AppendCommonLines(webUpdate, lines);
    lines.push_back("url=" + webUpdate.GetURL());
    if (!webUpdate.GetURLSecondary().empty())
        lines.push_back("urlsecondary=" + webUpdate.GetURLSecondary());
    lines.push_back("action=" + ConvertActionToString(webUpdate.GetAction()));
    switch (webUpdate.GetAction()) {
    case WEBUPDATE_ACTION::WEBSITEUPDATE:
        lines.push_back("updatemethod=" + ConvertUpdateMethodToString(webUpdate.GetUpdateMethod()));
        lines.push_back("filter=" + ConvertFilterToString(webUpdate.GetFilter()));
        break;
    case WEBUPDATE_ACTION::KEYWORDS:
        lines.push_back("expression=" + webUpdate.GetExpression());
        lines.push_back("filter=" + ConvertFilterToString(webUpdate.GetFilter()));
        break;
    default:
        break;
    }
    lines.emplace_back("</webupdate>");
    lines.emplace_back();
}

} // namespace kvr

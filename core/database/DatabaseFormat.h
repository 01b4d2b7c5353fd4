#pragma once

#include "events/KVREventProgram.h"
#include "events/KVREventReminder.h"
#include "events/KVREventWebUpdate.h"
#include "events/KVRTime.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// The category of a database file line, decided by its key (the whole line for tags).
enum class KVR_LINECAT : std::int32_t
{
    PROGRAM_OPEN = 0,      ///< "<program>"
    REMINDER_OPEN = 1,     ///< "<event>" or "<reminder>"
    WEBUPDATE_OPEN = 2,    ///< "<webupdate>"
    PROGRAM_CLOSE = 3,     ///< "</program>"
    REMINDER_CLOSE = 4,    ///< "</event>" or "</reminder>"
    WEBUPDATE_CLOSE = 5,   ///< "</webupdate>"
    ACTIVE = 6,            ///< "active"
    CATEGORY = 7,          ///< "category"
    NAME = 8,              ///< "name"
    DESCRIPTION = 9,       ///< "description" (reminders)
    RUNTIME = 10,          ///< "runtime"
    PROGRAMPATH = 11,      ///< "programpath" (programs)
    PROGRAMARGUMENTS = 12, ///< "programarguments" (programs)
    URL = 13,              ///< "url" (web updates)
    URLSECONDARY = 14,     ///< "urlsecondary" (web updates)
    ACTION = 15,           ///< "action" (web updates)
    UPDATEMETHOD = 16,     ///< "updatemethod" (web updates)
    EXPRESSION = 17,       ///< "expression" (web updates)
    FILTER = 18,           ///< "filter" (web updates)
    UNKNOWN = 19,          ///< any other key: ignored
};

/// The text format of the event database files: records of "key=value" lines between an opening
/// and a closing tag, one file per kind of event. Bytes of values are kept as they are.
namespace kvr {

/// The category of a line's key; keys are compared exactly, with case.
KVR_LINECAT GetLineCategory(std::string_view key);

/// Cuts text at every delimiter into fields, in order, keeping empty fields between adjacent
/// delimiters. The text's last character always ends the last field and belongs to it, so a text
/// ending in a delimiter gives a last field ending with it; an empty text gives no field.
void SplitFields(std::string_view text, std::vector<std::string_view>& fields, char delimiter);

/// Exactly "true" is true; anything else is false.
bool ConvertActiveFromString(std::string_view word);
/// The action's word; anything unknown reads as WEBSITEUPDATE and an unknown value writes empty.
WEBUPDATE_ACTION ConvertActionFromString(std::string_view word);
std::string ConvertActionToString(WEBUPDATE_ACTION action);
/// The update method's word; anything unknown reads as CONTENT and an unknown value writes empty.
WEBUPDATE_UPDATEMETHOD ConvertUpdateMethodFromString(std::string_view word);
std::string ConvertUpdateMethodToString(WEBUPDATE_UPDATEMETHOD updateMethod);
/// The filter's word; anything unknown reads as HYPERLINKSCOMMENTS and an unknown value writes empty.
WEBUPDATE_FILTERMETHOD ConvertFilterFromString(std::string_view word);
std::string ConvertFilterToString(WEBUPDATE_FILTERMETHOD filter);

/// The run-time text of a "runtime=" line: date word, time word, date field and time field,
/// separated by commas ("EVERYWEEK,FIXED,MONWEDFRI,07:15").
std::string ConvertKVRTimeToString(const CKVRTime& runTime);
/// Reads a run-time text; never fails: missing or unreadable parts take their defaults.
CKVRTime ConvertKVRTimeFromString(std::string_view text);

/// Splits file bytes into lines, dropping a UTF-8 byte-order mark at the start, the line ends (CR LF
/// or LF) and the empty lines. The lines are views into bytes.
void FillRecordArrayFromBytes(std::string_view bytes, std::vector<std::string_view>& lines);

/// The record parsers: hand every complete record of the kind found in lines to add, in order.
/// Stray lines, unknown keys, other kinds' tags, a second opening tag and an unclosed record are
/// ignored.
void LoadProgramsFromLines(const std::vector<std::string_view>& lines,
                           const std::function<void(CKVREventProgram&&)>& add);
void LoadRemindersFromLines(const std::vector<std::string_view>& lines,
                            const std::function<void(CKVREventReminder&&)>& add);
void LoadWebUpdatesFromLines(const std::vector<std::string_view>& lines,
                             const std::function<void(CKVREventWebUpdate&&)>& add);

/// The record writers: append the record's lines and the empty line after it, each line ended by
/// CR LF.
void AppendRecordText(const CKVREventProgram& program, std::string& text);
void AppendRecordText(const CKVREventReminder& reminder, std::string& text);
void AppendRecordText(const CKVREventWebUpdate& webUpdate, std::string& text);

} // namespace kvr

// Run-time texts, the value of a database file's "runtime=" line: whatever the bytes, reading
// never fails, the text written back is one line of four fields, and reading that text gives the
// same schedule and the same descriptions. The days and minutes it is asked about use only what
// was read.

#include "FuzzSupport.h"
#include "RunTimeMeaning.h"
#include "database/DatabaseFormat.h"
#include "platform/LocalTime.h"

#include <algorithm>
#include <array>

namespace {

using kvr::fuzz::Check;

constexpr std::array<const char*, 4> dateFormats = {"YYYY/MM/DD", "DD/MM/YY", "MM/DD/YY", "other"};
constexpr std::array<const char*, 4> timeFormats = {"HH:MM", "HH:MM XM", "hh:MM XM", "other"};

// Days with something to get wrong: the ends of the supported years, leap days, the daylight-saving
// changes in Paris (26 March and 29 October 2000), month ends.
struct Day
{
    int year;
    int month;
    int day;
};
constexpr std::array<Day, 9> probeDays = {{{2000, 1, 1},
                                           {2000, 2, 29},
                                           {2000, 3, 26},
                                           {2000, 10, 29},
                                           {2001, 2, 28},
                                           {2004, 12, 31},
                                           {2017, 6, 30},
                                           {2035, 12, 31},
                                           {2099, 12, 31}}};

bool SameAnswers(const CKVRTime& a, const CKVRTime& b)
{
    for (const Day& day : probeDays) {
        if (a.IsOnDate(day.year, day.month, day.day) != b.IsOnDate(day.year, day.month, day.day))
            return false;
        for (const int hour : {0, 2, 23}) {
            for (const int minute : {0, 30, 59}) {
                if (a.IsDue(day.year, day.month, day.day, hour, minute) !=
                    b.IsDue(day.year, day.month, day.day, hour, minute))
                    return false;
            }
        }
    }
    return true;
}

bool SameDescriptions(const CKVRTime& a, const CKVRTime& b)
{
    for (const char* dateFormat : dateFormats) {
        for (const char* timeFormat : timeFormats) {
            for (const bool longForm : {true, false}) {
                if (a.GetFullDescription(dateFormat, timeFormat, longForm) !=
                    b.GetFullDescription(dateFormat, timeFormat, longForm))
                    return false;
            }
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvr::SetTimeZone("Europe/Paris");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CKVRTime read = kvr::ConvertKVRTimeFromString(kvr::fuzz::AsText(data, size));
    const std::string written = kvr::ConvertKVRTimeToString(read);
    Check(std::count(written.begin(), written.end(), ',') == 3, "the text has four fields");
    Check(written.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos, "the text is one line");

    const CKVRTime readAgain = kvr::ConvertKVRTimeFromString(written);
    Check(IsSameSchedule(read, readAgain), "what is read back is the schedule that was written");
    Check(kvr::ConvertKVRTimeToString(readAgain) == written, "a written text is written back unchanged");
    Check(SameAnswers(read, readAgain), "both give the same days and minutes");
    Check(SameDescriptions(read, readAgain), "both have the same descriptions");
    return 0;
}

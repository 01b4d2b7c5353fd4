// Event database files as they come from disk, loaded as each of the three kinds: whatever the
// bytes, a load succeeds, keeps no two events of one name, and what is loaded, written and loaded
// again is the same events in the same order, written the second time exactly as the first.

#include "FuzzSupport.h"
#include "RunTimeMeaning.h"
#include "database/DatabaseFormat.h"
#include "database/KVRDatabase.h"
#include "platform/LocalTime.h"
#include "platform/TextNoCase.h"
#include "settings/DirectoryCatalog.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kvr::fuzz::Check;

// The fields a file carries, the run time by its schedule (see IsSameSchedule).
bool IsSameCommon(const CKVREvent& a, const CKVREvent& b)
{
    return a.IsActive() == b.IsActive() && a.Name() == b.Name() && a.GetCategory() == b.GetCategory() &&
           IsSameSchedule(a.RunTime(), b.RunTime());
}

bool IsSameEvent(const CKVREventProgram& a, const CKVREventProgram& b)
{
    return IsSameCommon(a, b) && a.GetProgramPath() == b.GetProgramPath() &&
           a.GetProgramArguments() == b.GetProgramArguments();
}

bool IsSameEvent(const CKVREventReminder& a, const CKVREventReminder& b)
{
    return IsSameCommon(a, b) && a.GetDescription() == b.GetDescription();
}

bool IsSameEvent(const CKVREventWebUpdate& a, const CKVREventWebUpdate& b)
{
    // Only the fields the action uses are written; the others read back as their defaults.
    const WEBUPDATE_ACTION action = a.GetAction();
    return IsSameCommon(a, b) && a.GetURL() == b.GetURL() && a.GetURLSecondary() == b.GetURLSecondary() &&
           action == b.GetAction() &&
           (action != WEBUPDATE_ACTION::WEBSITEUPDATE || a.GetUpdateMethod() == b.GetUpdateMethod()) &&
           (action != WEBUPDATE_ACTION::KEYWORDS || a.GetExpression() == b.GetExpression()) &&
           (action == WEBUPDATE_ACTION::AUTOMATIC || a.GetFilter() == b.GetFilter());
}

/// One kind of event and its members in the database.
template <typename Event>
struct Kind
{
    std::string (*directory)();
    bool (CKVRDatabase::*load)(const std::string&);
    int (CKVRDatabase::*count)() const;
    Event* (CKVRDatabase::*get)(int);
};

void WriteFile(const std::string& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// The events the database loads from a file of the kind holding bytes.
template <typename Event>
std::vector<Event> Load(const Kind<Event>& kind, std::string_view bytes)
{
    WriteFile(kind.directory() + "/fuzz", bytes);
    CKVRDatabase database;
    Check((database.*kind.load)("fuzz"), "a readable file always loads");
    std::vector<Event> events;
    for (int index = 0; index < (database.*kind.count)(); ++index) {
        const Event& event = *(database.*kind.get)(index);
        for (const Event& earlier : events)
            Check(!kvr::EqualsNoCase(earlier.Name(), event.Name()), "no two events of one name");
        events.push_back(event);
    }
    return events;
}

template <typename Event>
std::string Write(const std::vector<Event>& events)
{
    std::string text;
    for (const Event& event : events)
        kvr::AppendRecordText(event, text);
    return text;
}

template <typename Event>
void CheckRoundTrip(const Kind<Event>& kind, std::string_view bytes)
{
    const std::vector<Event> loaded = Load(kind, bytes);
    const std::string written = Write(loaded);
    const std::vector<Event> loadedAgain = Load(kind, written);
    Check(loadedAgain.size() == loaded.size(), "every event written is loaded again");
    for (std::size_t index = 0; index < loaded.size(); ++index)
        Check(IsSameEvent(loaded[index], loadedAgain[index]), "an event is loaded again as it was written");
    Check(Write(loadedAgain) == written, "a written file is written again unchanged");
}

std::filesystem::path dataRoot;

void RemoveDataRoot()
{
    std::error_code error;
    std::filesystem::remove_all(dataRoot, error);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvr::SetTimeZone("Europe/Paris");
    std::string root = (std::filesystem::temp_directory_path() / "kelvora-fuzz-XXXXXX").string();
    if (mkdtemp(root.data()) == nullptr || !KVRDC_SetDirRootFromCommandLine(root + "/Kelvora", "Kelvora"))
        kvr::fuzz::Fail("a data root for the files");
    dataRoot = root;
    std::atexit(RemoveDataRoot);
    for (const std::string& directory :
         {KVRDC_GetDirStartholm(), KVRDC_GetDirNudgeway(), KVRDC_GetDirWatchcombe(), KVRDC_GetDirDunmere()})
        std::filesystem::create_directory(directory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = kvr::fuzz::AsText(data, size);
    CheckRoundTrip(Kind<CKVREventProgram>{KVRDC_GetDirStartholm, &CKVRDatabase::LoadProgramFromFile,
                                          &CKVRDatabase::GetProgramCount, &CKVRDatabase::GetProgram},
                   bytes);
    CheckRoundTrip(Kind<CKVREventReminder>{KVRDC_GetDirNudgeway, &CKVRDatabase::LoadReminderFromFile,
                                           &CKVRDatabase::GetReminderCount, &CKVRDatabase::GetReminder},
                   bytes);
    CheckRoundTrip(Kind<CKVREventWebUpdate>{KVRDC_GetDirWatchcombe, &CKVRDatabase::LoadWebUpdateFromFile,
                                            &CKVRDatabase::GetWebUpdateCount, &CKVRDatabase::GetWebUpdate},
                   bytes);
    return 0;
}

#pragma once

// What the benchmarks over the event database share: a data root of their own and events that
// look like a user's.

#include "database/DatabaseFormat.h"
#include "events/KVREvent.h"
#include "platform/LocalTime.h"
#include "settings/DirectoryCatalog.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

namespace kvr::bench {

/// A data root (with the event kinds' folders) and a home in a fresh temporary directory, so that
/// no file or setting of the real user is read or written; removed at the end of the program.
class BenchmarkDataRoot
{
public:
    BenchmarkDataRoot()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvora-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        m_path = pattern;
        setenv("HOME", m_path.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_path / "config").c_str(), 1);
        if (!KVRDC_SetDirRootFromCommandLine((m_path / "Kelvora").string(), "Kelvora"))
            std::abort();
        for (const std::string& directory : {KVRDC_GetDirStartholm(), KVRDC_GetDirNudgeway(),
                                             KVRDC_GetDirWatchcombe(), KVRDC_GetDirDunmere()})
            std::filesystem::create_directory(directory);
        kvr::SetTimeZone("Europe/Paris");
    }
    ~BenchmarkDataRoot() { std::filesystem::remove_all(m_path); }
    BenchmarkDataRoot(const BenchmarkDataRoot&) = delete;
    BenchmarkDataRoot& operator=(const BenchmarkDataRoot&) = delete;

private:
    std::filesystem::path m_path;
};

/// Gives the event its name and, varied by index, a category, the active flag and one of five
/// kinds of run time (daily, weekly on three days, hourly from a date, every few days, yearly on
/// 29 February). Needs the time zone BenchmarkDataRoot sets.
inline void FillEvent(CKVREvent& event, std::string name, int index)
{
    static const char* const runTimeTexts[] = {
        "EVERYDAY,FIXED,,08:30", "EVERYWEEK,FIXED,MONWEDFRI,07:15", "ON,EVERYHOUR,24/12/05,00:00",
        "EVERYXDAYS,FIXED,01/03/05:  7,09:00", "EVERYYEAR,FIXED,29/02,10:00"};
    event.SetName(std::move(name));
    event.SetCategory(index % 2 == 0 ? "Work" : "Home");
    event.SetActive(index % 5 != 0);
    event.SetRunTime(kvr::ConvertKVRTimeFromString(runTimeTexts[index % 5]));
}

} // namespace kvr::bench

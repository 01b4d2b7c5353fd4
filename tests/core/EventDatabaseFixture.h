#pragma once

#include "database/GlobalData.h"
#include "settings/DirectoryCatalog.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kvr::test {

/// A data root with the global database loaded from empty default files, emptied and unlocked
/// again afterwards.
class EventDatabaseFixture : public testing::Test
{
protected:
    EventDatabaseFixture()
    {
        database().Clear();
        database().LoadProgramFromFile("default.kvrprogram");
        database().LoadReminderFromFile("default.kvrreminder");
        database().LoadWebUpdateFromFile("default.kvrwebupdate");
    }
    ~EventDatabaseFixture() override
    {
        for (const std::string& name : m_locked) {
            database().UnlockProgram(name);
            database().UnlockReminder(name);
            database().UnlockWebUpdate(name);
        }
        database().Clear();
    }

    static CKVRDatabase& database() { return GetGlobalData()->database; }

    /// Locks name in every kind until the end of the test.
    void LockEverywhere(const std::string& name)
    {
        database().LockProgram(name);
        database().LockReminder(name);
        database().LockWebUpdate(name);
        m_locked.push_back(name);
    }

    /// Makes saving fail: the kind directories disappear, so no file can be written there.
    void BreakSaving() const
    {
        for (const std::string& directory :
             {KVRDC_GetDirStartholm(), KVRDC_GetDirNudgeway(), KVRDC_GetDirWatchcombe()})
            std::filesystem::remove_all(directory);
    }

    const ScopedDataRoot& root() const { return m_root; }

private:
    ScopedDataRoot m_root;
    std::vector<std::string> m_locked;
};

} // namespace kvr::test

/*
 * Three threads share one CKVRDatabase: a scanner that walks the web updates under the read lock,
 * a worker that takes and queries name locks, and the main thread, which adds, edits, deletes,
 * saves, reloads and clears events for 200 rounds. The two helper threads loop until the atomic
 * stop flag is set, so the main loop decides how long the run lasts. At the end, at least one
 * event must have been scanned and no name lock may be left.
 */
#include "database/DatabaseFormat.h"
#include "database/KVRDatabase.h"
#include "support/TestSupport.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// A scheduler-like thread scans the events under the read lock while the user-interface thread
// adds, edits, deletes, reloads and clears them; a worker-like thread takes name locks meanwhile.
// Run under the tsan preset this shows that the locking protocol leaves no data race.
TEST(DatabaseConcurrencyTest, ReadersUnderTheReadLockSeeConsistentEventsWhileTheOwnerChangesThem)
{
    const kvr::test::ScopedTimeZone zone("Europe/Paris");
    const kvr::test::ScopedDataRoot root;
    CKVRDatabase database;
    ASSERT_TRUE(database.LoadWebUpdateFromFile("default.kvrwebupdate"));

    std::atomic<bool> stop{false};
    std::atomic<long> scanned{0};
    std::thread scheduler([&] {
        while (!stop.load()) {
            // The lock lives for one whole pass, so the count and every pointer GetWebUpdate
            // returns come from the same state of the list.
            const auto lock = database.LockForReading();
            for (int index = 0; index < database.GetWebUpdateCount(); ++index) {
                const CKVREventWebUpdate* webUpdate = database.GetWebUpdate(index);
                if (webUpdate->RunTime().IsDue(2005, 3, 27, 9, 0) && webUpdate->GetName().empty())
                    ADD_FAILURE() << "an event without a name";
                ++scanned;
            }
        }
    });
    std::thread worker([&] {
        while (!stop.load()) {
            // Locks under one letter case and unlocks under another, so this relies on name locks
            // ignoring case; the zero lock count checked at the end shows each lock was released.
            if (database.LockWebUpdate("Site 1"))
                database.UnlockWebUpdate("SITE 1");
            database.IsWebUpdateLocked("Site 2");
        }
    });

    for (int round = 0; round < 200; ++round) {
        CKVREventWebUpdate webUpdate;
        webUpdate.SetName("Site " + std::to_string(round));
        webUpdate.SetRunTime(kvr::ConvertKVRTimeFromString("EVERYXDAYS,FIXED,20/03/05:  7,09:00"));
        EXPECT_TRUE(database.AddWebUpdate(&webUpdate));
        // The lookup ignores case and trails the adds: round 7 looks up "site 3". The event may
        // already be deleted, hence the null check. The fields change under the write lock, so the
        // scanner never reads one mid-change.
        if (CKVREventWebUpdate* stored = database.GetWebUpdateFromName("site " + std::to_string(round / 2))) {
            const auto lock = database.LockForWriting();
            stored->SetURL("http://127.0.0.1/" + std::to_string(round));
            stored->SetRunTime(kvr::ConvertKVRTimeFromString("EVERYDAY,EVERYHOUR,,00:00"));
        }
        // Deleting the first event every third round makes the list shrink as well as grow while
        // the scanner walks it.
        if (round % 3 == 0)
            database.DeleteWebUpdate(database.GetWebUpdate(0));
        // Rounds 49, 99, 149 and 199 save and then reload, replacing every stored event.
        if (round % 50 == 49) {
            EXPECT_TRUE(database.UpdateToFileWebUpdate());
            EXPECT_TRUE(database.LoadWebUpdateFromFile("default.kvrwebupdate"));
        }
        if (round == 120) {
            // Clear also drops the current file name, so the file must be loaded again before the
            // later saves can succeed.
            database.Clear();
            EXPECT_TRUE(database.LoadWebUpdateFromFile("default.kvrwebupdate"));
        }
    }
    stop.store(true);
    scheduler.join();
    worker.join();
    EXPECT_GT(scanned.load(), 0);
    EXPECT_EQ(database.GetWebUpdateLockedCount(), 0);
}

} // namespace

// Every file the program writes is replaced as a whole or written as a new file, never cut and
// rewritten in place: a child process that saves a file in a loop is killed (SIGKILL) at random
// moments, and after each kill the file holds one of its two versions in full.

#include "FileSavers.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <random>
#include <thread>

namespace {

// A few dozen kills in all: each starts a child, which takes most of the test's time.
constexpr int killsPerKind = 4;
constexpr int childTimeoutMilliseconds = 60000;

TEST(CrashSafeSaveTest, AKilledSaveLeavesTheOldOrTheNewFileWhole)
{
    int argc = 1;
    char name[] = "CrashSafeSaveTest";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (const std::string& kind : kvr::test::FileSaverKinds()) {
        SCOPED_TRACE(kind);
        const kvr::test::TemporaryDirectory directory;
        std::string versions[2];
        std::filesystem::path file;
        bool mayBeAbsent = false;
        std::chrono::microseconds longestSave{0};
        {
            const auto saver = kvr::test::MakeFileSaver(kind, directory.path());
            for (int version = 0; version < 2; ++version) {
                const auto start = std::chrono::steady_clock::now();
                ASSERT_TRUE(saver->Save(version));
                longestSave = std::max(longestSave, std::chrono::duration_cast<std::chrono::microseconds>(
                                                        std::chrono::steady_clock::now() - start));
                versions[version] = kvr::test::ReadFile(saver->File());
            }
            file = saver->File();
            mayBeAbsent = saver->MayBeAbsent();
        }
        ASSERT_NE(versions[0], versions[1]);

        // The kill comes at a moment chosen at random within the next few saves of the loop.
        std::uniform_int_distribution<long> delay(0, std::max(3 * longestSave.count(), 1000L));
        for (int kill = 0; kill < killsPerKind; ++kill) {
            QProcess child;
            child.start(QStringLiteral(KVR_SAVE_LOOP_FILE),
                        {QString::fromStdString(kind), QString::fromStdString(directory.path().string())});
            ASSERT_TRUE(child.waitForReadyRead(childTimeoutMilliseconds))
                << child.readAllStandardError().toStdString();
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            child.kill();
            ASSERT_TRUE(child.waitForFinished(childTimeoutMilliseconds));
            ASSERT_EQ(child.exitStatus(), QProcess::CrashExit)
                << "the save loop ended on its own: " << child.readAllStandardError().toStdString();

            if (mayBeAbsent && !std::filesystem::exists(file))
                continue;
            const std::string content = kvr::test::ReadFile(file);
            EXPECT_TRUE(content == versions[0] || content == versions[1])
                << "after kill " << kill << " the file holds " << content.size() << " bytes, neither the "
                << versions[0].size() << " nor the " << versions[1].size() << " of a version";
        }
    }
}

} // namespace

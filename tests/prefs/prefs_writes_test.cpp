// SPDX-License-Identifier: MIT
// Writing: overlapping sets complete only once their change is on disk, the file ends with
// the last state, failed writes keep memory, queued writes are not lost when the event loop
// ends, the store outlives a write in flight, and the shutdown waits for the worker pool.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include "json/json_fields.h"
#include "open_store.h"
#include "platform/prefs_store.h"
#include "platform/shutdown.h"
#include "run_task.h"
#include "temp_dir.h"

namespace tk::platform {
namespace {

using testing::openStore;
using tk::test::readFile;
using tk::test::runTask;

class PrefsWritesTest : public ::testing::Test {
protected:
    tk::test::TempDir dir;
    std::filesystem::path file = dir.path() / "prefs.json";

    // The number stored under "count" in the file on disk, read without the store.
    int countOnDisk() const {
        return std::stoi(Json::parse(readFile(file)).at("tkprefs.count").get<std::string>());
    }
};

TEST_F(PrefsWritesTest, OverlappingSetsEachCompleteAfterTheirChangeIsOnDisk) {
    auto store = openStore(file);
    constexpr int kSets = 200;
    struct Pending {
        QCoro::Task<bool> task;
        int countInMemory;  // "count" when the operation was made
    };
    std::vector<Pending> pending;
    for (int i = 0; i < kSets; ++i) {
        pending.push_back({store->setString("count", std::to_string(i)), i});
        if (i % 50 == 0) pending.push_back({store->remove("other"), i});
    }
    EXPECT_EQ(store->getString("count"), std::to_string(kSets - 1));  // memory changed at once

    int lastOnDisk = -1;
    for (auto& [task, countInMemory] : pending) {
        EXPECT_TRUE(runTask(std::move(task)));
        // Its own change is on disk, and the file never goes back to an older state.
        const int onDisk = countOnDisk();
        EXPECT_GE(onDisk, countInMemory);
        EXPECT_GE(onDisk, lastOnDisk);
        lastOnDisk = onDisk;
    }
    EXPECT_EQ(countOnDisk(), kSets - 1);
    EXPECT_EQ(openStore(file)->getString("count"), std::to_string(kSets - 1));
}

TEST_F(PrefsWritesTest, FailedWriteKeepsMemoryAndTheNextWriteCatchesUp) {
    const auto missingFolder = dir.path() / "not yet";
    file = missingFolder / "prefs.json";
    auto store = openStore(file);

    EXPECT_FALSE(runTask(store->setString("a", "1")));
    EXPECT_EQ(store->getString("a"), "1");
    EXPECT_FALSE(std::filesystem::exists(file));

    std::filesystem::create_directory(missingFolder);
    EXPECT_TRUE(runTask(store->setString("b", "2")));
    EXPECT_EQ(readFile(file), R"({"tkprefs.a":"1","tkprefs.b":"2"})");
    // Only the file itself is left in the folder: no temporary files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(missingFolder),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(PrefsWritesTest, QueuedChangesAreWrittenWhenTheEventLoopQuits) {
    auto store = openStore(file);
    auto first = store->setString("a", "1");
    auto second = store->setString("a", "2");  // queued behind the write of the first
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    EXPECT_EQ(readFile(file), R"({"tkprefs.a":"2"})");
}

TEST_F(PrefsWritesTest, StoreStaysAliveUntilItsWriteHasFinished) {
    auto store = openStore(file);
    std::weak_ptr<PrefsStore> watch = store;
    auto set = store->setString("a", "1");
    store.reset();
    if (!set.isReady()) {  // unless the write was very quick
        EXPECT_FALSE(watch.expired());
    }

    EXPECT_TRUE(runTask(std::move(set)));
    EXPECT_EQ(readFile(file), R"({"tkprefs.a":"1"})");
    EXPECT_TRUE(watch.expired());  // nothing holds on to it afterwards
}

// The shutdown hook waits for the worker pool's tasks, such as a catalogue load's TLS set-up:
// still running at the program's exit, it would meet the TLS library freeing its state.
TEST(Shutdown, FinishingPendingWorkWaitsForTheWorkerPool) {
    std::atomic<bool> done = false;
    QThreadPool::globalInstance()->start([&done] {
        QThread::msleep(300);
        done = true;
    });
    finishPendingWork(nullptr);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace tk::platform

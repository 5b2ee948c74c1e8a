// SPDX-License-Identifier: MIT
// A writer process killed at random moments never leaves a file that fails to open or holds
// a partial state, never loses a state whose write it had seen finish, and leaves no temporary
// file behind once the store opens again.
#include <signal.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include "json/json_fields.h"
#include "open_store.h"
#include "platform/prefs_store.h"
#include "run_task.h"
#include "temp_dir.h"
#include "writer_state.h"

namespace tk::platform {
namespace {

using testing::openStore;
using testing::writerCounter;
using tk::test::readFile;
using tk::test::runTask;

constexpr std::size_t kPayloadBytes = 512 * 1024;  // makes each write take a while
constexpr int kKills = 30;

// The last counter the writer reported as written, or -1.
std::int64_t lastReported(const QByteArray& output) {
    std::int64_t last = -1;
    for (const QByteArray& line : output.split('\n')) {
        if (!line.isEmpty()) last = line.toLongLong();
    }
    return last;
}

TEST(PrefsCrashTest, KilledWriterLeavesAWholeRecentState) {
    tk::test::TempDir dir;
    const std::string foreign = R"({"kept":{"by":"someone else"}})";
    const auto file = dir.write("prefs.json", R"({"foreign":)" + foreign + "}");

    const auto seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(0, 300);

    std::int64_t stored = -1;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        QProcess writer;
        writer.start(PREFS_WRITER_PATH,
                     {QString::fromStdString(file.string()), QString::number(kPayloadBytes)});
        ASSERT_TRUE(writer.waitForStarted());
        // Once the writer is busy in its loop, kill it at a random moment of the next rounds.
        while (!writer.canReadLine() && writer.waitForReadyRead(60'000)) {
        }
        ASSERT_TRUE(writer.canReadLine()) << writer.readAllStandardError().data();
        QThread::msleep(static_cast<unsigned long>(delayMs(random)));
        ASSERT_EQ(::kill(static_cast<pid_t>(writer.processId()), SIGKILL), 0);
        ASSERT_TRUE(writer.waitForFinished());
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << writer.readAllStandardError().data();

        const std::int64_t reported = lastReported(writer.readAllStandardOutput());

        std::shared_ptr<PrefsStore> store;
        ASSERT_NO_THROW(store = openStore(file));
        const auto state = store->getString(testing::kWriterKey);
        ASSERT_TRUE(state.has_value());
        const auto counter = writerCounter(*state, kPayloadBytes);
        ASSERT_TRUE(counter.has_value()) << "partial state";
        EXPECT_GE(*counter, reported);  // a finished write is never lost
        EXPECT_GE(*counter, stored);
        stored = *counter;
        EXPECT_EQ(Json::parse(readFile(file)).at("foreign"), Json::parse(foreign));
        // No temporary file of a killed write stays once the store has opened.
        std::vector<std::string> entries;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            entries.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(entries, std::vector<std::string>{"prefs.json"});
    }
    EXPECT_GE(stored, 3 * kKills - 1);  // every run finished at least one round
}

}  // namespace
}  // namespace tk::platform

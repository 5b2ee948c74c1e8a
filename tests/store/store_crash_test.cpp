// SPDX-License-Identifier: MIT
// A shop store killed at random moments while it writes cart changes and placed orders, with
// a thousand stored orders: the next start always opens the file, reads a state that the
// writer really produced, never an older one than the last step whose writes finished, and
// never an order together with the cart it emptied; no temporary file stays in the folder.
// TOVOKESTA_CRASH_KILLS sets the number of kills (30 by default; the long run uses 1000).
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include <QProcess>
#include <QThread>

#include "crash_steps.h"
#include "platform/prefs_store.h"
#include "prefs_file.h"

namespace tk::testing {
namespace {

using platform::PrefsStore;

int killCount() {
    const char* value = std::getenv("TOVOKESTA_CRASH_KILLS");
    const int kills = value ? std::atoi(value) : 0;
    return kills > 0 ? kills : 30;
}

// The last step the writer reported as written, or -1.
std::int64_t lastReported(const QByteArray& output) {
    std::int64_t last = -1;
    for (const QByteArray& line : output.split('\n')) {
        if (!line.isEmpty()) last = line.toLongLong();
    }
    return last;
}

// The names in `folder`, sorted.
std::vector<std::string> folderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(StoreCrashTest, KilledWriterLeavesAWrittenStateNoOlderThanItsLastFinishedStep) {
    test::TempDir dir;
    const auto file = dir.path() / "preferences.json";
    const Shop shop = crash::crashShop();
    const int kills = killCount();

    const auto seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(0, 250);

    const auto started = std::chrono::steady_clock::now();
    std::optional<std::string> card;
    std::int64_t step = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        QProcess writer;
        writer.start(SHOP_WRITER_PATH, {QString::fromStdString(file.string())});
        ASSERT_TRUE(writer.waitForStarted());
        // Once the writer has finished a step, kill it at a random moment of the next ones.
        while (!writer.canReadLine() && writer.waitForReadyRead(60'000)) {
        }
        ASSERT_TRUE(writer.canReadLine()) << writer.readAllStandardError().data();
        QThread::msleep(static_cast<unsigned long>(delayMs(random)));
        ASSERT_EQ(::kill(static_cast<pid_t>(writer.processId()), SIGKILL), 0);
        ASSERT_TRUE(writer.waitForFinished());
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << writer.readAllStandardError().data();
        const std::int64_t reported = lastReported(writer.readAllStandardOutput());

        ShopStore store([path = file] { return PrefsStore::open(path); });
        ASSERT_NO_THROW(runTask(store.load())) << "the file does not open";
        const auto state = crash::stateOf(store, shop);
        const auto found = crash::stepOf(state);
        ASSERT_TRUE(found) << "a state that was never written: " << crash::describe(state);
        EXPECT_GE(*found, reported);  // a finished step is never lost
        // At most the step under way. An order stored with the cart it emptied would read as
        // the ninth step after it.
        EXPECT_LE(*found, reported + 1) << crash::describe(state);
        EXPECT_EQ(store.orders().back().id, crash::oldestSeedId());
        EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"preferences.json"});
        if (!card) card = store.profile().card;
        EXPECT_EQ(store.profile().card, card);
        step = *found;
    }
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started);
    std::cout << kills << " kills, " << step << " steps (" << step / crash::kStepsPerOrder
              << " orders placed) in " << seconds.count() << " s\n";
    EXPECT_GE(step, kills);  // every run finished at least one step
}

}  // namespace
}  // namespace tk::testing

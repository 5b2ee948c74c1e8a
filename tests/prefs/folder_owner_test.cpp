// SPDX-License-Identifier: MIT
// One running copy per data folder: a later start hands over to the copy that holds the folder
// (which is asked to show its window) and owns nothing; the folder is free again once its owner
// lets go or dies; a holder that does not answer is reported as such, within a few seconds.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QLockFile>

#include "platform/folder_owner.h"
#include "temp_dir.h"

namespace tk::platform {
namespace {

using Outcome = FolderOwner::Outcome;

// A later start's claim, made on a thread of its own (it blocks while it waits for the
// owner's answer) while this thread's event loop lets the owner answer.
FolderOwner::Claim claimAlongside(const std::filesystem::path& folder) {
    auto later =
        std::async(std::launch::async, [folder] { return FolderOwner::claim(folder, {}); });
    while (later.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
        QCoreApplication::processEvents();
    }
    return later.get();
}

// A process that takes the folder's lock as a copy of the app does, then either ends at once
// without letting go (as a killed copy) or stays until it is killed, never answering. Returns
// once the child holds the lock.
pid_t lockInChild(const std::filesystem::path& folder, bool stay) {
    int locked[2];
    if (::pipe(locked) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(locked[0]);
        QLockFile lock(QString::fromStdString((folder / "instance.lock").string()));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0)) ::_exit(1);
        const char done = 'l';
        if (::write(locked[1], &done, 1) != 1) ::_exit(1);
        while (stay) ::pause();
        ::_exit(0);  // the lock file stays behind: nothing unlocks it
    }
    ::close(locked[1]);
    char done = 0;
    const bool holds = ::read(locked[0], &done, 1) == 1;
    ::close(locked[0]);
    return holds ? child : -1;
}

TEST(FolderOwnerTest, LaterStartHandsOverAndTheOwnerIsAskedToShowItsWindow) {
    test::TempDir dir;
    int showRequests = 0;
    auto first = FolderOwner::claim(dir.path(), [&] { ++showRequests; });
    ASSERT_EQ(first.outcome, Outcome::Owned);
    ASSERT_NE(first.owner, nullptr);

    for (int start = 1; start <= 2; ++start) {
        const auto later = claimAlongside(dir.path());
        EXPECT_EQ(later.outcome, Outcome::HandedOver);
        EXPECT_EQ(later.owner, nullptr);
        EXPECT_EQ(showRequests, start);
    }

    // Let go of, the folder is free for the next start.
    first.owner.reset();
    const auto next = FolderOwner::claim(dir.path(), {});
    EXPECT_EQ(next.outcome, Outcome::Owned);

    // Another folder has an owner of its own.
    test::TempDir other;
    EXPECT_NE(FolderOwner::serverName(other.path()), FolderOwner::serverName(dir.path()));
    EXPECT_EQ(FolderOwner::claim(other.path(), {}).outcome, Outcome::Owned);
}

TEST(FolderOwnerTest, LockOfACopyThatDiedIsTakenOver) {
    test::TempDir dir;
    const pid_t child = lockInChild(dir.path(), false);
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "instance.lock"));

    const auto claim = FolderOwner::claim(dir.path(), {});
    EXPECT_EQ(claim.outcome, Outcome::Owned);
}

// A copy that died leaves its process id in the lock, and a later process may get the same id
// (wine gives every new wineserver's processes the same ids again): the lock then names this
// very process, which no live copy can be.
TEST(FolderOwnerTest, LockNamingThisProcessIsTakenOver) {
    test::TempDir dir;
    const auto file = dir.path() / "instance.lock";
    QByteArray left;
    {
        // The lock exactly as this process writes it.
        QLockFile lock(QString::fromStdString(file.string()));
        ASSERT_TRUE(lock.tryLock(0));
        QFile written(QString::fromStdString(file.string()));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        left = written.readAll();
    }
    ASSERT_FALSE(std::filesystem::exists(file));
    QFile stale(QString::fromStdString(file.string()));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    ASSERT_EQ(stale.write(left), left.size());
    stale.close();

    const auto start = std::chrono::steady_clock::now();
    const auto claim = FolderOwner::claim(dir.path(), {});
    EXPECT_EQ(claim.outcome, Outcome::Owned);
    EXPECT_NE(claim.owner, nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4))
        << "the claim waited for an answer";
}

TEST(FolderOwnerTest, LiveHolderThatDoesNotAnswerIsReportedWithinSeconds) {
    test::TempDir dir;
    const pid_t child = lockInChild(dir.path(), true);
    ASSERT_GT(child, 0);

    const auto start = std::chrono::steady_clock::now();
    const auto claim = FolderOwner::claim(dir.path(), {});
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    EXPECT_EQ(claim.outcome, Outcome::Unanswered);
    EXPECT_EQ(claim.owner, nullptr);
    EXPECT_GE(elapsed, std::chrono::seconds(4));
    EXPECT_LE(elapsed, std::chrono::seconds(15));
}

}  // namespace
}  // namespace tk::platform

// SPDX-License-Identifier: MIT
// Preferences files that are odd but possible: tens of megabytes, duplicate members, deep
// nesting, a byte-order mark, temporary files left by killed writes, something other than a
// file in its place, a file of gigabytes. Each opens to a defined state or fails to open like
// any other unreadable file, at once; none crashes or hangs, and a store that opened writes
// them out again.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "json/json_fields.h"
#include "json/json_text.h"
#include "open_store.h"
#include "platform/prefs_store.h"
#include "run_task.h"
#include "temp_dir.h"

namespace tk::platform {
namespace {

using testing::openStore;
using tk::test::readFile;
using tk::test::runTask;

std::string nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

class PrefsOddFilesTest : public ::testing::Test {
protected:
    tk::test::TempDir dir;
    std::filesystem::path file = dir.path() / "prefs.json";
};

TEST_F(PrefsOddFilesTest, HugeFileIsReadAndWrittenWhole) {
    const std::string big(24 * 1024 * 1024, 'x');
    dir.write(file.filename(), R"({"foreign":")" + big + R"(","tkprefs.a":"1"})");
    auto store = openStore(file);
    EXPECT_EQ(store->getString("a"), "1");
    EXPECT_TRUE(runTask(store->setString("b", "2")));
    EXPECT_EQ(readFile(file), R"({"foreign":")" + big + R"(","tkprefs.a":"1","tkprefs.b":"2"})");
}

TEST_F(PrefsOddFilesTest, DuplicateMemberKeepsItsFirstPlaceAndItsLastValue) {
    dir.write(file.filename(), R"({"tkprefs.a":"1","tkprefs.b":"x","tkprefs.a":"2"})");
    auto store = openStore(file);
    EXPECT_EQ(store->getString("a"), "2");
    EXPECT_TRUE(runTask(store->setString("c", "3")));
    EXPECT_EQ(readFile(file), R"({"tkprefs.a":"2","tkprefs.b":"x","tkprefs.c":"3"})");
}

TEST_F(PrefsOddFilesTest, ByteOrderMarkIsSkippedAndNotWrittenBack) {
    dir.write(file.filename(), "\xEF\xBB\xBF" R"({"tkprefs.a":"1"})");
    auto store = openStore(file);
    EXPECT_EQ(store->getString("a"), "1");
    EXPECT_TRUE(runTask(store->setString("a", "2")));
    EXPECT_EQ(readFile(file), R"({"tkprefs.a":"2"})");
}

TEST_F(PrefsOddFilesTest, NestingIsKeptUpToTheLimitAndRefusedBeyondIt) {
    // Within the limit (the file's own object is one level), a foreign member is kept.
    const std::string deepest = nested(kMaxJsonDepth - 1);
    dir.write(file.filename(), R"({"foreign":)" + deepest + "}");
    auto store = openStore(file);
    EXPECT_TRUE(runTask(store->setString("a", "1")));
    EXPECT_EQ(readFile(file), R"({"foreign":)" + deepest + R"(,"tkprefs.a":"1"})");

    // Deeper would overflow the stack when the file is written again: the file is unreadable.
    for (const std::size_t depth : {kMaxJsonDepth, std::size_t{1'000'000}}) {
        SCOPED_TRACE(depth);
        const std::string text = R"({"foreign":)" + nested(depth) + "}";
        dir.write(file.filename(), text);
        EXPECT_THROW(openStore(file), PrefsStoreError);
        EXPECT_EQ(readFile(file), text);  // left as it was
    }
}

// A write killed before its rename leaves its temporary file (the file's name, a dot and six
// letters) behind; opening the store removes those and nothing else.
TEST_F(PrefsOddFilesTest, StaleTemporaryFilesOfTheStoreAreRemovedOnOpening) {
    dir.write(file.filename(), R"({"tkprefs.a":"1"})");
    const std::vector<std::string> stale = {"prefs.json.AbCdEf", "prefs.json.qwerty"};
    const std::vector<std::string> others = {
        "prefs.json.abc12x", "prefs.json.abcdefg", "prefs.json.abcde", "prefs.json.bak",
        "other.json.AbCdEf", "prefs.jsonXAbCdEf", "prefs.json.Ab/prefs.json.CdEfGh"};
    for (const auto& name : stale) dir.write(name, "{");
    for (const auto& name : others) dir.write(name, "{");
    std::filesystem::create_directory(dir.path() / "prefs.json.Folder");

    auto store = openStore(file);
    EXPECT_EQ(store->getString("a"), "1");
    for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(dir.path() / name)) << name;
    for (const auto& name : others) EXPECT_TRUE(std::filesystem::exists(dir.path() / name)) << name;
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "prefs.json.Folder"));
}

// What lies where the file should be, and the text the opening's error must name.
struct OddEntry {
    const char* name;
    std::function<void(const std::filesystem::path& file)> make;
    const char* reason;

    friend void PrintTo(const OddEntry& entry, std::ostream* out) { *out << entry.name; }
};

class PrefsOddEntryTest : public PrefsOddFilesTest,
                          public ::testing::WithParamInterface<OddEntry> {};

// Refused at once, without reading it (a named pipe would wait for a writer for ever, a link to
// /dev/zero or a sparse file of gigabytes would be read into memory whole), and left in place.
TEST_P(PrefsOddEntryTest, IsRefusedAtOnceAndLeftInPlace) {
    GetParam().make(file);
    const auto typeBefore = std::filesystem::symlink_status(file).type();
    try {
        runTask(PrefsStore::open(file), std::chrono::seconds(10));
        ADD_FAILURE() << "opened";
    } catch (const PrefsStoreError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().reason), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), typeBefore);
    // A pipe whose opening still waits (the fault itself) is let go by opening its other end.
    if (typeBefore == std::filesystem::file_type::fifo) {
        const int writer = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, PrefsOddEntryTest,
    ::testing::Values(
        OddEntry{
            "NamedPipe",
            [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
            "not a regular file"},
        OddEntry{"Folder",
                 [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
                 "not a regular file"},
        OddEntry{"LinkToDevZero",
                 [](const std::filesystem::path& file) {
                     std::filesystem::create_symlink("/dev/zero", file);
                 },
                 "not a regular file"},
        OddEntry{"SparseTwoGigabytes",
                 [](const std::filesystem::path& file) {
                     const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                     ASSERT_GE(fd, 0);
                     const std::string start = R"({"tkprefs.a":"1"})";
                     ASSERT_EQ(::write(fd, start.data(), start.size()), ssize_t(start.size()));
                     ASSERT_EQ(::ftruncate(fd, off_t(2) * 1024 * 1024 * 1024), 0);
                     ::close(fd);
                 },
                 "larger than"}),
    [](const auto& info) { return std::string(info.param.name); });

// A link to a regular file is followed: the file behind it is read.
TEST_F(PrefsOddFilesTest, LinkToARegularFileIsRead) {
    const auto target = dir.write("elsewhere.json", R"({"tkprefs.a":"1"})");
    std::filesystem::create_symlink(target, file);
    EXPECT_EQ(openStore(file)->getString("a"), "1");
}

}  // namespace
}  // namespace tk::platform

// SPDX-License-Identifier: MIT
// Preferences files that are odd but possible: tens of megabytes, duplicate members, deep
// nesting, a byte-order mark, temporary files left by killed writes. Each opens to a defined state or fails to open like any other
// unreadable file; none crashes, and a store that opened writes them out again.
#include <filesystem>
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

}  // namespace
}  // namespace tk::platform

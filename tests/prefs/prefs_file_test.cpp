// SPDX-License-Identifier: MIT
// The preferences file: its exact bytes, reading it back, foreign members, and which
// contents open, open empty or fail.
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "open_store.h"
#include "platform/prefs_store.h"
#include "run_task.h"
#include "temp_dir.h"

namespace tk::platform {
namespace {

using testing::openStore;
using tk::test::readFile;
using tk::test::runTask;

// Checks the store through the bytes it leaves on disk. A test seeds the file or leaves it
// missing, opens a store on it, waits for each change with runTask and compares the whole file
// with a literal. Keys given to the store appear in the file behind the prefix "tkprefs.".
class PrefsFileTest : public ::testing::Test {
protected:
    static constexpr const char* kName = "prefs.json";
    tk::test::TempDir dir;
    // Built from `dir`, so it must stay declared after it.
    std::filesystem::path file = dir.path() / kName;
};

TEST_F(PrefsFileTest, WritesCompactUtf8MembersInFirstWrittenOrderAndReadsThemBack) {
    const std::string cart = R"({"mug":2,"kettle":1})";
    const std::string profile = R"({"name":"Zoë \"Z\" O'Neil","emoji":"🛍️"})";
    const std::string note = "line one\nline\ttwo \\ / end";
    {
        // This store goes out of scope before the file is reopened, so the values read back below
        // come from disk.
        auto store = openStore(file);
        EXPECT_TRUE(runTask(store->setString("tk-cart", R"({"mug":3})")));
        EXPECT_TRUE(runTask(store->setString("tk-profile", profile)));
        EXPECT_TRUE(runTask(store->setString("tk-gone", "x")));
        EXPECT_TRUE(runTask(store->setString("tk-note", note)));
        EXPECT_TRUE(runTask(store->setString("tk-cart", cart)));  // keeps its place
        EXPECT_TRUE(runTask(store->remove("tk-gone")));
        // An empty value is still a stored member: it reads back as "", while the removed tk-gone
        // reads back as nullopt.
        EXPECT_TRUE(runTask(store->setString("☕", "")));
    }
    // Characters beyond ASCII stay raw UTF-8. The values are JSON text held in strings, so their
    // quotes are escaped once more: \" in the profile becomes \\\" here.
    EXPECT_EQ(
        readFile(file),
        R"json({"tkprefs.tk-cart":"{\"mug\":2,\"kettle\":1}",)json"
        R"json("tkprefs.tk-profile":"{\"name\":\"Zoë \\\"Z\\\" O'Neil\",\"emoji\":\"🛍️\"}",)json"
        R"json("tkprefs.tk-note":"line one\nline\ttwo \\ / end","tkprefs.☕":""})json");

    auto reopened = openStore(file);
    EXPECT_EQ(reopened->getString("tk-cart"), cart);
    EXPECT_EQ(reopened->getString("tk-profile"), profile);
    EXPECT_EQ(reopened->getString("tk-note"), note);
    EXPECT_EQ(reopened->getString("☕"), "");
    EXPECT_EQ(reopened->getString("tk-gone"), std::nullopt);
    EXPECT_EQ(reopened->file(), file);
}

TEST_F(PrefsFileTest, KeepsForeignMembersAndTheirOrderButHidesThem) {
    dir.write(kName, R"({"other":{"x":[1,2.0]},"tkprefs.a":"old","tkprefsb":"no dot",)"
                     R"("tkprefs.n":5,"tkprefs.gone":"y"})");
    auto store = openStore(file);
    EXPECT_EQ(store->getString("a"), "old");
    EXPECT_EQ(store->getString("other"), std::nullopt);
    // Looks for "tkprefs.b"; "tkprefsb" lacks the dot and so is foreign.
    EXPECT_EQ(store->getString("b"), std::nullopt);
    // A number under the prefix does not fail the open, only the read of that key; setting it
    // below replaces it with text in the same place.
    EXPECT_THROW(store->getString("n"), PrefsStoreError);

    EXPECT_TRUE(runTask(store->setString("new", "x")));
    EXPECT_TRUE(runTask(store->setString("a", "new")));
    EXPECT_TRUE(runTask(store->setString("n", "text now")));
    EXPECT_TRUE(runTask(store->remove("gone")));
    // The new key goes last although it was set first, and the foreign 2.0 keeps its decimal.
    EXPECT_EQ(readFile(file), R"({"other":{"x":[1,2.0]},"tkprefs.a":"new","tkprefsb":"no dot",)"
                              R"("tkprefs.n":"text now","tkprefs.new":"x"})");
}

TEST_F(PrefsFileTest, InvalidFilesFailTheOpenAndStayUntouched) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // C0 AF would be a two-byte "/", ED A0 80 would be U+D800, and E2 98 lacks its third byte.
    // White space alone fails, whereas a file of zero bytes opens empty.
    const Case cases[] = {
        {"byte that is never UTF-8", "{\"tkprefs.a\":\"\xff\"}"},
        {"overlong UTF-8", "{\"tkprefs.a\":\"\xc0\xaf\"}"},
        {"UTF-8 encoded surrogate", "{\"tkprefs.a\":\"\xed\xa0\x80\"}"},
        {"UTF-8 cut inside a character", "{\"tkprefs.a\":\"\xe2\x98\"}"},
        {"escaped lone surrogate", R"({"tkprefs.a":"\ud800"})"},
        {"truncated object", R"({"tkprefs.a":"x")"},
        {"truncated string", R"({"tkprefs.a":"x)"},
        {"two values", "{} {}"},
        {"white space only", " \n"},
        {"single quotes", "{'tkprefs.a':'x'}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write(kName, c.bytes);
        EXPECT_THROW(openStore(file), PrefsStoreError);
        EXPECT_EQ(readFile(file), c.bytes);
    }
}

TEST_F(PrefsFileTest, UnreadableFileFailsTheOpen) {
    // A directory at the path exists but cannot be read as a file, whatever the user's
    // permissions; unlike a missing file, it must not pass for an empty store.
    std::filesystem::create_directory(file);
    EXPECT_THROW(openStore(file), PrefsStoreError);
}

TEST_F(PrefsFileTest, MissingEmptyOrNonObjectFileHoldsNoPreferences) {
    // nullopt stands for no file. The array holding a prefixed member shows that only a top-level
    // object is searched.
    const std::optional<std::string> contents[] = {
        std::nullopt, "", "[]", R"([{"tkprefs.a":"x"}])", R"("tkprefs.a")", "42", "null",
    };
    for (const auto& content : contents) {
        SCOPED_TRACE(content.value_or("(no file)"));
        // Clears what the previous round's store wrote; removing a missing file is no error.
        std::filesystem::remove(file);
        if (content) dir.write(kName, *content);
        auto store = openStore(file);
        EXPECT_EQ(store->getString("a"), std::nullopt);
        EXPECT_EQ(std::filesystem::exists(file), content.has_value());  // opening writes nothing
        EXPECT_TRUE(runTask(store->setString("k", "v")));
        // The first write replaces the old non-object content entirely.
        EXPECT_EQ(readFile(file), R"({"tkprefs.k":"v"})");
    }
}

TEST_F(PrefsFileTest, RefusesTextThatIsNotUtf8AndChangesNothing) {
    auto store = openStore(file);
    // F4 90 80 80 would decode to U+110000, one past the last code point.
    for (const char* bad : {"bad \xff", "overlong \xc0\xaf", "surrogate \xed\xa0\x80",
                            "cut \xe2\x98", "beyond U+10FFFF \xf4\x90\x80\x80"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(runTask(store->setString("k", bad)), PrefsStoreError);
        EXPECT_THROW(runTask(store->setString(bad, "v")), PrefsStoreError);
    }
    // The refusal comes before memory or disk changes, and the store stays usable afterwards.
    EXPECT_EQ(store->getString("k"), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(file));

    EXPECT_TRUE(runTask(store->setString("k", "good")));
    EXPECT_EQ(readFile(file), R"({"tkprefs.k":"good"})");
}

}  // namespace
}  // namespace tk::platform

// SPDX-License-Identifier: MIT
// Where the preferences live: folder-name cleaning, the folder's composition and limits, the
// data folder on Linux, and the shared store that opens there.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include "platform/app_folder.h"
#include "platform/prefs_store.h"
#include "run_task.h"
#include "temp_dir.h"

// The names a Linux host exports; this test program stands in for the host.
extern "C" const char tovokesta_company_name[] = "Acme: Tools. ";
// Cleaning leaves this name unchanged, while the company name above loses its colon, its trailing
// space and then its dot. The cup takes three bytes in UTF-8, which the length test below relies
// on.
extern "C" const char tovokesta_product_name[] = "Prefs ☕ Test";

namespace tk::platform {
namespace {

using tk::test::runTask;

constexpr const char* kCleanCompany = "Acme_ Tools";
constexpr const char* kCleanProduct = "Prefs ☕ Test";

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    // The old value is copied into a string before the variable changes, because the pointer from
    // getenv may become invalid with the next setenv. An empty optional removes the variable,
    // which is not the same as setting it to an empty string.
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        set(value);
    }
    // Guards for the same variable may be nested: they are destroyed in reverse order, so the
    // inner one brings back the outer one's value.
    ~ScopedEnv() { set(_old); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(_name, value->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }
    // Only the pointer is kept, so the name must outlive the guard; the tests pass string
    // literals.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(AppFolderTest, CleanFolderName) {
    struct Case {
        std::string name;
        std::string cleaned;
    };
    // Each forbidden character becomes one underscore. The limit is 255 characters, not bytes: 254
    // letters plus an accented one are kept and only the z is cut, and 255 cups stay although they
    // take 765 bytes.
    const Case cases[] = {
        {R"(a<b>c:d"e/f\g|h?i*j)", "a_b_c_d_e_f_g_h_i_j"},
        {"Café ☕ Co.", "Café ☕ Co"},
        {"Tools. \t\n", "Tools"},
        {"Name . .", "Name . "},  // white space goes first, then the dots
        {"..", ""},
        {" \t", ""},
        {"", ""},
        {"  lead", "  lead"},
        {std::string(300, 'x'), std::string(255, 'x')},
        {std::string(254, 'x') + "éz", std::string(254, 'x') + "é"},  // counts characters
        {[] {
             std::string text;
             for (int i = 0; i < 300; ++i) text += "☕";
             return text;
         }(),
         [] {
             std::string text;
             for (int i = 0; i < 255; ++i) text += "☕";
             return text;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cleanFolderName(c.name), c.cleaned);
    }
}

TEST(AppFolderTest, AppFolderForComposesCleanedNames) {
    const std::filesystem::path roaming = "/data";
    struct Case {
        std::optional<std::string> company;
        std::optional<std::string> product;
        std::filesystem::path expected;
    };
    // A company that is missing or cleans to nothing drops its folder level, while such a product
    // is replaced by the program's stem. Slashes become underscores before the path is joined, so
    // "a/../.." gives the single folder "a_.._" and cannot climb out of the data folder.
    const Case cases[] = {
        {"Acme: Inc.", "Shop?", "/data/Acme_ Inc/Shop_"},
        {std::nullopt, "Shop", "/data/Shop"},
        {"...", "Shop", "/data/Shop"},
        {"Acme", std::nullopt, "/data/Acme/host_prog"},
        {"Acme", " \t", "/data/Acme/host_prog"},
        {std::nullopt, std::nullopt, "/data/host_prog"},
        {"a/../..", "b", "/data/a_.._/b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.string());
        const HostNames names{
            .company = c.company, .product = c.product, .programStem = "host_prog"};
        EXPECT_EQ(appFolderFor(roaming, names), c.expected);
    }
}

TEST(AppFolderTest, HostNamesComeFromTheExportedStrings) {
    // The names arrive uncleaned, with colon, dot and trailing space; the cleaning happens when
    // the folder is composed.
    const HostNames names = hostNames();
    EXPECT_EQ(names.company, "Acme: Tools. ");
    EXPECT_EQ(names.product, "Prefs ☕ Test");
    EXPECT_EQ(names.programStem, "prefs_test");
}

TEST(AppFolderTest, RoamingFolderIsXdgDataHomeWhenAbsoluteElseUnderHome) {
    ScopedEnv home("HOME", "/home/tester");
    struct Case {
        std::optional<std::string> xdg;
        std::filesystem::path expected;
    };
    // An empty or relative value counts as if the variable were not set, and the folder under HOME
    // is used.
    const Case cases[] = {
        {"/srv/data", "/srv/data"},
        {std::nullopt, "/home/tester/.local/share"},
        {"", "/home/tester/.local/share"},
        {"relative/data", "/home/tester/.local/share"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("(unset)"));
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(roamingDataFolder(), c.expected);
    }
}

TEST(AppFolderTest, DataFolderIsCreatedOnlyUpTo260Characters) {
    tk::test::TempDir dir;
    const std::string base = dir.path().string();
    // base / padding / company / product: the product holds one 3-byte character, so the
    // path has two more bytes than characters.
    const std::size_t fixed = base.size() + 1 + 1 + std::string_view(kCleanCompany).size() + 1 +
                              std::string_view(kCleanProduct).size() - 2;
    // The padding below is length - fixed in unsigned arithmetic, which would wrap to a huge
    // number if the temporary folder's path were too long.
    ASSERT_LT(fixed, 200u);
    for (const std::size_t length : {std::size_t{260}, std::size_t{261}}) {
        SCOPED_TRACE(length);
        // The padding brings the whole path to exactly 260 or 261 characters. In bytes it is two
        // longer, so a limit that counted bytes would already refuse the first case.
        const std::string xdg = base + "/" + std::string(length - fixed, 'p');
        ScopedEnv env("XDG_DATA_HOME", xdg);
        const auto expected = std::filesystem::path(xdg) / kCleanCompany / kCleanProduct;

        const auto folder = appDataFolder();
        if (length <= 260) {
            ASSERT_EQ(folder, expected);
            EXPECT_TRUE(std::filesystem::is_directory(expected));
        } else {
            EXPECT_EQ(folder, std::nullopt);
            // Checks the padding folder, not just the last level: a path that is too long must
            // leave no part of itself behind.
            EXPECT_FALSE(std::filesystem::exists(xdg));
        }
    }
}

// The order of the steps matters: once the shared store has opened, later requests get that same
// store, so the failing attempts have to come first.
TEST(AppFolderTest, SharedStoreOpensOnceInTheDataFolderAndRetriesAfterEveryFailure) {
    tk::test::TempDir dir;
    ScopedEnv env("XDG_DATA_HOME", dir.path().string());
    const auto relative =
        std::filesystem::path(kCleanCompany) / kCleanProduct / PrefsStore::kFileName;
    {
        // A folder whose name is not UTF-8: the opening's worker itself throws.
        const std::string folder = dir.path().string() + "/\xFF";
        ScopedEnv unconvertible("XDG_DATA_HOME", folder);
        EXPECT_ANY_THROW(runTask(PrefsStore::instance()));
        std::filesystem::remove_all(folder);  // the temporary folder's removal cannot name it
    }
    // The JSON breaks off after the colon, so the file exists but cannot be parsed.
    const auto file = dir.write(relative, R"({"tkprefs.a":)");
    {
        auto first = PrefsStore::instance();
        auto second = PrefsStore::instance();  // joins the opening in progress
        EXPECT_THROW(runTask(std::move(first)), PrefsStoreError);
        EXPECT_THROW(runTask(std::move(second)), PrefsStoreError);
    }

    // The repaired file must be picked up by the next request, which shows that the failed opening
    // was not kept.
    dir.write(relative, R"({"tkprefs.a":"1"})");
    auto first = PrefsStore::instance();
    auto second = PrefsStore::instance();
    const auto store = runTask(std::move(first));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(runTask(std::move(second)), store);
    EXPECT_EQ(store->file(), file);
    EXPECT_EQ(store->getString("a"), "1");

    // Later requests share it; the file is not read again.
    dir.write(relative, "not JSON");
    // Reading the file again would fail on the broken text, so getting the same pointer shows that
    // the open store is reused.
    EXPECT_EQ(runTask(PrefsStore::instance()), store);
}

}  // namespace
}  // namespace tk::platform

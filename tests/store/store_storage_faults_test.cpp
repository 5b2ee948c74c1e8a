// SPDX-License-Identifier: MIT
// The store on a data folder that fills up or turns read-only: the shop keeps working in
// memory, the file on disk keeps the last state written and stays readable, a failed write is
// reported as failed, and the first write after the fault has gone saves everything.
// Each case mounts a small tmpfs of its own; the program runs in mount namespaces of its own,
// so that works for any user.
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/prefs_store.h"
#include "prefs_file.h"

namespace tk::testing {
namespace {

using platform::PrefsStore;

// A tmpfs of `bytes` mounted on a folder of its own, unmounted again at the end.
class SmallTmpfs {
public:
    explicit SmallTmpfs(std::size_t bytes) : _path(_dir.path() / "mnt") {
        std::filesystem::create_directory(_path);
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("tmpfs", _path.c_str(), "tmpfs", 0, options.c_str()) == 0) {
            _mounted = true;
        } else {
            _error = std::strerror(errno);
        }
    }
    ~SmallTmpfs() {
        if (_mounted) ::umount2(_path.c_str(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool mounted() const { return _mounted; }
    const std::string& error() const { return _error; }
    const std::filesystem::path& path() const { return _path; }

    // Changes the mount, not the file system: that much is allowed in a user namespace.
    bool setReadOnly(bool readOnly) const {
        const unsigned long flags = MS_REMOUNT | MS_BIND | (readOnly ? MS_RDONLY : 0);
        return ::mount(nullptr, _path.c_str(), nullptr, flags, nullptr) == 0;
    }

    // Takes every free byte with one file.
    void fill() const {
        std::ofstream filler(_path / "filler", std::ios::binary);
        const std::vector<char> chunk(4096, 'f');
        while (filler.write(chunk.data(), std::streamsize(chunk.size()))) {
        }
    }
    void unfill() const { std::filesystem::remove(_path / "filler"); }

private:
    test::TempDir _dir;
    std::filesystem::path _path;
    bool _mounted = false;
    std::string _error;
};

QCoro::Task<std::shared_ptr<PrefsStore>> _ready(std::shared_ptr<PrefsStore> prefs) {
    co_return prefs;
}

class StoreStorageFaults : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(disk.mounted()) << "cannot mount a tmpfs: " << disk.error();
        prefs = runTask(PrefsStore::open(file));
        store = std::make_unique<ShopStore>([p = prefs] { return _ready(p); });
        runTask(store->load());
        runTask(store->addToCart("a", 1));
        ASSERT_EQ(cartOnDisk(), R"({"a":1})");
    }

    std::string cartOnDisk() const {
        return Json::parse(test::readFile(file)).at("tkprefs.tk-cart").get<std::string>();
    }

    // What the next start reads.
    std::int64_t cartCountAtNextStart() const {
        ShopStore next([path = file] { return PrefsStore::open(path); });
        runTask(next.load());
        return next.cartCount();
    }

    // Everything in the folder but the filler: the file, no temporary copies left behind.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(disk.path())) {
            if (entry.path().filename() != "filler") names.push_back(entry.path().filename());
        }
        return names;
    }

    SmallTmpfs disk{1024 * 1024};
    std::filesystem::path file = disk.path() / "preferences.json";
    std::shared_ptr<PrefsStore> prefs;
    std::unique_ptr<ShopStore> store;
};

TEST_F(StoreStorageFaults, FullDisk) {
    disk.fill();
    runTask(store->addToCart("b", 2));
    EXPECT_EQ(store->cartCount(), 3);  // the shop goes on in memory
    EXPECT_FALSE(runTask(prefs->setString("probe", "x")));  // not reported as saved
    EXPECT_EQ(cartOnDisk(), R"({"a":1})");
    EXPECT_EQ(cartCountAtNextStart(), 1);
    EXPECT_EQ(files(), std::vector<std::string>{"preferences.json"});

    disk.unfill();
    runTask(store->addToCart("c", 1));
    EXPECT_EQ(cartOnDisk(), R"({"a":1,"b":2,"c":1})");
    EXPECT_EQ(cartCountAtNextStart(), 4);
    EXPECT_EQ(files(), std::vector<std::string>{"preferences.json"});
}

TEST_F(StoreStorageFaults, ReadOnlyFolder) {
    ASSERT_TRUE(disk.setReadOnly(true)) << std::strerror(errno);
    runTask(store->addToCart("b", 2));
    EXPECT_EQ(store->cartCount(), 3);
    EXPECT_FALSE(runTask(prefs->setString("probe", "x")));
    EXPECT_EQ(cartOnDisk(), R"({"a":1})");
    EXPECT_EQ(cartCountAtNextStart(), 1);  // a start on the read-only folder reads the old file

    ASSERT_TRUE(disk.setReadOnly(false)) << std::strerror(errno);
    runTask(store->addToCart("c", 1));
    EXPECT_EQ(cartOnDisk(), R"({"a":1,"b":2,"c":1})");
    EXPECT_EQ(files(), std::vector<std::string>{"preferences.json"});
}

// An order placed while the folder cannot be written is reported as not stored, stays in
// memory, and reaches the file with the write the store makes before the app ends, once the
// fault has gone.
TEST_F(StoreStorageFaults, OrderPlacedWhileTheFolderFailsIsReportedAndWrittenBeforeTheEnd) {
    const Shop shop = smallShop();
    struct Fault {
        const char* name;
        std::function<void()> start, end;
    };
    const Fault faults[] = {
        {"full disk", [&] { disk.fill(); }, [&] { disk.unfill(); }},
        {"read-only folder", [&] { ASSERT_TRUE(disk.setReadOnly(true)); },
         [&] { ASSERT_TRUE(disk.setReadOnly(false)); }},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        runTask(store->setQty("a", 1));
        const std::string ordersBefore =
            Json::parse(test::readFile(file)).value("tkprefs.tk-orders", std::string("[]"));
        fault.start();
        const auto placed = runTask(store->placeOrder(shop, {{"name", "Ann"}}, "Standard", 4.9));
        ASSERT_TRUE(placed.has_value());
        EXPECT_FALSE(placed->stored);
        ASSERT_FALSE(store->orders().empty());
        EXPECT_EQ(store->orders().front().id, placed->order.id);  // kept in memory
        EXPECT_EQ(cartOnDisk(), R"({"a":1})");                    // the file as it was

        fault.end();
        prefs->finishWrites();
        const std::string orders =
            Json::parse(test::readFile(file)).at("tkprefs.tk-orders").get<std::string>();
        EXPECT_NE(orders, ordersBefore);
        EXPECT_NE(orders.find(placed->order.id), std::string::npos);
        EXPECT_EQ(cartOnDisk(), "{}");
        EXPECT_EQ(files(), std::vector<std::string>{"preferences.json"});
    }
}

}  // namespace
}  // namespace tk::testing

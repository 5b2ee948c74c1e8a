// SPDX-License-Identifier: MIT
// The side menu's state: the navigation entries with the shown tab marked, the tier entry's
// texts following the store, the two outside links and what opening them does with the
// opener's answer or failure.
#include <chrono>
#include <stdexcept>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <QCoro/QCoroTimer>

#include "platform/services.h"
#include "prefs_file.h"
#include "ui/menu/menu_state.h"
#include "ui/shell/tab_list_model.h"

namespace tk::testing {
namespace {

QStringList warnings;

void captureWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) warnings.push_back(text);
}

TEST(MenuTexts, TierEntryAndLinks) {
    const struct {
        Tier tier;
        std::int64_t points;
        const char* title;
        const char* subtitle;
    } cases[] = {
        {{"bronze", "Bronze", 0, 0}, 0, "Bronze · 0 points", "Welcome tier"},
        {{"silver", "Silver", 500, 5}, 620, "Silver · 620 points", "−5% on every order"},
        {{"gold", "Gold", 1500, 10}, 1500, "Gold · 1500 points", "−10% on every order"},
        {{"odd", "Odd", 0, -3}, 3000000000, "Odd · 3000000000 points", "Welcome tier"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tierTitle(c.tier, c.points), QString::fromUtf8(c.title));
        EXPECT_EQ(tierSubtitle(c.tier), QString::fromUtf8(c.subtitle));
    }
    EXPECT_EQ(contactLink(), "mailto:hello@shop.example.com?subject=TovoKesta%20app");
    EXPECT_EQ(webSubtitle(), "shop.example.com/tovokesta");
}

TEST(MenuEntries, FourTabsWithTheShownOneSelected) {
    TabListModel entries;
    QAbstractItemModelTester tester(&entries, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto title = [&](int row) {
        return entries.data(entries.index(row), TabListModel::TitleRole).toString();
    };
    const auto selected = [&](int row) {
        return entries.data(entries.index(row), TabListModel::SelectedRole).toBool();
    };
    ASSERT_EQ(entries.rowCount(), 4);
    EXPECT_EQ(QStringList({title(0), title(1), title(2), title(3)}),
              QStringList({"Shop", "Cart", "Account", "Loyalty"}));
    EXPECT_TRUE(selected(0));

    QSignalSpy changes(&entries, &QAbstractItemModel::dataChanged);
    entries.setSelectedIndex(1);
    EXPECT_FALSE(selected(0));
    EXPECT_TRUE(selected(1));
    ASSERT_EQ(changes.count(), 2);  // the entry that was selected and the new one
    EXPECT_EQ(changes[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(changes[1][0].toModelIndex().row(), 1);
    entries.setSelectedIndex(1);
    EXPECT_EQ(changes.count(), 2);
}

class MenuStateTest : public PrefsFileTest {
protected:
    void SetUp() override {
        warnings.clear();
        _previousHandler = qInstallMessageHandler(&captureWarnings);
        _previousOpener = platform::services().openUrl;
    }
    void TearDown() override {
        qInstallMessageHandler(_previousHandler);
        platform::services().openUrl = _previousOpener;
    }

    // The opener records each link and, a little later from the event loop as the host's
    // answer comes, answers `opened` or fails when `fails`. `answered` counts its answers.
    void useOpener(bool opened, bool fails = false) {
        platform::services().openUrl = [this, opened, fails](QString url) -> QCoro::Task<bool> {
            links.push_back(url);
            co_await QCoro::sleepFor(std::chrono::milliseconds(50));
            ++answered;
            if (fails) throw std::runtime_error("nobody answers on the URL channel");
            co_return opened;
        };
    }

    // Runs the event loop until the opener has answered `count` times in all; the menu has then
    // handled those answers too, as it resumes right after each.
    bool answers(int count) {
        return QTest::qWaitFor([&] { return answered >= count; }, 5000);
    }

    QStringList links;
    int answered = 0;

private:
    QtMessageHandler _previousHandler = nullptr;
    platform::UrlOpener _previousOpener;
};

TEST_F(MenuStateTest, TierEntryFollowsTheStore) {
    seed({{"tk-orders", R"([{"id":"TK-1","pointsEarned":95}])"}});
    auto store = loadedStore();
    ShopView view(smallShop());
    MenuState menu;
    menu.setShop(&view);
    menu.setStore(store.get());
    EXPECT_EQ(menu.tierTitle(), QString::fromUtf8("Bronze · 95 points"));
    EXPECT_EQ(menu.tierSubtitle(), "Welcome tier");

    QSignalSpy tierChanges(&menu, &MenuState::tierChanged);
    runTask(store->addToCart("a"));  // no new points: nothing to tell
    EXPECT_EQ(tierChanges.count(), 0);
    ASSERT_TRUE(runTask(store->placeOrder(view.shop(), {}, "Store pick-up", 0.0)));
    EXPECT_EQ(tierChanges.count(), 1);
    EXPECT_EQ(menu.tierTitle(), QString::fromUtf8("Silver · 105 points"));
    EXPECT_EQ(menu.tierSubtitle(), QString::fromUtf8("−5% on every order"));
}

TEST_F(MenuStateTest, LinksReachTheOpenerAndItsAnswerIsDiscarded) {
    MenuState menu;
    for (const bool opened : {true, false}) {
        links.clear();
        answered = 0;
        useOpener(opened);
        menu.openContact();
        menu.openWebVersion();
        ASSERT_TRUE(answers(2));
        EXPECT_EQ(links, QStringList({"mailto:hello@shop.example.com?subject=TovoKesta%20app",
                                      "https://shop.example.com/tovokesta"}));
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    }
}

TEST_F(MenuStateTest, AFailingOpenerEndsInTheLogOfUnhandledErrors) {
    MenuState menu;
    useOpener(false, true);
    menu.openWebVersion();
    ASSERT_TRUE(answers(1));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains("nobody answers on the URL channel")) << warnings[0].toStdString();

    platform::services().openUrl = nullptr;  // not registered at all
    menu.openContact();
    ASSERT_TRUE(QTest::qWaitFor([&] { return warnings.size() >= 2; }, 5000));
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings[1].contains("Unhandled error")) << warnings[1].toStdString();
}

}  // namespace
}  // namespace tk::testing

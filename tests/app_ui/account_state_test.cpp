// SPDX-License-Identifier: MIT
// The Account tab's state and its order history: the order texts, the profile form and its
// save confirmation, the loyalty figures and the reset, against a real store.
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include "page_store_fixture.h"
#include "texts/order_text.h"
#include "texts/tier_text.h"
#include "timer_slack.h"
#include "ui/account/account_state.h"
#include "ui/account/order_list_model.h"
#include "ui/checkout/checkout_state.h"

namespace tk::test {
namespace {

// An order with nothing but its date set. The date stays text here and is read only by
// `placedAt()`, so a test can also pass one that is no date at all.
Order orderAt(const char* date) {
    Order order;
    order.date = date;
    return order;
}

// The process's local zone set to a POSIX TZ value for as long as it lives.
class LocalZone {
public:
    // Copies the old value into a string before `setenv`, since the pointer `getenv` returns may
    // not outlive a change to the environment. `tzset` then makes the C library read the new
    // value.
    explicit LocalZone(const char* zone) {
        if (const char* previous = std::getenv("TZ")) _previous = previous;
        setenv("TZ", zone, 1);
        tzset();
    }
    // Puts back what the constructor found, so a zone set for one case does not reach the next one
    // or a later test. The zone belongs to the whole process, so two of these must end in the
    // reverse order of their making.
    ~LocalZone() {
        if (_previous) {
            setenv("TZ", _previous->c_str(), 1);
        } else {
            // An unset TZ means the system's own zone, which an empty value would not give, so a
            // variable that was absent is removed again.
            unsetenv("TZ");
        }
        tzset();
    }
    // A copy would restore the old zone a second time when it went, perhaps while another zone
    // should hold.
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    // Empty when TZ was not set at all.
    std::optional<std::string> _previous;
};

TEST(OrderTexts, DateInLocalTime) {
    // Each time lies near midnight, so that reading it in the wrong zone gives another day.
    const struct {
        const char* zone;  // "XYZ-3" is three hours east of UTC, "XYZ+5" five hours west
        const char* date;
        const char* text;
    } cases[] = {
        // No zone designator: local time already.
        {"XYZ-3", "2025-03-05T23:30:00.000", "5 Mar 2025"},
        {"XYZ+5", "2025-03-05T00:30:00.000", "5 Mar 2025"},
        {"XYZ+5", "2024-12-31T23:59:59.999", "31 Dec 2024"},
        {"XYZ-3", "2025-01-09T00:00:00", "9 Jan 2025"},
        // A zone designator: shown on the local calendar.
        {"XYZ-3", "2024-12-31T22:30:00.000Z", "1 Jan 2025"},
        {"XYZ+5", "2025-03-05T02:00:00Z", "4 Mar 2025"},
        {"XYZ+5", "2025-03-05T03:00:00+05:00", "4 Mar 2025"},
    };
    // For example 22:30Z on 31 December is 01:30 on 1 January three hours east, and 03:00+05:00 on
    // 5 March is 22:00Z on the 4th, which is 17:00 on the 4th five hours west.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.date);
        // Lives for one round of the loop, so the check after the loop runs in the zone the
        // process started with.
        const LocalZone zone(c.zone);
        EXPECT_EQ(orderDateText(orderAt(c.date).placedAt()), c.text);
    }
    // An unreadable date is today.
    EXPECT_EQ(orderDateText(orderAt("yesterday").placedAt()),
              orderDateText(QDateTime::currentDateTime()));
}

TEST(OrderTexts, MetaLinesAndPoints) {
    Order order = orderAt("2025-03-05T10:00:00.000");
    order.shippingLabel = "Express";
    // One line of two pieces: the line text shows 2 × 4.25 = 8.50, and the meta text counts
    // pieces, not lines, so it says 2 items.
    order.lines = {{"a", "Apron", "🔥", 4.25, 2}};
    order.pointsEarned = 25;
    EXPECT_EQ(orderLineText(order.lines[0]), "🔥 Apron \u00D7 2 \u2014 €8.50");
    EXPECT_EQ(orderMetaText(order), "5 Mar 2025 \u00B7 Express \u00B7 2 items");
    EXPECT_EQ(orderPointsText(order), "+25 points");

    order.lines = {{"b", "Beans", "☕", 5.0, 1}};
    // The count is followed by the same word for one piece; there is no singular form.
    EXPECT_EQ(orderMetaText(order), "5 Mar 2025 \u00B7 Express \u00B7 1 items");
    // The discount part appears only once there is a discount; the points before it stay as they
    // were.
    order.discount = 2.5;
    EXPECT_EQ(orderPointsText(order), "+25 points \u00B7 loyalty discount \u2212€2.50");
}

// The tester is declared after the account state, so it goes first and never watches a model that
// its owner has already deleted at the end of a test.
class Account : public PageStoreTest {
protected:
    // `start` comes first because it provides the shop and the store handed over below. The tester
    // is attached before them, so it also checks the model's first filling, and a broken model
    // rule ends the program at once.
    void open(const std::vector<std::pair<std::string, std::string>>& values = {}) {
        start(values);
        account = std::make_unique<AccountState>();
        tester = std::make_unique<QAbstractItemModelTester>(
            account->orders(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        account->setShop(shop.get());
        account->setStore(store.get());
    }

    std::unique_ptr<AccountState> account;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(Account, FreshInstallShowsAnEmptyProfileBronzeAndNoOrders) {
    open();
    EXPECT_EQ(account->name(), "");
    EXPECT_EQ(account->email(), "");
    EXPECT_EQ(account->tierName(), "Bronze");
    EXPECT_EQ(account->pointsText(), "0");
    EXPECT_EQ(account->orders()->count(), 0);
    EXPECT_EQ(account->saveText(), "Save profile");
}

// The stored list already has the newest order first, and the rows keep that order. The points are
// the sum over the orders, 60 + 45 = 105, and become 115 when the new order adds its 10.
TEST_F(Account, HistoryIsNewestFirstAndFollowsTheStore) {
    open({{"tk-profile", R"({"name":"Ann","email":"a@x"})"},
          {"tk-orders", R"([{"id":"TK-2","pointsEarned":60,"total":59.5},)"
                        R"({"id":"TK-1","pointsEarned":45}])"},
          {"tk-cart", R"({"a":1})"}});
    EXPECT_EQ(account->name(), "Ann");
    EXPECT_EQ(account->tierName(), "Silver");
    EXPECT_EQ(account->pointsText(), "105");
    OrderListModel* orders = account->orders();
    ASSERT_EQ(orders->rowCount(), 2);
    EXPECT_EQ(orders->data(orders->index(0), OrderListModel::OrderIdRole), "TK-2");
    EXPECT_EQ(orders->data(orders->index(0), OrderListModel::TotalTextRole), "€59.50");

    QSignalSpy loyalty(account.get(), &AccountState::loyaltyChanged);
    QSignalSpy count(orders, &OrderListModel::countChanged);
    const auto placed = runTask(store->placeOrder(shop->shop(), {}, "Standard", 0.0));
    ASSERT_TRUE(placed.has_value());
    // The loyalty signal may come more than once for an order, while the row count must be
    // announced exactly once.
    EXPECT_GE(loyalty.count(), 1);
    EXPECT_EQ(count.count(), 1);
    ASSERT_EQ(orders->rowCount(), 3);
    EXPECT_EQ(orders->data(orders->index(0), OrderListModel::OrderIdRole),
              QString::fromStdString(placed->order.id));
    EXPECT_EQ(orders->data(orders->index(0), OrderListModel::LinesRole).toStringList(),
              QStringList({"🔥 Apron \u00D7 1 \u2014 €10.00"}));
    // 10 € at 5 %: 9.5 earns 10 points.
    EXPECT_EQ(orders->data(orders->index(0), OrderListModel::PointsTextRole),
              "+10 points \u00B7 loyalty discount \u2212€0.50");
    EXPECT_EQ(account->pointsText(), "115");
}

// A stored order that does not read is a row of its own, read as unreadable; its neighbours
// show as usual, also when the rows are asked for again (from the kept rows) and after more
// rows than are kept.
TEST_F(Account, AnOrderThatDoesNotReadShowsAsUnreadableBetweenTheOthers) {
    // The list is left open here so that the loop can append to it; the closing bracket is added
    // when it is handed to `open`.
    std::string history = R"([{"id":"TK-1","total":5},{"id":{"not":"text"}},{"id":"TK-3"})";
    for (std::size_t i = 0; i < OrderListModel::kKeptRows + 5; ++i) history += R"(,{"id":"TK-x"})";
    open({{"tk-orders", history + "]"}});
    OrderListModel* orders = account->orders();
    // Three orders written out and `kKeptRows` + 5 appended ones make `kKeptRows` + 8: the
    // unreadable order keeps its place instead of being dropped.
    ASSERT_EQ(orders->rowCount(), int(OrderListModel::kKeptRows) + 8);
    const auto role = [&](int row, int role) { return orders->data(orders->index(row), role); };
    // The first pass ends far below the top, after more rows than are kept, so the second one asks
    // again for rows that may have been dropped by then.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        EXPECT_EQ(role(0, OrderListModel::OrderIdRole), "TK-1");
        EXPECT_EQ(role(0, OrderListModel::TotalTextRole), "€5.00");
        EXPECT_EQ(role(1, OrderListModel::OrderIdRole), "An order that could not be read");
        EXPECT_EQ(role(1, OrderListModel::SpokenNameRole), "An order that could not be read");
        EXPECT_EQ(role(1, OrderListModel::TotalTextRole), "");
        EXPECT_EQ(role(1, OrderListModel::LinesRole).toStringList(), QStringList());
        EXPECT_EQ(role(2, OrderListModel::OrderIdRole), "TK-3");
        for (int row = 3; row < orders->rowCount(); ++row)
            EXPECT_EQ(role(row, OrderListModel::OrderIdRole), "TK-x") << row;
    }
}

TEST_F(Account, SaveStoresTrimmedTextsAndConfirmsForASecond) {
    open();
    account->setName("  Ann  ");
    account->setEmail(" ann@example.com");
    // When "✓ Saved" came and went: it shows once the save has finished, for a second.
    QElapsedTimer clock;
    clock.start();
    // The first entry is when the confirmation appeared, the second when it went.
    std::vector<std::chrono::milliseconds> changedAt;
    QObject::connect(account.get(), &AccountState::savedChanged,
                     [&] { changedAt.emplace_back(clock.elapsed()); });
    account->save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return changedAt.size() == 1; }, 5'000));
    EXPECT_TRUE(account->saved());
    EXPECT_EQ(account->saveText(), "\u2713 Saved");
    EXPECT_EQ(store->profile().name, "Ann");
    EXPECT_NE(stored("tk-profile")->find(R"("name":"Ann","email":"ann@example.com")"),
              std::string::npos);
    // Only the stored copy is trimmed; the input keeps the blanks the customer typed.
    EXPECT_EQ(account->name(), "  Ann  ");

    ASSERT_TRUE(QTest::qWaitFor([&] { return changedAt.size() == 2; }, 3'000));
    EXPECT_FALSE(account->saved());
    EXPECT_EQ(account->saveText(), "Save profile");
    // Measured between the two signals, so the time the save itself took does not count.
    const auto shownFor = changedAt[1] - changedAt[0];
    EXPECT_GE(shownFor, std::chrono::milliseconds(1000));
    EXPECT_LE(shownFor, std::chrono::milliseconds(1000) + test::kTimerSlack);
}

// Each input is tracked on its own: editing the name stops only the name from following the store.
TEST_F(Account, InputsFollowTheStoredProfileUntilTheCustomerEditsThem) {
    open({{"tk-profile", R"({"name":"Ann","email":"a@x"})"}});
    EXPECT_EQ(account->name(), "Ann");
    // A profile saved elsewhere (the checkout) reaches inputs nobody has edited.
    runTask(store->saveProfile("Bob", "bob@example.com"));
    EXPECT_EQ(account->name(), "Bob");
    EXPECT_EQ(account->email(), "bob@example.com");
    // An input being edited keeps what the customer typed; the other one still follows.
    account->setName("Cy");
    runTask(store->saveProfile("Dee", "dee@example.com"));
    EXPECT_EQ(account->name(), "Cy");
    EXPECT_EQ(account->email(), "dee@example.com");
    // Nor does an unrelated change touch either.
    runTask(store->addToCart("a"));
    EXPECT_EQ(account->name(), "Cy");
    EXPECT_EQ(account->email(), "dee@example.com");
}

// Checkout and account share nothing but the store, so the name reaches the account page through
// the saved profile, trimmed on the way. No event loop turn is asked for after
// `continueToDelivery`, so the inputs must be filled by the time it returns.
TEST_F(Account, ANewCustomersFirstCheckoutFillsTheProfileInputs) {
    open();
    ASSERT_EQ(account->name(), "");
    CheckoutState checkout;
    checkout.setStore(store.get());
    checkout.setShop(shop.get());
    runTask(store->addToCart("a"));
    checkout.setName(" Ann ");
    checkout.setEmail("ann@example.com");
    checkout.setCity("Oulu");
    checkout.setStreet("Main St 1");
    checkout.continueToDelivery();
    ASSERT_EQ(checkout.step(), 2);
    EXPECT_EQ(account->name(), "Ann");
    EXPECT_EQ(account->email(), "ann@example.com");
    // "Save profile" now keeps the profile instead of blanking it.
    QSignalSpy saved(account.get(), &AccountState::savedChanged);
    account->save();
    // `wait` sees only signals sent while it runs, so this relies on the save being confirmed from
    // the event loop and not inside `save()`.
    ASSERT_TRUE(saved.wait(5'000));
    EXPECT_EQ(store->profile().name, "Ann");
}

TEST_F(Account, HistoryRowsChangeOnlyWhenTheOrdersDo) {
    open({{"tk-orders", R"([{"id":"TK-1","pointsEarned":45}])"}, {"tk-cart", R"({"a":1})"}});
    OrderListModel* orders = account->orders();
    QSignalSpy resets(orders, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(orders, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(orders, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(orders, &QAbstractItemModel::dataChanged);
    // Holds the spies by reference and reads their counts at each call. Any one signal of the four
    // makes it false.
    const auto untouched = [&] {
        return resets.count() + inserted.count() + removed.count() + changed.count() == 0;
    };

    runTask(store->addToCart("b"));
    runTask(store->setQty("a", 2));
    runTask(store->saveProfile("Ann", "a@x"));
    EXPECT_TRUE(untouched()) << "a cart or profile change touched the history";

    const auto placed = runTask(store->placeOrder(shop->shop(), {}, "Standard", 0.0));
    ASSERT_TRUE(placed.has_value());
    // Must stop the test on failure, as the next lines index the first recorded signal. Its
    // arguments are the parent, the first row and the last row.
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 0);  // one row, at the top
    EXPECT_EQ(inserted[0][2].toInt(), 0);
    EXPECT_EQ(orders->rowCount(), 2);
    EXPECT_EQ(resets.count() + removed.count() + changed.count(), 0);

    runTask(store->reset());
    // Both rows go in a single removal, not one signal each and not a model reset.
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(orders->rowCount(), 0);
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(Account, ResetEmptiesInputsHistoryAndPointsAndKeepsTheCache) {
    open({{"tk-profile", R"({"name":"Ann","email":"a@x","card":"111122223333"})"},
          {"tk-orders", R"([{"id":"TK-1","pointsEarned":150}])"},
          {"tk-cart", R"({"a":1})"},
          {"tk-cache-config.json", "{}"}});
    ASSERT_EQ(account->tierName(), "Silver");
    QSignalSpy form(account.get(), &AccountState::formChanged);
    account->reset();
    // The reset finishes later, from the event loop; the emptied form is the sign to check the
    // rest.
    ASSERT_TRUE(form.wait(5'000));
    EXPECT_EQ(account->name(), "");
    EXPECT_EQ(account->email(), "");
    EXPECT_EQ(account->orders()->count(), 0);
    EXPECT_EQ(account->pointsText(), "0");
    EXPECT_EQ(account->tierName(), "Bronze");
    EXPECT_EQ(store->cartCount(), 0);
    EXPECT_EQ(stored("tk-cache-config.json"), "{}");
    // The key itself is gone, not left holding an empty list.
    EXPECT_EQ(stored("tk-orders"), std::nullopt);
    EXPECT_NE(store->profile().card, "111122223333");
}

// Both operations are started without waiting, so the page is destroyed while they may still be
// under way.
TEST_F(Account, PageClosedDuringASaveOrResetIsLeftAlone) {
    open();
    account->setName("Ann");
    account->save();
    account->reset();
    // This is the pointer's `reset`, which destroys the page; the line above calls the page's own
    // `reset()`, which clears the store.
    account.reset();
    // The store finishes both; nothing touches the gone page.
    EXPECT_TRUE(QTest::qWaitFor([&] { return stored("tk-orders") == std::nullopt &&
                                             store->profile().name.empty(); }, 5'000));
    // Gives a late callback aimed at the destroyed page time to run, and so to show itself, before
    // the test ends.
    QTest::qWait(50);
}

}  // namespace
}  // namespace tk::test

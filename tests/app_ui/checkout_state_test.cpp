// SPDX-License-Identifier: MIT
// The checkout's state: the form and its errors, the steps, the delivery choice, the summary,
// the review and placing the order, against a real store on a preferences file.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

#include "page_store_fixture.h"
#include "texts/money_text.h"
#include "ui/checkout/checkout_state.h"
#include "ui/checkout/ship_option_list_model.h"

namespace tk::test {
namespace {

// 105 points reach Silver (5 %).
const std::pair<std::string, std::string> kSilverHistory = {
    "tk-orders", R"([{"id":"TK-1","pointsEarned":105}])"};

// The expected amounts in these tests follow from the fixture's catalogue: "a" costs €10.00, "b"
// €5.00 and "c" €2.50, while "pickup" is free, "std" costs €4.90 and "express" €9.90. A changed
// price there breaks the money texts here.
class Checkout : public PageStoreTest {
protected:
    // Loads the store from these preferences and opens a checkout on it.
    void open(const std::vector<std::pair<std::string, std::string>>& values = {}) {
        // The store and shop pointers are read only after start() has run, since they must belong
        // to these preferences. A second open() in one test replaces the checkout, so its form,
        // step and choice begin anew.
        start(values);
        checkout = std::make_unique<CheckoutState>();
        checkout->setStore(store.get());
        checkout->setShop(shop.get());
    }

    // Goes through the setters one by one, as typing would, and leaves the step alone; the texts
    // are passed on untrimmed.
    void fill(const char* name, const char* email, const char* city, const char* street) {
        checkout->setName(name);
        checkout->setEmail(email);
        checkout->setCity(city);
        checkout->setStreet(street);
    }

    // Through the address and delivery steps to the review.
    void toReview(const char* shipId = "std") {
        // The stray spaces are deliberate: the address line and the stored order are later
        // expected as "Ann" and "Main St 1", so each test that goes through here also covers
        // trimming.
        fill(" Ann ", "ann@example.com ", "Oulu", " Main St 1");
        checkout->continueToDelivery();
        // The profile save runs on; let it finish inside the test's folder.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return stored("tk-profile")->find(R"("name":"Ann")") != std::string::npos;
        }));
        // Chosen only after leaving step 1, and before review(), because the address line and the
        // totals of step 3 include the delivery option.
        checkout->chooseShipping(shipId);
        checkout->review();
        // A failed ASSERT returns from this helper only, not from the test. Callers therefore wrap
        // the call in ASSERT_NO_FATAL_FAILURE, which stops them from going on at the wrong step.
        ASSERT_EQ(checkout->step(), 3);
    }

    // Runs the event loop until the order has been placed and stored.
    void awaitPlaced() {
        // Waits for placing() to end, whatever the outcome: it also returns when the order was
        // refused or never started, so callers check placed() themselves.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !checkout->placing(); }, 10'000));
    }

    // A member of the derived fixture is destroyed before those of the base, so the checkout goes
    // before the store and shop it was given as raw pointers.
    std::unique_ptr<CheckoutState> checkout;
};

// The stored profile has no city or street, so those fields start empty instead of failing the
// load, and with no choice made yet the first delivery option counts as chosen.
TEST_F(Checkout, StartsFromTheProfileWithTheFirstOptionChosen) {
    open({{"tk-profile", R"({"name":"Ann","email":"ann@example.com","card":"123412341234"})"},
          {"tk-cart", R"({"a":1})"}});
    EXPECT_EQ(checkout->name(), "Ann");
    EXPECT_EQ(checkout->email(), "ann@example.com");
    EXPECT_EQ(checkout->city(), "");
    EXPECT_EQ(checkout->street(), "");
    EXPECT_EQ(checkout->shipId(), "pickup");
    EXPECT_EQ(checkout->step(), 1);
    EXPECT_FALSE(checkout->empty());

    // Filled once: a later profile change is not copied in.
    runTask(store->saveProfile("Bob", "bob@example.com"));
    EXPECT_EQ(checkout->name(), "Ann");
}

// Wires the state by hand, shop first and store second, the reverse of open(). With the shop alone
// there is no profile to copy, so the name stays empty until the store is set; prefilling must
// work in either order.
TEST_F(Checkout, ShopArrivingAfterTheStoreStillPrefills) {
    start({{"tk-profile", R"({"name":"Ann"})"}});
    CheckoutState late;
    late.setShop(shop.get());
    EXPECT_EQ(late.name(), "");
    late.setStore(store.get());
    EXPECT_EQ(late.name(), "Ann");
    EXPECT_EQ(late.shipId(), "pickup");
}

TEST_F(Checkout, AddressRules) {
    const struct {
        const char *name, *city, *street;
        bool valid;
    } cases[] = {
        {"Ann", "Oulu", "Main 1", true},   {"", "Oulu", "Main 1", false},
        {"   ", "Oulu", "Main 1", false},  {"Ann", " \t", "Main 1", false},
        {"Ann", "Oulu", "  ", false},      {" A ", " O ", " M ", true},
    };
    // The email is left empty in every case, which shows that it never decides validity. The other
    // three fields must hold something besides spaces and tabs: " A " passes, " \t" does not.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "|" + c.city + "|" + c.street);
        EXPECT_EQ(addressValid({c.name, "", c.city, c.street}), c.valid);
    }
    // An error needs both flags true and a blank text. One false flag, or a single visible
    // character, is enough to keep the field quiet.
    EXPECT_EQ(fieldError(false, true, ""), "");
    EXPECT_EQ(fieldError(true, true, "  "), "Required");
    EXPECT_EQ(fieldError(true, false, ""), "");
    EXPECT_EQ(fieldError(true, true, "x"), "");
    // The empty email is passed over because it is optional, so the search goes on to the blank
    // street. An empty result means that no field is in error.
    EXPECT_EQ(firstFieldInError({"Ann", "", "Oulu", " "}), "street");
    EXPECT_EQ(firstFieldInError({"Ann", "", "Oulu", "Main 1"}), "");
}

TEST_F(Checkout, ErrorsShowOnlyAfterTheFirstPressAndFollowTyping) {
    open({{"tk-cart", R"({"a":1})"}});
    // Kept for the end of the test, where the file must still hold exactly this text: a refused
    // address may not save a profile.
    const std::string profileBefore = *stored("tk-profile");
    EXPECT_EQ(checkout->nameError(), "");
    EXPECT_EQ(checkout->cityError(), "");
    EXPECT_EQ(checkout->streetError(), "");

    fill("   ", "", "", "Main 1");
    // Both spies start after fill(), so the edits it makes are not counted.
    QSignalSpy formChanged(checkout.get(), &CheckoutState::formChanged);
    QSignalSpy refused(checkout.get(), &CheckoutState::addressRefused);
    checkout->continueToDelivery();
    EXPECT_EQ(checkout->step(), 1);
    // Each refusal names the first field in error, top to bottom.
    ASSERT_EQ(refused.count(), 1);
    // takeFirst() also empties the spy, which is why the next press is again expected to give a
    // count of 1.
    EXPECT_EQ(refused.takeFirst().at(0).toString(), "name");
    checkout->setName("Ann");
    checkout->continueToDelivery();
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused.takeFirst().at(0).toString(), "city");
    // Once the first press has been made, errors are worked out from the current text: a name that
    // was already accepted is in error again as soon as it turns blank, without another press.
    checkout->setName("   ");
    EXPECT_EQ(checkout->nameError(), "Required");
    EXPECT_EQ(checkout->cityError(), "Required");
    EXPECT_EQ(checkout->streetError(), "");
    EXPECT_GE(formChanged.count(), 1);

    checkout->setCity("T");
    EXPECT_EQ(checkout->cityError(), "");
    checkout->setCity("");
    EXPECT_EQ(checkout->cityError(), "Required");

    QTest::qWait(50);  // a save, had one started, would have reached the file by now
    EXPECT_EQ(stored("tk-profile"), profileBefore);
    // The store's profile in memory must be untouched too, not just the file.
    EXPECT_EQ(store->profile().name, "");
}

TEST_F(Checkout, ValidAddressMovesOnAndSavesTheTrimmedProfile) {
    open({{"tk-cart", R"({"a":1})"}});
    fill("  Ann  ", "", " Oulu", "Main St 1 ");
    checkout->continueToDelivery();
    EXPECT_EQ(checkout->step(), 2);
    // Checked without running the event loop: the store holds the trimmed profile as soon as
    // continueToDelivery() returns, while the file follows later and has to be waited for.
    EXPECT_EQ(store->profile().name, "Ann");
    EXPECT_EQ(store->profile().email, "");
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return stored("tk-profile")->find(R"("name":"Ann","email":"")") != std::string::npos;
    }));
    // The inputs keep what was typed.
    EXPECT_EQ(checkout->name(), "  Ann  ");

    // Back keeps the texts and the choice.
    checkout->chooseShipping("express");
    checkout->back();
    EXPECT_EQ(checkout->step(), 1);
    EXPECT_EQ(checkout->city(), " Oulu");
    EXPECT_EQ(checkout->shipId(), "express");
}

TEST_F(Checkout, StepPillsMarkDoneCurrentAndAhead) {
    // The last argument is the current step. A step before it trades its number for a tick, so
    // step 1 seen from step 2 reads "✓ Address"; the current step and later ones keep their
    // numbers.
    const StepPill done = stepPill(1, "Address", 2);
    EXPECT_EQ(done.text, "\u2713 Address");
    EXPECT_EQ(done.place, CheckoutState::Done);

    const StepPill current = stepPill(2, "Delivery", 2);
    EXPECT_EQ(current.text, "2 Delivery");
    EXPECT_EQ(current.place, CheckoutState::Current);

    const StepPill ahead = stepPill(3, "Review", 2);
    EXPECT_EQ(ahead.text, "3 Review");
    EXPECT_EQ(ahead.place, CheckoutState::Ahead);

    open({{"tk-cart", R"({"a":1})"}});
    QStringList texts;
    QList<int> places;
    // The page receives each pill as a map with the keys "text" and "place", so renaming a key
    // breaks its readers without a compile error. At step 1 nothing is done yet.
    for (const QVariant& pill : checkout->pills()) {
        texts << pill.toMap()["text"].toString();
        places << pill.toMap()["place"].toInt();
    }
    EXPECT_EQ(texts, QStringList({"1 Address", "2 Delivery", "3 Review"}));
    EXPECT_EQ(places, QList<int>({CheckoutState::Current, CheckoutState::Ahead,
                                  CheckoutState::Ahead}));
}

TEST_F(Checkout, DeliveryChoiceDrivesTheTilesAndTheSummary) {
    open({kSilverHistory, {"tk-cart", R"({"a":3,"b":2})"}});
    const ShipOptionListModel& options = *checkout->shipOptions();
    // Watches the model through the whole test and aborts on a breach of the item model contract,
    // such as a row change announced with a wrong index.
    QAbstractItemModelTester tester(checkout->shipOptions(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Reads one role from every row as text, so booleans come back as "true" and "false".
    const auto column = [&](int role) {
        QStringList texts;
        for (int row = 0; row < options.rowCount(); ++row)
            texts << options.index(row).data(role).toString();
        return texts;
    };
    EXPECT_EQ(column(ShipOptionListModel::PriceTextRole), QStringList({"Free", "€4.90", "€9.90"}));
    EXPECT_EQ(column(ShipOptionListModel::TitleRole).first(), "Store pick-up 🏪");
    EXPECT_EQ(column(ShipOptionListModel::SelectedRole), QStringList({"true", "false", "false"}));
    EXPECT_EQ(checkout->chosenShipId(), "pickup");
    EXPECT_EQ(checkout->summary()->deliveryText(), "Free");
    // 3 × €10.00 + 2 × €5.00 is €40.00; Silver takes 5 %, or €2.00, and pick-up adds nothing,
    // which leaves €38.00.
    EXPECT_EQ(checkout->summary()->totalText(), "€38.00");

    // The options are made once: a store change leaves them alone, a choice changes the two
    // rows it deselects and selects.
    QSignalSpy resets(checkout->shipOptions(), &QAbstractItemModel::modelReset);
    QSignalSpy changedRows(checkout->shipOptions(), &QAbstractItemModel::dataChanged);
    QSignalSpy storeChanges(store.get(), &ShopStore::changed);
    runTask(store->saveProfile("Ann", ""));
    // Proves that the store did announce a change; without this the zero changed rows below would
    // say nothing.
    ASSERT_EQ(storeChanges.count(), 1);
    EXPECT_EQ(changedRows.count(), 0);

    QSignalSpy reviewChanged(checkout.get(), &CheckoutState::reviewChanged);
    checkout->chooseShipping("std");
    EXPECT_EQ(reviewChanged.count(), 1);
    EXPECT_EQ(checkout->chosenShipId(), "std");
    // Two separate signals, one for the row that loses the selection and one for the row that
    // gains it. A model reset would make the view rebuild its tiles.
    EXPECT_EQ(changedRows.count(), 2);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(column(ShipOptionListModel::SelectedRole), QStringList({"false", "true", "false"}));
    EXPECT_EQ(checkout->summary()->subtotalText(), "€40.00");
    EXPECT_TRUE(checkout->summary()->showsDiscount());
    EXPECT_EQ(checkout->summary()->discountLabel(), "Loyalty discount (Silver \u22125%)");
    EXPECT_EQ(checkout->summary()->discountText(), "\u2212€2.00");
    EXPECT_EQ(checkout->summary()->deliveryText(), "€4.90");
    // €40.00 − €2.00 + €4.90: the discount is taken from the goods only, not from the delivery.
    // Taken from both it would be about €2.25.
    EXPECT_EQ(checkout->summary()->totalText(), "€42.90");

    // An id the catalogue does not know falls back to the first option.
    checkout->chooseShipping("gone");
    EXPECT_EQ(checkout->chosenShipId(), "pickup");
    EXPECT_EQ(column(ShipOptionListModel::SelectedRole), QStringList({"true", "false", "false"}));
    EXPECT_EQ(checkout->summary()->deliveryText(), "Free");
}

// Up to 50 options every tile shows in the page; from 51 on they scroll in a list of their own.
TEST(ShipOptions, MoreThanFiftyScrollInAListOfTheirOwn) {
    ShipOptionListModel options;
    QSignalSpy changes(&options, &ShipOptionListModel::inOwnListChanged);
    const auto optionsOf = [](int count) {
        std::vector<ShipOption> made(static_cast<size_t>(count));
        // Gives every option an id of its own, "o0", "o1" and so on, so that no two rows can be
        // mistaken for each other.
        for (int i = 0; i < count; ++i) made[size_t(i)].id = "o" + std::to_string(i);
        return made;
    };
    const struct {
        int count;
        bool inOwnList;
        int changes;
    } cases[] = {{0, false, 0}, {50, false, 0}, {51, true, 1}, {20'000, true, 1}, {3, false, 2}};
    // One model runs through all cases in order, so the signal counts add up: 50 to 51 turns the
    // flag on (1), 20,000 leaves it on (still 1) and 3 turns it off (2). Reordering the cases
    // changes the expected counts.
    for (const auto& c : cases) {
        options.setOptions(optionsOf(c.count));
        EXPECT_EQ(options.inOwnList(), c.inOwnList) << c.count << " options";
        EXPECT_EQ(changes.size(), c.changes) << "after " << c.count << " options";
    }
}

TEST_F(Checkout, NoDiscountLineInAZeroPercentTier) {
    // Without an order history there are no points and so no discount. The line is then left out
    // rather than shown as €0.00.
    open({{"tk-cart", R"({"c":3})"}});
    EXPECT_FALSE(checkout->summary()->showsDiscount());
    EXPECT_EQ(checkout->summary()->subtotalText(), "€7.50");
    EXPECT_EQ(deliveryPriceText(0.0), "Free");
    EXPECT_EQ(deliveryPriceText(0.001), "€0.00");  // only exactly 0 is free
}

// The summary is made again for each change of the cart or of the choice, and announced only
// when one of its texts changed: typing and a profile write leave it alone.
TEST_F(Checkout, SummaryFollowsTheStoreAndTheChoiceOncePerChange) {
    open({{"tk-cart", R"({"a":1})"}});
    QSignalSpy reviewChanged(checkout.get(), &CheckoutState::reviewChanged);
    QSignalSpy summaryChanges(checkout->summary(), &OrderSummary::changed);
    runTask(store->addToCart("b"));
    EXPECT_GE(reviewChanged.count(), 1);
    // reviewChanged may fire more than once for one cart change, but the summary must fire exactly
    // once: its texts move from €10.00 to €15.00 in a single step.
    EXPECT_EQ(summaryChanges.count(), 1);
    EXPECT_EQ(checkout->summary()->subtotalText(), "€15.00");

    checkout->setName("Ann");
    runTask(store->saveProfile("Ann", ""));
    EXPECT_EQ(summaryChanges.count(), 1);

    checkout->chooseShipping("std");
    EXPECT_EQ(summaryChanges.count(), 2);
    EXPECT_EQ(checkout->summary()->deliveryText(), "€4.90");
}

TEST_F(Checkout, ReviewShowsTheAddressLineAndEveryCartLine) {
    open({{"tk-cart", R"({"a":2,"c":3,"gone":1})"}});
    ASSERT_NO_FATAL_FAILURE(toReview("express"));
    EXPECT_EQ(checkout->addressLine(), "Ann \u00B7 Main St 1, Oulu \u00B7 Express");
    const QVariantList lines = checkout->reviewLines();
    // The cart holds three slugs, but "gone" is not in the catalogue, so it has no name or price
    // to show and gets no review line.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].toMap()["label"].toString(), "🔥 Apron \u00D7 2");
    EXPECT_EQ(lines[0].toMap()["value"].toString(), "€20.00");
    EXPECT_EQ(lines[1].toMap()["label"].toString(), "🛍️ Clamp \u00D7 3");
    EXPECT_EQ(lines[1].toMap()["value"].toString(), "€7.50");

    checkout->back();
    EXPECT_EQ(checkout->step(), 2);
    EXPECT_EQ(checkout->shipId(), "express");
}

TEST_F(Checkout, PlacingStoresTheOrderOnceAndShowsTheSuccessTexts) {
    open({kSilverHistory, {"tk-cart", R"({"a":3,"b":2})"}});
    checkout->setEmail("");
    ASSERT_NO_FATAL_FAILURE(toReview("std"));
    // Blanks the email after the profile was saved with one. The order must take its address from
    // the form as it stands at the press, trimmed to an empty email.
    checkout->setEmail("  ");
    checkout->placeOrder();
    // placing() is true before the event loop runs again, and that is what makes the second press
    // below harmless: it finds an order already under way.
    EXPECT_TRUE(checkout->placing());
    checkout->placeOrder();  // a second press while placing
    ASSERT_NO_FATAL_FAILURE(awaitPlaced());
    checkout->placeOrder();  // and one after

    ASSERT_TRUE(checkout->placed());
    const std::vector<Order> orders = store->orders();
    // The seeded TK-1 and the new order. Three presses must add one order, and it goes to the
    // front of the list.
    ASSERT_EQ(orders.size(), 2u);
    const Order& order = orders.front();
    EXPECT_EQ(order.discount, 2.0);
    EXPECT_EQ(order.total, 42.9);
    // €38.00 after the discount plus €4.90 delivery is €42.90, which earns 43 points.
    EXPECT_EQ(order.pointsEarned, 43);
    EXPECT_EQ(order.shippingLabel, "Standard");
    const std::vector<std::pair<std::string, std::string>> address = {
        {"name", "Ann"}, {"email", ""}, {"city", "Oulu"}, {"street", "Main St 1"}};
    // Compares a list of pairs, so the order of the fields counts as well as their values; the
    // stored JSON must keep the same order.
    EXPECT_EQ(order.address, address);
    EXPECT_NE(stored("tk-orders")->find(R"("address":{"name":"Ann","email":"","city":"Oulu",)"
                                        R"("street":"Main St 1"})"),
              std::string::npos);

    EXPECT_EQ(checkout->placedMessage(),
              QString::fromStdString("Order " + order.id + " is saved in your account history."));
    EXPECT_EQ(checkout->placedPointsText(), "+43 loyalty points earned");
    EXPECT_EQ(checkout->placedSpokenName(),
              QString::fromStdString("Order placed! Order " + order.id +
                                     " is saved in your account history. +43 loyalty points "
                                     "earned"));
    // The cart is empty now, but the placed order wins over the empty case.
    EXPECT_EQ(store->cartCount(), 0);
    EXPECT_FALSE(checkout->empty());
}

// A write that fails (here the file has been replaced by a folder) must not be shown as saved.
TEST_F(Checkout, AnOrderThisDeviceCouldNotKeepIsNotShownAsSaved) {
    open({{"tk-cart", R"({"a":1})"}});
    ASSERT_NO_FATAL_FAILURE(toReview("std"));
    const auto file = dir.path() / "preferences.json";
    // toReview() has waited for the profile save, so that write cannot recreate the file between
    // these two calls. A folder at this path then makes the order's write fail.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    checkout->placeOrder();
    ASSERT_NO_FATAL_FAILURE(awaitPlaced());

    ASSERT_TRUE(checkout->placed());
    // The order is in the store's memory even though the file write failed, and its points, 15 for
    // €10.00 + €4.90, are announced all the same.
    const std::string id = store->orders().front().id;
    EXPECT_EQ(checkout->placedMessage(),
              QString::fromStdString("Order " + id +
                                     " could not be saved on this device. The shop keeps trying "
                                     "while it is open."));
    EXPECT_EQ(checkout->placedPointsText(), "+15 loyalty points earned");
}

TEST_F(Checkout, FromThePressToThePlacedOrderTheEmptyCaseNeverShows) {
    open({{"tk-cart", R"({"a":3,"b":2})"}});
    ASSERT_NO_FATAL_FAILURE(toReview("std"));
    // What the page would show at every announcement on the way.
    struct Seen {
        bool empty, placing, placed;
        int step;
    };
    std::vector<Seen> seen;
    const auto look = [&] {
        seen.push_back(
            {checkout->empty(), checkout->placing(), checkout->placed(), checkout->step()});
    };
    QObject::connect(checkout.get(), &CheckoutState::reviewChanged, look);
    QObject::connect(checkout.get(), &CheckoutState::placedChanged, look);
    QObject::connect(checkout.get(), &CheckoutState::stepChanged, look);
    // Placing empties the cart in the store, so the store's own signal is the likeliest moment for
    // empty() to turn true too early.
    QObject::connect(store.get(), &ShopStore::changed, look);
    checkout->placeOrder();
    ASSERT_NO_FATAL_FAILURE(awaitPlaced());
    ASSERT_TRUE(checkout->placed());
    // Without some looks the loop would pass while checking nothing.
    ASSERT_GE(seen.size(), 2u);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE("look " + std::to_string(i));
        EXPECT_FALSE(seen[i].empty);
        // While the order is under way the page must stay on the review: not yet placed, and still
        // at step 3.
        if (seen[i].placing) {
            EXPECT_FALSE(seen[i].placed);
            EXPECT_EQ(seen[i].step, 3);
        }
    }
    // At least one look must fall within the placing phase, or the two checks above would never
    // have run.
    EXPECT_GE(std::count_if(seen.begin(), seen.end(), [](const Seen& s) { return s.placing; }),
              1);
}

TEST_F(Checkout, EmptyCartAndUnplaceableCart) {
    open();
    EXPECT_TRUE(checkout->empty());

    open({{"tk-cart", R"({"a":1})"}});
    ASSERT_NO_FATAL_FAILURE(toReview());
    // The review is reached with a valid cart, and only then is its content swapped for a slug the
    // catalogue lacks, so placeOrder() meets a cart that has an entry but nothing to sell.
    runTask(store->setQty("a", 0));
    runTask(store->addToCart("gone"));
    checkout->placeOrder();
    ASSERT_NO_FATAL_FAILURE(awaitPlaced());
    EXPECT_FALSE(checkout->placed());
    // empty() goes by lines the catalogue knows, not by raw cart entries: "gone" is in the cart
    // and the page still counts as empty.
    EXPECT_TRUE(checkout->empty());
    EXPECT_TRUE(store->orders().empty());
}

// A total beyond the double range cannot be placed: every press says why (the text changes on
// each one, so it is heard again), nothing is stored, and the reason goes once the total can be
// shown again.
TEST_F(Checkout, AnOrderTooLargeToPlaceSaysWhyOnEveryPress) {
    open({{"tk-cart", R"({"a":2})"}});
    // Two at 1e308 make 2e308, above the largest double of about 1.8e308, so the total becomes
    // infinite; one alone still fits.
    ShopView huge{Shop::parse(Json::parse(R"([{"slug":"a","name":"A","price":1e308}])"),
                              Json::parse(R"({"tiers":[{"id":"bronze","name":"Bronze",
                                        "min":0,"discount":0}],"shipping":[{"id":"std",
                                        "label":"Standard","eta":"3 days","cost":4.9}]})"))};
    // Replaces the fixture's shop in the running checkout. This catalogue offers only "std", which
    // toReview() then chooses.
    checkout->setShop(&huge);
    ASSERT_NO_FATAL_FAILURE(toReview("std"));
    const auto cartBefore = stored("tk-cart");
    const QString why = QStringLiteral(
        "The total is too large to place this order. Remove something from the cart and try "
        "again.");
    EXPECT_EQ(checkout->placeRefusal(), "");

    QSignalSpy refusals(checkout.get(), &CheckoutState::placeRefusalChanged);
    // The second press starts with the same reason already showing, and a plain assignment of an
    // equal text would announce nothing. It must still signal.
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        checkout->placeOrder();
        EXPECT_FALSE(checkout->placing());
        EXPECT_FALSE(checkout->placed());
        EXPECT_EQ(checkout->placeRefusal(), why);
        // The last change of this press brought the reason.
        ASSERT_FALSE(refusals.isEmpty());
        EXPECT_EQ(refusals.takeLast().value(0).toString(), why);
        refusals.clear();
    }
    EXPECT_EQ(checkout->step(), 3);
    EXPECT_TRUE(store->orders().empty());
    // A refused order leaves the cart as it was, in the file and in memory, so the customer can
    // reduce it.
    EXPECT_EQ(stored("tk-cart"), cartBefore);
    EXPECT_EQ(store->cartCount(), 2);

    runTask(store->setQty("a", 1));  // €1e+308 is an amount again
    // The store's change alone clears the reason; no further press is needed.
    EXPECT_EQ(checkout->placeRefusal(), "");
    checkout->placeOrder();
    ASSERT_NO_FATAL_FAILURE(awaitPlaced());
    EXPECT_TRUE(checkout->placed());

    // Leaving the review takes the reason away too.
    open({{"tk-cart", R"({"a":2})"}});
    checkout->setShop(&huge);
    ASSERT_NO_FATAL_FAILURE(toReview("std"));
    checkout->placeOrder();
    ASSERT_EQ(checkout->placeRefusal(), why);
    checkout->back();
    EXPECT_EQ(checkout->placeRefusal(), "");
    checkout.reset();  // before the shop it shows
}

TEST_F(Checkout, OrderIsStoredWhenThePageClosesWhilePlacing) {
    open({{"tk-cart", R"({"a":1})"}});
    ASSERT_NO_FATAL_FAILURE(toReview());
    // The event loop does not run between the press and the reset, so the checkout is gone while
    // the order is still being placed. The rest of the work must not depend on it.
    checkout->placeOrder();
    checkout.reset();
    // The emptied cart in the file shows that the placing ran to its end.
    EXPECT_TRUE(QTest::qWaitFor([&] { return stored("tk-cart") == "{}"; }, 10'000));
    EXPECT_EQ(store->orders().size(), 1u);
}

}  // namespace
}  // namespace tk::test

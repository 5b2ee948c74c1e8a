// SPDX-License-Identifier: MIT
// The loyalty page's rules and texts, and LoyaltyState following a real store.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "loyalty_fixture.h"
#include "run_task.h"
#include "texts/tier_text.h"
#include "ui/loyalty/loyalty_state.h"
#include "ui/shell/shop_view.h"

namespace tk {
namespace {

using test::runTask;

// Checks the loyalty functions on plain values first, then LoyaltyState and its tier model on a
// store seeded through a preferences file. The progress cases run through one helper that takes
// the current and next tier from the shop's own lookups and passes them to the point, fraction and
// markup functions. The state tests hand over a store and a shop, in either order, change the
// store through its tasks and read the card and the ladder back. Signal spies show which changes
// were announced.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

struct ProgressCase {
    const char* what;
    std::int64_t points;
    const char* current;
    std::optional<std::int64_t> remaining;  // none: no next tier
    double progress;
    const char* text;
};

// The tiers come from the shop's lookups instead of the case, so a wrong lookup fails here too.
// With 120 points the next tier is silver at 500: 500 - 120 = 380 remain and 120 / 500 = 0.24 is
// done.
void expectProgress(const Shop& shop, const ProgressCase& c) {
    SCOPED_TRACE(c.what);
    const Tier& current = shop.tierFor(c.points);
    const Tier* next = shop.nextTierFor(c.points);
    EXPECT_EQ(current.id, c.current);
    // Must stop the helper on a mismatch, because the lines below dereference the optional
    // whenever a next tier exists. It returns from this helper only, so the caller's loop still
    // runs its other cases.
    ASSERT_EQ(next != nullptr, c.remaining.has_value());
    if (next) {
        EXPECT_EQ(remainingPoints(c.points, *next), *c.remaining);
    }
    EXPECT_DOUBLE_EQ(tierProgress(c.points, current, next), c.progress);
    EXPECT_EQ(progressMarkup(c.points, next), QString::fromUtf8(c.text));
}

TEST(LoyaltyProgress, FollowsTheTierLookups) {
    const Shop shop = test::tierShop();
    // Progress runs from the current threshold to the next one, not from zero: 1000 points are
    // (1000 - 500) / (1500 - 500) = 0.5 of the way from silver to gold. A threshold itself already
    // belongs to the higher tier, so 500 points start again at 0.0.
    const ProgressCase cases[] = {
        {"no points", 0, "bronze", 500, 0.0,
         "<b>500</b> more points to <b>Silver</b> (5% off every order)"},
        {"between bronze and silver", 120, "bronze", 380, 0.24,
         "<b>380</b> more points to <b>Silver</b> (5% off every order)"},
        {"exactly silver's threshold", 500, "silver", 1000, 0.0,
         "<b>1000</b> more points to <b>Gold</b> (10% off every order)"},
        {"half way to gold", 1000, "silver", 500, 0.5,
         "<b>500</b> more points to <b>Gold</b> (10% off every order)"},
        {"one short of gold", 1499, "silver", 1, 0.999,
         "<b>1</b> more points to <b>Gold</b> (10% off every order)"},
        {"exactly gold's threshold", 1500, "gold", std::nullopt, 1.0,
         "You reached Gold — the top of the Tovo Club. Enjoy the view. 🏆"},
        {"far above the top", 1000000, "gold", std::nullopt, 1.0,
         "You reached Gold — the top of the Tovo Club. Enjoy the view. 🏆"},
        // Below the first threshold the first tier is current and next at once: zero over
        // zero is never reached, a negative numerator gives minus infinity, clamped to 0.
        {"negative points", -5, "bronze", 5, 0.0,
         "<b>5</b> more points to <b>Bronze</b> (0% off every order)"},
    };
    for (const auto& c : cases) expectProgress(shop, c);
}

TEST(LoyaltyProgress, BelowEveryThresholdTheFirstTierIsCurrentAndNext) {
    // No tier starts at zero here. With 40 points even the lowest threshold of 100 is out of
    // reach, so both lookups give the first tier, 60 points remain and the progress is clamped to
    // 0.
    const Shop shop =
        test::shopWithTiers({{"silver", "Silver", 100, 5}, {"gold", "Platinum", 300, 10}});
    expectProgress(shop, {"40 points", 40, "silver", 60, 0.0,
                          "<b>60</b> more points to <b>Silver</b> (5% off every order)"});
    // The top sentence names Gold whatever the top tier is called.
    expectProgress(shop, {"top", 300, "gold", std::nullopt, 1.0,
                          "You reached Gold — the top of the Tovo Club. Enjoy the view. 🏆"});
}

TEST(LoyaltyProgress, ExtremeValuesNeitherTrapNorOverflow) {
    const Tier low{"a", "A", kMin, 0};
    const Tier high{"b", "B", kMax, 0};
    EXPECT_EQ(remainingPoints(kMin, high), kMax);  // saturates
    // The smallest overflow: kMax minus -1 is one more than the type can hold. The next check is
    // back in range and must be exact.
    EXPECT_EQ(remainingPoints(-1, high), kMax);
    EXPECT_EQ(remainingPoints(kMax - 1, high), 1);
    // The span from kMin to kMax does not fit into 64 signed bits, so a plain integer subtraction
    // would overflow. As floating point it is 2^63 over about 2^64, which is one half.
    EXPECT_DOUBLE_EQ(tierProgress(0, low, &high), 0.5);
    EXPECT_DOUBLE_EQ(tierProgress(kMax, high, &high), 0.0);  // 0 / 0
    // Without a next tier the progress is full, whatever the points and the current threshold are.
    EXPECT_DOUBLE_EQ(tierProgress(kMax, low, nullptr), 1.0);
}

TEST(LoyaltyTexts, CardLinesAndLadderTexts) {
    EXPECT_EQ(memberNameText(""), "UNNAMED TOVO");
    EXPECT_EQ(memberNameText("Ann"), "ANN");
    EXPECT_EQ(memberNameText("  "), "  ");  // only an empty name is unnamed
    // Upper-casing has to work on characters, not bytes: both letters outside ASCII take two bytes
    // in UTF-8.
    EXPECT_EQ(memberNameText("Åsa Öberg"), QString::fromUtf8("ÅSA ÖBERG"));
    EXPECT_EQ(pointsText(120), "120 pts");
    EXPECT_EQ(pointsText(0), "0 pts");

    // Each value is used twice, once as a threshold and once as a discount. Zero has its own
    // wording in both texts. A negative threshold is printed as it is, while a negative discount
    // reads like no discount. The discount texts carry the typographic minus sign, not the ASCII
    // hyphen seen in the -10 threshold.
    const struct {
        std::int64_t value;
        const char* threshold;
        const char* discount;
    } cases[] = {
        {0, "From the first order", "Welcome tier"},
        {5, "5+ points", "−5% on every order"},
        {500, "500+ points", "−500% on every order"},
        {-10, "-10+ points", "Welcome tier"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(tierThresholdText(c.value), QString::fromUtf8(c.threshold));
        EXPECT_EQ(tierDiscountText(c.value), QString::fromUtf8(c.discount));
    }
    const Tier silver{"silver", "Silver", 500, 5};
    EXPECT_EQ(tierRowName(silver, true), QString::fromUtf8("Silver · you"));
    EXPECT_EQ(tierRowName(silver, false), "Silver");
}

TEST(LoyaltyTexts, CatalogueNamesAreEscapedInTheStyledParagraph) {
    // The paragraph is styled text, so an unescaped name would be read as tags and change the
    // formatting. Only the name is escaped; the bold tags around it stay markup.
    const Tier odd{"x", "<i>Gold</i> & co", 10, 3};
    EXPECT_EQ(progressMarkup(0, &odd),
              "<b>10</b> more points to <b>&lt;i&gt;Gold&lt;/i&gt; &amp; co</b> (3% off every "
              "order)");
}

TEST(LoyaltyTexts, CardTierByTierIdWithBronzeForOthers) {
    // The match is on the exact id, including case: "Gold" with a capital letter falls back to
    // bronze just as an unknown or empty id does.
    const struct {
        const char* id;
        LoyaltyState::CardTier tier;
    } cases[] = {
        {"bronze", LoyaltyState::Bronze}, {"silver", LoyaltyState::Silver},
        {"gold", LoyaltyState::Gold},     {"platinum", LoyaltyState::Bronze},
        {"Gold", LoyaltyState::Bronze},   {"", LoyaltyState::Bronze},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(cardTier(c.id), c.tier);
    }
}

// One ladder row as plain values. The defaulted comparison lets a test compare the whole ladder
// with a list of expected rows at once.
struct RowTexts {
    QString name, threshold, discount;
    bool current;
    bool operator==(const RowTexts&) const = default;
};

// Reads the rows through the model's index and roles, the way a view does, so the role mapping is
// tested along with the texts.
std::vector<RowTexts> rows(const LoyaltyState& state) {
    std::vector<RowTexts> result;
    const TierListModel& model = *state.tiers();
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex at = model.index(row);
        result.push_back({at.data(TierListModel::NameRole).toString(),
                          at.data(TierListModel::ThresholdRole).toString(),
                          at.data(TierListModel::DiscountRole).toString(),
                          at.data(TierListModel::CurrentRole).toBool()});
    }
    return result;
}

class LoyaltyStateTest : public ::testing::Test {
protected:
    test::TempDir _folder;
    // The state receives plain pointers to the shop and the store, so both must outlive it.
    // Fixture members outlive a test's locals, and each test declares its store before its state.
    ShopView _shop{test::tierShop()};
};

TEST_F(LoyaltyStateTest, BronzeMemberWithoutName) {
    // The member's points are the sum of the stored orders: 100 + 20 = 120, which stays below
    // silver's 500 and leaves 380 to go.
    auto store = test::loadedStore(_folder, {"", "004217913358", {100, 20}});
    LoyaltyState state;
    state.setStore(store.get());
    state.setShop(&_shop);

    EXPECT_EQ(state.cardNumber(), "004217913358");
    EXPECT_EQ(state.prettyCard(), "0042 1791 3358");
    EXPECT_EQ(state.memberName(), "UNNAMED TOVO");
    EXPECT_EQ(state.pointsText(), "120 pts");
    EXPECT_EQ(state.tierName(), "BRONZE");
    EXPECT_EQ(state.cardTier(), LoyaltyState::Bronze);
    EXPECT_DOUBLE_EQ(state.progress(), 0.24);
    EXPECT_EQ(state.progressText(), "<b>380</b> more points to <b>Silver</b> (5% off every order)");
    const std::vector<RowTexts> expected = {
        {QString::fromUtf8("Bronze · you"), "From the first order", "Welcome tier", true},
        {"Silver", "500+ points", QString::fromUtf8("−5% on every order"), false},
        {"Gold", "1500+ points", QString::fromUtf8("−10% on every order"), false},
    };
    EXPECT_EQ(rows(state), expected);
}

TEST_F(LoyaltyStateTest, GoldMemberAtTheTop) {
    auto store = test::loadedStore(_folder, {"Ann", "123456789012", {1600}});
    LoyaltyState state;
    // The shop is set before the store here, the reverse of the bronze test; the result must not
    // depend on the order.
    state.setShop(&_shop);
    state.setStore(store.get());

    EXPECT_EQ(state.memberName(), "ANN");
    EXPECT_EQ(state.tierName(), "GOLD");
    EXPECT_EQ(state.cardTier(), LoyaltyState::Gold);
    EXPECT_DOUBLE_EQ(state.progress(), 1.0);
    EXPECT_EQ(state.progressText(),
              QString::fromUtf8("You reached Gold — the top of the Tovo Club. Enjoy the view. 🏆"));
    const auto ladder = rows(state);
    ASSERT_EQ(ladder.size(), 3u);
    EXPECT_FALSE(ladder[0].current);
    EXPECT_FALSE(ladder[1].current);
    EXPECT_TRUE(ladder[2].current);
    EXPECT_EQ(ladder[2].name, QString::fromUtf8("Gold · you"));
}

TEST_F(LoyaltyStateTest, FollowsEveryChangeTheStoreAnnounces) {
    auto store = test::loadedStore(_folder, {"", "004217913358", {}});
    LoyaltyState state;
    state.setStore(store.get());
    // Without the catalogue the card is there, the tiers are not yet.
    EXPECT_EQ(state.cardNumber(), "004217913358");
    // The ladder needs both the store and the catalogue. It is empty while the shop is missing and
    // empties again at the end of this test, when the store is taken away and the shop stays.
    EXPECT_EQ(state.tiers()->rowCount(), 0);
    EXPECT_EQ(state.tierName(), "");
    state.setShop(&_shop);
    EXPECT_EQ(state.tiers()->rowCount(), 3);

    QSignalSpy changed(&state, &LoyaltyState::changed);
    runTask(store->saveProfile("Bo", ""));
    // At least one signal is required, not an exact number, so a save may announce itself more
    // than once.
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(state.memberName(), "BO");

    runTask(store->reset());
    EXPECT_EQ(state.memberName(), "UNNAMED TOVO");
    // A reset gives the member a new card number. Its value is not known in advance, so it is
    // compared with the store's own profile and checked for its 12 digits.
    EXPECT_NE(state.cardNumber(), "004217913358");
    EXPECT_EQ(state.cardNumber(), QString::fromStdString(store->profile().card));
    EXPECT_EQ(state.cardNumber().size(), 12);

    // A store set again to the same one changes nothing; a cleared store empties the card.
    changed.clear();
    state.setStore(store.get());
    EXPECT_EQ(changed.count(), 0);
    state.setStore(nullptr);
    EXPECT_EQ(state.cardNumber(), "");
    EXPECT_EQ(state.tiers()->rowCount(), 0);
}

// The ladder's rows are made once per catalogue: a store change keeps them, and a change of
// tier only changes the rows that lose and gain the mark.
TEST_F(LoyaltyStateTest, StoreChangesKeepTheLadderRowsAndOnlyMoveTheMark) {
    auto store = test::loadedStore(_folder, {"", "004217913358", {600}});
    LoyaltyState state;
    state.setStore(store.get());
    state.setShop(&_shop);
    // Watches the model for the rest of the test and aborts the program as soon as its signals and
    // its contents disagree.
    QAbstractItemModelTester tester(state.tiers(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The 600 points lie between 500 and 1500, so the mark starts on silver, row 1. The spies are
    // made after this check and therefore count only what the store changes cause.
    ASSERT_TRUE(rows(state)[1].current);
    QSignalSpy resets(state.tiers(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(state.tiers(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(state.tiers(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy changedRows(state.tiers(), &QAbstractItemModel::dataChanged);

    // The same tier: no row changes, while the card follows.
    runTask(store->saveProfile("Bo", ""));
    EXPECT_EQ(state.memberName(), "BO");
    EXPECT_EQ(changedRows.count(), 0);

    // Back to no points: Silver loses the mark, Bronze gains it; Gold is untouched.
    runTask(store->reset());
    EXPECT_EQ(state.tierName(), "BRONZE");
    std::vector<int> changed;
    for (const QList<QVariant>& signal : changedRows) {
        // The first two arguments of dataChanged are the top-left and bottom-right index of the
        // changed range. Spreading each range into row numbers accepts one signal for rows 0 to 1
        // as well as two single ones.
        const auto first = signal[0].value<QModelIndex>(), last = signal[1].value<QModelIndex>();
        for (int row = first.row(); row <= last.row(); ++row) changed.push_back(row);
    }
    std::sort(changed.begin(), changed.end());
    // Sorting makes the order of the signals irrelevant, but a row announced twice would still
    // fail: 0, 0, 1 is not 0, 1.
    EXPECT_EQ(changed, (std::vector<int>{0, 1}));
    EXPECT_EQ(rows(state)[0].name, QString::fromUtf8("Bronze · you"));
    EXPECT_EQ(rows(state)[1].name, "Silver");
    // A rebuilt ladder could show the same texts, so the absence of resets, insertions and
    // removals is what proves that the rows were kept.
    EXPECT_EQ(resets.count() + inserted.count() + removed.count(), 0);
}

// Tiers sharing an id are marked together, as the ladder compares ids.
TEST(TierListModel, MarksEveryRowOfTheCurrentId) {
    TierListModel model;
    model.setTiers({{"a", "A", 0, 0}, {"b", "B", 10, 1}, {"a", "A again", 20, 2}});
    model.setCurrentId("a");
    const auto current = [&](int row) {
        return model.index(row).data(TierListModel::CurrentRole).toBool();
    };
    EXPECT_TRUE(current(0));
    EXPECT_FALSE(current(1));
    EXPECT_TRUE(current(2));
    // No current id means no mark at all, so both rows that shared the id must lose it.
    model.setCurrentId(std::nullopt);
    EXPECT_FALSE(current(0) || current(1) || current(2));
}

TEST_F(LoyaltyStateTest, UnknownTierIdTakesTheBronzeCard) {
    // 60 points pass the threshold of 50, so the second tier is current. Its name still comes from
    // the catalogue; only the card's look falls back, because the id is none of the known ones.
    ShopView shop(test::shopWithTiers({{"starter", "Starter", 0, 0}, {"vip", "VIP", 50, 20}}));
    auto store = test::loadedStore(_folder, {"", "004217913358", {60}});
    LoyaltyState state;
    state.setStore(store.get());
    state.setShop(&shop);
    EXPECT_EQ(state.tierName(), "VIP");
    EXPECT_EQ(state.cardTier(), LoyaltyState::Bronze);
}

}  // namespace
}  // namespace tk

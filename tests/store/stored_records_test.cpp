// SPDX-License-Identifier: MIT
// The stored records' JSON forms and derived values, the time stamps and the order ids.
#include <chrono>
#include <limits>

#include <QTimeZone>

#include <gtest/gtest.h>

#include "core/stored_records.h"

namespace tk {
namespace {

using namespace std::chrono;
using Address = std::vector<std::pair<std::string, std::string>>;

// Checks how stored cart lines, orders and profiles are read from and written to JSON, and the
// helpers for time stamps, order ids, card grouping and capped sums. Reading fills in defaults for
// optional members that are missing or null, while a wrong type throws JsonFieldError. Writing
// puts members in a fixed order, so the expected results are compared as whole texts.
constexpr std::string_view kShoppingBags = "\U0001F6CD\uFE0F";

SysMicros at(sys_days day, microseconds sinceMidnight = {}) {
    return SysMicros(day) + sinceMidnight;
}

TEST(CartLineJson, MissingOptionalFieldsTakeDefaults) {
    const CartLine line = CartLine::fromJson(Json::parse(R"({"slug":"x","price":2,"qty":3})"));
    EXPECT_EQ(line.slug, "x");
    EXPECT_EQ(line.name, "x");
    EXPECT_EQ(line.emoji, kShoppingBags);
    EXPECT_EQ(line.price, 2.0);
    EXPECT_EQ(line.qty, 3);

    // null counts as missing, so name falls back to the slug. The quantity is cut towards zero,
    // -2.9 to -2, and the stored total of 99 is ignored.
    const CartLine nulls = CartLine::fromJson(
        Json::parse(R"({"slug":"y","name":null,"emoji":null,"price":1.5,"qty":-2.9,"total":99})"));
    EXPECT_EQ(nulls.name, "y");
    EXPECT_EQ(nulls.emoji, kShoppingBags);
    EXPECT_EQ(nulls.qty, -2);
}

TEST(CartLineJson, BreakingTheRulesIsAnError) {
    for (const char* text : {
             R"({"price":1,"qty":1})",                        // no slug
             R"({"slug":"x","qty":1})",                       // no price
             R"({"slug":"x","price":1})",                     // no qty
             R"({"slug":"x","price":1,"qty":null})",          // null qty counts as missing
             R"({"slug":"x","name":5,"price":1,"qty":1})",    // name not text
             R"({"slug":"x","emoji":[],"price":1,"qty":1})",  // emoji not text
             R"({"slug":"x","price":"1","qty":1})",           // price not a number
             R"([])",                                         // not an object
         }) {
        // The texts are all valid JSON, so parsing succeeds and the error has to come from
        // fromJson.
        EXPECT_THROW(CartLine::fromJson(Json::parse(text)), JsonFieldError) << text;
    }
}

TEST(CartLineJson, WritesMembersInOrderWithTotalLast) {
    // A line has no field for the total: 2.5 x 3 is worked out on writing. Prices are doubles and
    // keep a decimal point even when whole, as in 10.0, while quantities are integers.
    const CartLine line{"a", "Apron", "🔥", 2.5, 3};
    EXPECT_EQ(compactJson(line.toJson()),
              R"({"slug":"a","name":"Apron","emoji":"🔥","price":2.5,"qty":3,"total":7.5})");
    const CartLine whole{"b", "B", "☕", 10, 2};
    EXPECT_EQ(compactJson(whole.toJson()),
              R"({"slug":"b","name":"B","emoji":"☕","price":10.0,"qty":2,"total":20.0})");
}

TEST(OrderJson, OnlyAnIdGivesTheDefaults) {
    const Order order = Order::fromJson(Json::parse(R"({"id":"TK-1"})"));
    EXPECT_EQ(order.id, "TK-1");
    EXPECT_EQ(order.date, "");
    EXPECT_TRUE(order.lines.empty());
    EXPECT_EQ(order.subtotal, 0.0);
    EXPECT_EQ(order.discount, 0.0);
    EXPECT_EQ(order.shipping, 0.0);
    EXPECT_EQ(order.total, 0.0);
    EXPECT_EQ(order.discountPct, 0);
    EXPECT_EQ(order.shippingLabel, "Standard");
    EXPECT_TRUE(order.address.empty());
    EXPECT_EQ(order.pointsEarned, 0);
}

TEST(OrderJson, BreakingTheRulesIsAnError) {
    // An id is required and must be text. Other members may be absent, but a wrong type is an
    // error and is not replaced by the default. A line that is an object must be complete: one
    // without a price fails the whole order.
    for (const char* text : {
             R"({"date":"2025-01-01T00:00:00.000Z"})",
             R"({"id":null})",
             R"({"id":7})",
             R"({"id":"TK-1","date":5})",
             R"({"id":"TK-1","shippingLabel":false})",
             R"({"id":"TK-1","total":"12"})",
             R"({"id":"TK-1","pointsEarned":"3"})",
             R"({"id":"TK-1","lines":{}})",
             R"({"id":"TK-1","lines":[{"slug":"a","qty":1}]})",
             R"({"id":"TK-1","address":["Main St"]})",
             R"({"id":"TK-1","address":"Main St"})",
         }) {
        EXPECT_THROW(Order::fromJson(Json::parse(text)), JsonFieldError) << text;
    }
}

TEST(OrderJson, ReadsLinesAndAddress) {
    // Four of the six line elements are not objects and are skipped without an error. Fractions
    // are cut: a quantity of 2.7 becomes 2, 5.9 % becomes 5 and 12.99 points become 12.
    const Order order = Order::fromJson(Json::parse(R"({
        "id": "TK-2", "lines": [1, "x", null, {"slug":"a","price":2,"qty":2.7}, [], {"slug":"b","price":1,"qty":1}],
        "discountPct": 5.9, "pointsEarned": 12.99,
        "address": {"name":"Ann","zip":12345,"vip":true,"note":null,"lat":1.5,"extra":{"a":[1]}}
    })"));
    ASSERT_EQ(order.lines.size(), 2u);
    EXPECT_EQ(order.lines[0].slug, "a");
    EXPECT_EQ(order.lines[0].qty, 2);
    EXPECT_EQ(order.lines[1].slug, "b");
    EXPECT_EQ(order.discountPct, 5);
    EXPECT_EQ(order.pointsEarned, 12);
    EXPECT_EQ(order.itemCount(), 3);
    // Address values become text in the order they were stored: strings as they are, null as
    // empty, and numbers, booleans and objects as their JSON text.
    EXPECT_EQ(order.address, (Address{{"name", "Ann"},
                                      {"zip", "12345"},
                                      {"vip", "true"},
                                      {"note", ""},
                                      {"lat", "1.5"},
                                      {"extra", R"({"a":[1]})"}}));
}

TEST(OrderJson, WritesMembersInTheirFixedOrderAndReadsBack) {
    Order order;
    order.id = "TK-M5D4RUO0";
    order.date = "2025-01-01T00:00:00.000Z";
    order.lines = {{"a", "Apron", "🔥", 10, 2}, {"c", "Clamp", "🛍️", 2.5, 1}};
    order.subtotal = 22.5;
    order.discountPct = 5;
    order.discount = 1.125;
    order.shipping = 0;
    order.shippingLabel = "Pickup";
    order.total = 21.375;
    order.address = {
        {"name", "Ann"}, {"email", "ann@example.com"}, {"city", "Oulu"}, {"street", "Päätie 1"}};
    order.pointsEarned = 21;

    const std::string text = compactJson(order.toJson());
    EXPECT_EQ(text,
              R"({"id":"TK-M5D4RUO0","date":"2025-01-01T00:00:00.000Z","lines":[)"
              R"({"slug":"a","name":"Apron","emoji":"🔥","price":10.0,"qty":2,"total":20.0},)"
              R"({"slug":"c","name":"Clamp","emoji":"🛍️","price":2.5,"qty":1,"total":2.5}],)"
              R"("subtotal":22.5,"discountPct":5,"discount":1.125,"shipping":0.0,)"
              R"("shippingLabel":"Pickup","total":21.375,"address":{"name":"Ann",)"
              R"("email":"ann@example.com","city":"Oulu","street":"Päätie 1"},"pointsEarned":21})");
    // Reading the text and writing it again must give the same text, so a load followed by a save
    // neither loses nor changes a member.
    EXPECT_EQ(compactJson(Order::fromJson(Json::parse(text)).toJson()), text);
}

TEST(OrderItemCount, SumsQuantitiesWithoutOverflowing) {
    Order order;
    EXPECT_EQ(order.itemCount(), 0);
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    // A plain sum of these two would overflow a signed integer, which is undefined in C++; the
    // count stops at the maximum instead.
    order.lines = {{"a", "A", "", 1, kMax}, {"b", "B", "", 1, 5}};
    EXPECT_EQ(order.itemCount(), kMax);
}

TEST(SaturatingAdd, StopsAtEitherEndAndIsExactInBetween) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    // Terms of opposite sign cannot overflow, so kMin + kMax must be exactly -1. The sums of kMax
    // - 1 and 1, and of kMin + 1 and -1, land on the limits without any clamping.
    const struct {
        std::int64_t a, b, sum;
    } cases[] = {
        {1, 2, 3},          {-4, 1, -3},          {kMax - 1, 1, kMax}, {kMax, 1, kMax},
        {kMax, kMax, kMax}, {kMin + 1, -1, kMin}, {kMin, -1, kMin},    {kMin, kMin, kMin},
        {kMin, kMax, -1},   {kMax, kMin, -1},     {0, kMin, kMin},     {-1, kMax, kMax - 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    }
}

TEST(ProfileJson, ReadsWithDefaultsAndWritesInOrder) {
    const Profile empty = Profile::fromJson(Json::parse(R"({"name":null,"other":1})"));
    EXPECT_EQ(empty.name, "");
    EXPECT_EQ(empty.email, "");
    EXPECT_EQ(empty.card, "");
    EXPECT_EQ(empty.created, "");

    const char* text =
        R"({"name":"Ann","email":"a@b.fi","card":"012345678901","created":"2025-01-01T00:00:00.000Z"})";
    const Json reordered = Json::parse(
        R"({"created":"2025-01-01T00:00:00.000Z","card":"012345678901","email":"a@b.fi","name":"Ann"})");
    EXPECT_EQ(compactJson(Profile::fromJson(reordered).toJson()), text);

    // A numeric card is refused and not turned into text; a JSON number could not carry the
    // leading zeros a card may have.
    EXPECT_THROW(Profile::fromJson(Json::parse(R"({"card":123456789012})")), JsonFieldError);
    EXPECT_THROW(Profile::fromJson(Json::parse(R"("Ann")")), JsonFieldError);
}

TEST(ProfilePrettyCard, GroupsFourDigitsFollowedByADigit) {
    // A space follows four digits when another digit comes next, so 12345678 gets one space and
    // none at the end. Counting restarts after other characters: in 12-345678901 the groups begin
    // at the 3. In 1234-5678 neither group is followed by a digit, so the text stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"012345678901", "0123 4567 8901"},
        {"0123456789012", "0123 4567 8901 2"},
        {"", ""},
        {"1234", "1234"},
        {"12345", "1234 5"},
        {"12345678", "1234 5678"},
        {"12-345678901", "12-3456 7890 1"},
        {"1234-5678", "1234-5678"},
        {"abcd12345", "abcd1234 5"},
    };
    for (const auto& [card, pretty] : cases) {
        Profile profile;
        profile.card = card;
        EXPECT_EQ(profile.prettyCard(), pretty) << card;
    }
}

TEST(Timestamp, UtcWithMillisecondsAndMicrosecondsOnlyWhenSet) {
    // The fraction has three digits, or six when there are microseconds: 5 ms gives .005 and 1 us
    // gives .000001. Years are padded to four digits. Times before 1970 must be split by rounding
    // down, so that 1 ms before the epoch falls on the day before, at 23:59:59.999.
    const std::pair<SysMicros, const char*> cases[] = {
        {at(2025y / January / 1), "2025-01-01T00:00:00.000Z"},
        {at(1970y / January / 1), "1970-01-01T00:00:00.000Z"},
        {at(2025y / March / 9, 5ms), "2025-03-09T00:00:00.005Z"},
        {at(2025y / March / 9, 1us), "2025-03-09T00:00:00.000001Z"},
        {at(2024y / February / 29, 23h + 59min + 59s + 999999us), "2024-02-29T23:59:59.999999Z"},
        {at(2024y / December / 31, 13h + 7min + 8s + 120us), "2024-12-31T13:07:08.000120Z"},
        {at(987y / July / 4, 1h), "0987-07-04T01:00:00.000Z"},
        {at(1970y / January / 1) - 1ms, "1969-12-31T23:59:59.999Z"},
    };
    for (const auto& [when, text] : cases) EXPECT_EQ(formatTimestamp(when), text);
}

TEST(OrderId, Base36OfWholeMilliseconds) {
    // 35 is the last single digit, Z, and 36 starts two digits as 10; 36 x 36 x 36 - 1 = 46655
    // gives ZZZ. Microseconds are dropped, so two moments within the same millisecond share an id.
    const std::pair<SysMicros, const char*> cases[] = {
        {at(2025y / January / 1), "TK-M5D4RUO0"},
        {at(2025y / January / 1, 999us), "TK-M5D4RUO0"},  // rounded down
        {at(1970y / January / 1), "TK-0"},
        {at(1970y / January / 1, 35ms), "TK-Z"},
        {at(1970y / January / 1, 36ms), "TK-10"},
        {at(1970y / January / 1, 36ms * 36 * 36 - 1ms), "TK-ZZZ"},
    };
    for (const auto& [when, id] : cases) EXPECT_EQ(orderIdFor(when), id);
}

TEST(OrderPlacedAt, ReadsTheDateInItsZoneAsLocalTime) {
    const auto utc = [](int y, int mo, int d, int h, int mi, int ms) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, 0, ms), QTimeZone::utc());
    };
    // Fractions are cut to milliseconds and not rounded: .999600 stays at .999, where rounding up
    // would move the order into the next year. An offset is applied, 12:00+02:00 being 10:00 UTC,
    // and a date without a zone is read as local time.
    const std::pair<const char*, QDateTime> cases[] = {
        {"2025-01-01T00:00:00.000Z", utc(2025, 1, 1, 0, 0, 0)},
        {"2025-01-01T00:00:00.250623Z", utc(2025, 1, 1, 0, 0, 250)},
        {"2025-12-31T23:59:59.999600Z",
         QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59, 999), QTimeZone::utc())},
        {"2025-01-01T00:00:00.5Z", utc(2025, 1, 1, 0, 0, 500)},
        {"2025-06-01T12:00:00+02:00", utc(2025, 6, 1, 10, 0, 0)},
        {"2025-06-01T12:00:00", QDateTime(QDate(2025, 6, 1), QTime(12, 0), Qt::LocalTime)},
    };
    for (const auto& [date, expected] : cases) {
        Order order;
        order.date = date;
        const QDateTime placed = order.placedAt();
        EXPECT_EQ(placed.timeSpec(), Qt::LocalTime) << date;
        // Comparing milliseconds since the epoch keeps the check independent of the time zone of
        // the machine that runs it.
        EXPECT_EQ(placed.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch()) << date;
    }
}

TEST(OrderPlacedAt, UnreadableDateIsTheMomentOfAsking) {
    for (const char* date : {"", "yesterday", "2025-13-01T00:00:00Z"}) {
        Order order;
        order.date = date;
        // Without a readable date there is no fixed value to expect, so the result is bracketed by
        // clock readings just before and after the call. Month 13 shows that a text of the right
        // shape is not enough.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const QDateTime placed = order.placedAt();
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        EXPECT_EQ(placed.timeSpec(), Qt::LocalTime) << date;
        EXPECT_GE(placed.toMSecsSinceEpoch(), before) << date;
        EXPECT_LE(placed.toMSecsSinceEpoch(), after) << date;
    }
}

}  // namespace
}  // namespace tk

// SPDX-License-Identifier: MIT
#include "core/stored_records.h"

#include <cstdio>
#include <limits>

#include <QString>

#include "core/catalog.h"

namespace tk {
namespace {

// The member `key` of `object` when it is present and not null.
const Json* _member(const Json& object, std::string_view key) {
    // On a value that is not an object, find() gives end(), which would pass for a missing member,
    // so the fromJson methods call requireObject first.
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

// A missing or null "lines" gives an empty list. An element that is not an object is dropped, but
// an object with a bad field throws out of CartLine::fromJson and fails the whole order.
std::vector<CartLine> _linesFromJson(const Json& object) {
    std::vector<CartLine> lines;
    const Json* value = _member(object, "lines");
    if (value == nullptr) return lines;
    if (!value->is_array()) throw JsonFieldError("\"lines\" must be an array");
    for (const Json& element : *value) {
        if (element.is_object()) lines.push_back(CartLine::fromJson(element));
    }
    return lines;
}

// Strings are taken as they are, null as "", any other value as its JSON text.
std::vector<std::pair<std::string, std::string>> _addressFromJson(const Json& object) {
    std::vector<std::pair<std::string, std::string>> address;
    const Json* value = _member(object, "address");
    if (value == nullptr) return address;
    if (!value->is_object()) throw JsonFieldError("\"address\" must be an object");
    // Json is an ordered_json, so items() yields the members in their stored order, and the
    // address keeps it.
    for (const auto& [key, field] : value->items()) {
        std::string text;
        if (field.is_string()) {
            text = field.get<std::string>();
        } else if (!field.is_null()) {
            // The number 12 becomes "12" and true becomes "true"; nested values keep their JSON
            // form.
            text = compactJson(field);
        }
        address.emplace_back(key, std::move(text));
    }
    return address;
}

// A plain range test does not depend on the locale and is defined for negative char values, such
// as the bytes of non-ASCII UTF-8 text, where std::isdigit is not.
bool _isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

CartLine CartLine::fromJson(const Json& object) {
    requireObject(object, "cart line");
    CartLine line;
    line.slug = reqText(object, "slug");
    // The slug stands in for a missing name, so it has to be read before this line.
    line.name = textOr(object, "name", line.slug);
    line.emoji = textOr(object, "emoji", kDefaultProductEmoji);
    line.price = reqDouble(object, "price");
    line.qty = reqInt(object, "qty");
    return line;
}

Json CartLine::toJson() const {
    Json object = Json::object();
    object["slug"] = slug;
    object["name"] = name;
    object["emoji"] = emoji;
    object["price"] = price;
    object["qty"] = qty;
    // Derived on writing, for example 2.5 * 3 = 7.5; fromJson does not read it back.
    object["total"] = price * static_cast<double>(qty);
    return object;
}

// Only "id" is required. The other members fall back to a default when missing or null, but one of
// the wrong type still throws.
Order Order::fromJson(const Json& object) {
    requireObject(object, "order");
    Order order;
    order.id = reqText(object, "id");
    order.date = textOr(object, "date", "");
    order.shippingLabel = textOr(object, "shippingLabel", "Standard");
    order.lines = _linesFromJson(object);
    order.subtotal = optDouble(object, "subtotal").value_or(0.0);
    order.discount = optDouble(object, "discount").value_or(0.0);
    order.shipping = optDouble(object, "shipping").value_or(0.0);
    order.total = optDouble(object, "total").value_or(0.0);
    // A real is accepted here and cut towards zero, so 12.9 reads as 12.
    order.discountPct = optInt(object, "discountPct").value_or(0);
    order.pointsEarned = optInt(object, "pointsEarned").value_or(0);
    order.address = _addressFromJson(object);
    return order;
}

Json Order::toJson() const {
    Json lineArray = Json::array();
    for (const CartLine& line : lines) lineArray.push_back(line.toJson());
    // Starting from an explicit object stores an empty address as {} instead of null. Should a key
    // occur twice in the address, it keeps its first place and takes the last value.
    Json addressObject = Json::object();
    for (const auto& [key, value] : address) addressObject[key] = value;

    Json object = Json::object();
    object["id"] = id;
    object["date"] = date;
    object["lines"] = std::move(lineArray);
    object["subtotal"] = subtotal;
    object["discountPct"] = discountPct;
    object["discount"] = discount;
    object["shipping"] = shipping;
    object["shippingLabel"] = shippingLabel;
    object["total"] = total;
    object["address"] = std::move(addressObject);
    object["pointsEarned"] = pointsEarned;
    return object;
}

std::int64_t Order::itemCount() const {
    std::int64_t count = 0;
    for (const CartLine& line : lines) count = saturatingAdd(count, line.qty);
    return count;
}

QDateTime Order::placedAt() const {
    // Qt rounds a fraction of more than three digits to the nearest millisecond, which can
    // carry into the next second or even the next day; cut it to milliseconds instead.
    std::string text = date;
    const auto point = text.find('.');
    if (point != std::string::npos) {
        auto end = point + 1;
        while (end < text.size() && _isDigit(text[end])) ++end;
        // The count includes the point, so more than 4 means more than three digits. For
        // ".123456Z" it is 7, and erasing 3 characters from point + 4 leaves ".123Z"; the zone
        // designator stays.
        if (end - point > 4) text.erase(point + 4, end - point - 4);
    }
    // Qt reads a zone designator when there is one and local time otherwise.
    const QDateTime read = QDateTime::fromString(QString::fromStdString(text), Qt::ISODateWithMs);
    // An empty date, which fromJson sets when the member is missing, does not parse and so takes
    // the fallback.
    return read.isValid() ? read.toLocalTime() : QDateTime::currentDateTime();
}

Profile Profile::fromJson(const Json& object) {
    requireObject(object, "profile");
    Profile profile;
    profile.name = textOr(object, "name", "");
    profile.email = textOr(object, "email", "");
    profile.card = textOr(object, "card", "");
    profile.created = textOr(object, "created", "");
    return profile;
}

Json Profile::toJson() const {
    Json object = Json::object();
    object["name"] = name;
    object["email"] = email;
    object["card"] = card;
    object["created"] = created;
    return object;
}

// "12345678" becomes "1234 5678" with no blank at the end, and "TK1234567" becomes "TK1234 567",
// since the letters are copied singly and the grouping starts at the first digit.
std::string Profile::prettyCard() const {
    // A run of four digits gets a blank behind it when another digit follows; the scan then
    // continues after the run. Anything else is copied one character at a time.
    std::string pretty;
    pretty.reserve(card.size() + card.size() / 4);
    std::size_t i = 0;
    while (i < card.size()) {
        // Makes sure a fifth character exists before the loop below reads card[i + 4]; the last
        // four characters are therefore never followed by a blank.
        bool group = i + 4 < card.size();
        for (std::size_t k = i; group && k <= i + 4; ++k) group = _isDigit(card[k]);
        if (group) {
            pretty.append(card, i, 4);
            pretty += ' ';
            i += 4;
        } else {
            pretty += card[i];
            ++i;
        }
    }
    return pretty;
}

std::string formatTimestamp(SysMicros when) {
    using namespace std::chrono;
    // Rounding down, not towards zero, keeps the time of day non-negative for times before 1970:
    // one microsecond before the epoch falls on 1969-12-31 at 23:59:59.999999.
    const auto day = floor<days>(when);
    const year_month_day date{day};
    const hh_mm_ss<microseconds> time{when - day};
    const auto micros = time.subseconds().count();

    char text[40];
    int length = std::snprintf(
        text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03d", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
        static_cast<int>(time.seconds().count()), static_cast<int>(micros / 1000));
    // 123456 microseconds print as ".123" and then "456", while 5000 print as ".005" alone. The
    // width of three keeps leading zeros in both parts.
    if (micros % 1000 != 0) {
        length += std::snprintf(text + length, sizeof text - length, "%03d",
                                static_cast<int>(micros % 1000));
    }
    // The "Z" is right because a sys_time counts in UTC.
    return std::string(text, length) + "Z";
}

SysMicros nowMicros() {
    // The system clock may tick finer than a microsecond, and such a conversion has to be
    // explicit.
    return std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now());
}

// The remainders come lowest digit first and each goes in at the front: 1296 gives 0, 0 and then
// 1, hence "TK-100". A time before the epoch gets a minus sign after the dash.
std::string orderIdFor(SysMicros when) {
    static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const auto millis =
        std::chrono::floor<std::chrono::milliseconds>(when).time_since_epoch().count();
    // Milliseconds come from microseconds, so the magnitude always fits.
    std::uint64_t rest =
        millis < 0 ? static_cast<std::uint64_t>(-millis) : static_cast<std::uint64_t>(millis);
    std::string digits;
    // The body runs at least once, so the epoch itself gives "TK-0" and not an id without digits.
    do {
        digits.insert(digits.begin(), kDigits[rest % 36]);
        rest /= 36;
    } while (rest != 0);
    return std::string("TK-") + (millis < 0 ? "-" : "") + digits;
}

// Neither bound can overflow, because b is subtracted from the end of the range that has its own
// sign. With a = kMax - 1 and b = 5, a exceeds kMax - 5 and the result is kMax.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    // Checked before adding, since a signed overflow is undefined.
    if (b > 0 && a > kMax - b) return kMax;
    if (b < 0 && a < kMin - b) return kMin;
    return a + b;
}

}  // namespace tk

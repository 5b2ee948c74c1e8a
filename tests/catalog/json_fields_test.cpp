// SPDX-License-Identifier: MIT
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "json/json_fields.h"

namespace {

using tk::Json;
using tk::JsonFieldError;

// One member "k" of a JSON object written as text, and what a read of it gives.
template <typename T>
struct FieldCase {
    // Parsed inside the test body, so it must be valid JSON. A typo here throws from Json::parse
    // and fails the case before any field is read.
    const char* object;
    std::optional<T> value;  // none: the field counts as missing
    // When set, every read must throw and `value` is ignored. Such rows still pass std::nullopt,
    // because the members are filled by position.
    bool error = false;
};

// GoogleTest finds this by argument lookup when it describes a failing case. The JSON text then
// appears in the report, not a dump of the struct's bytes.
template <typename T>
void PrintTo(const FieldCase<T>& c, std::ostream* os) {
    *os << c.object;
}

using TextCase = FieldCase<std::string>;
using DoubleCase = FieldCase<double>;
using IntCase = FieldCase<std::int64_t>;

class TextFieldTest : public testing::TestWithParam<TextCase> {};

// Puts each row through all three readers, which differ only when the field is missing: for {}
// optText gives none, textOr gives the fallback and reqText throws. A value of the wrong type is
// no missing field, so for {"k":5} even textOr must throw and not hide the bad data behind its
// fallback.
TEST_P(TextFieldTest, ReadsUnderTheTextRules) {
    const TextCase& c = GetParam();
    const Json object = Json::parse(c.object);
    if (c.error) {
        EXPECT_THROW(tk::optText(object, "k"), JsonFieldError);
        EXPECT_THROW(tk::reqText(object, "k"), JsonFieldError);
        EXPECT_THROW(tk::textOr(object, "k", "fallback"), JsonFieldError);
        return;
    }
    // Compares optionals, so a present empty string and a missing field stay distinct: {"k":""}
    // must give "" and not none.
    EXPECT_EQ(tk::optText(object, "k"), c.value);
    // value_or uses the same word as the call, so one line covers both outcomes: {} gives
    // "fallback", {"k":""} gives "".
    EXPECT_EQ(tk::textOr(object, "k", "fallback"), c.value.value_or("fallback"));
    if (c.value) {
        EXPECT_EQ(tk::reqText(object, "k"), *c.value);
    } else {
        EXPECT_THROW(tk::reqText(object, "k"), JsonFieldError);
    }
}

// A null member counts as missing, just like an absent one. Numbers, booleans, arrays and objects
// are errors and are never turned into text.
INSTANTIATE_TEST_SUITE_P(Cases, TextFieldTest,
                         testing::Values(TextCase{R"({"k":"coffee"})", "coffee"},
                                         TextCase{R"({"k":""})", ""},
                                         TextCase{R"({"k":"🔥 hot"})", "🔥 hot"},
                                         TextCase{R"({})", std::nullopt},
                                         TextCase{R"({"other":"x"})", std::nullopt},
                                         TextCase{R"({"k":null})", std::nullopt},
                                         TextCase{R"({"k":5})", std::nullopt, true},
                                         TextCase{R"({"k":0.5})", std::nullopt, true},
                                         TextCase{R"({"k":false})", std::nullopt, true},
                                         TextCase{R"({"k":["a"]})", std::nullopt, true},
                                         TextCase{R"({"k":{"a":"b"}})", std::nullopt, true}));

class DoubleFieldTest : public testing::TestWithParam<DoubleCase> {};

// Follows the pattern of the text test, without a fallback reader. Integers in the document are
// accepted as doubles, so {"k":12} reads as 12.0, but the string "12" is refused.
TEST_P(DoubleFieldTest, ReadsUnderTheNumberRules) {
    const DoubleCase& c = GetParam();
    const Json object = Json::parse(c.object);
    if (c.error) {
        EXPECT_THROW(tk::optDouble(object, "k"), JsonFieldError);
        EXPECT_THROW(tk::reqDouble(object, "k"), JsonFieldError);
        return;
    }
    // Exact equality is right here: the JSON text and the C++ literal of a row both round to the
    // same nearest double.
    EXPECT_EQ(tk::optDouble(object, "k"), c.value);
    if (c.value) {
        EXPECT_EQ(tk::reqDouble(object, "k"), *c.value);
    } else {
        EXPECT_THROW(tk::reqDouble(object, "k"), JsonFieldError);
    }
}

// 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit integer. No double holds it, so
// the read and the expected literal both become 2^64.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleFieldTest,
    testing::Values(DoubleCase{R"({"k":12})", 12.0}, DoubleCase{R"({"k":-3})", -3.0},
                    DoubleCase{R"({"k":24.9})", 24.9}, DoubleCase{R"({"k":0})", 0.0},
                    DoubleCase{R"({"k":18446744073709551615})", 18446744073709551615.0},
                    DoubleCase{R"({"k":1e300})", 1e300}, DoubleCase{R"({})", std::nullopt},
                    DoubleCase{R"({"k":null})", std::nullopt},
                    DoubleCase{R"({"k":"12"})", std::nullopt, true},
                    DoubleCase{R"({"k":true})", std::nullopt, true},
                    DoubleCase{R"({"k":[1]})", std::nullopt, true},
                    DoubleCase{R"({"k":{}})", std::nullopt, true}));

class IntFieldTest : public testing::TestWithParam<IntCase> {};

// Reals are accepted and lose their fraction towards zero. What does not fit in 64 signed bits
// must throw, never wrap or clamp.
TEST_P(IntFieldTest, ReadsUnderTheNumberRules) {
    const IntCase& c = GetParam();
    const Json object = Json::parse(c.object);
    if (c.error) {
        EXPECT_THROW(tk::optInt(object, "k"), JsonFieldError);
        EXPECT_THROW(tk::reqInt(object, "k"), JsonFieldError);
        return;
    }
    EXPECT_EQ(tk::optInt(object, "k"), c.value);
    if (c.value) {
        EXPECT_EQ(tk::reqInt(object, "k"), *c.value);
    } else {
        EXPECT_THROW(tk::reqInt(object, "k"), JsonFieldError);
    }
}

// The negative fractions tell truncation from flooring: -2.9 gives -2, where flooring would give
// -3. The range is lopsided: -2^63 fits but 2^63 does not. INT64_MAX must be read as an integer,
// since a detour through double would round it up to 2^63 and out of range.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntFieldTest,
    testing::Values(
        IntCase{R"({"k":7})", 7}, IntCase{R"({"k":-7})", -7}, IntCase{R"({"k":2.9})", 2},
        IntCase{R"({"k":-2.9})", -2}, IntCase{R"({"k":100.9})", 100}, IntCase{R"({"k":0.5})", 0},
        IntCase{R"({"k":-0.5})", 0}, IntCase{R"({"k":1e3})", 1000},
        IntCase{R"({"k":9223372036854775807})", INT64_MAX},
        IntCase{R"({"k":-9223372036854775808})", INT64_MIN},
        IntCase{R"({"k":-9223372036854775808.0})", INT64_MIN},
        IntCase{R"({"k":9223372036854774784.0})",
                9223372036854774784},  // largest double below 2^63
        IntCase{R"({})", std::nullopt}, IntCase{R"({"k":null})", std::nullopt},
        IntCase{R"({"k":9223372036854775808})", std::nullopt, true},     // unsigned, above int64
        IntCase{R"({"k":9223372036854775808.0})", std::nullopt, true},   // 2^63 as a real
        IntCase{R"({"k":-9223372036854777856.0})", std::nullopt, true},  // next double below -2^63
        IntCase{R"({"k":1e300})", std::nullopt, true},
        IntCase{R"({"k":-1e300})", std::nullopt, true}, IntCase{R"({"k":"3"})", std::nullopt, true},
        IntCase{R"({"k":true})", std::nullopt, true}, IntCase{R"({"k":[3]})", std::nullopt, true}));

// NaN and the infinities have no JSON spelling, so they are built directly and handed to
// truncateToInt. Casting them to an integer would be undefined behaviour, so they have to be
// caught before any cast.
TEST(TruncateToInt, RejectsValuesNoDocumentHolds) {
    EXPECT_THROW(tk::truncateToInt(Json(std::nan("")), "n"), JsonFieldError);
    EXPECT_THROW(tk::truncateToInt(Json(HUGE_VAL), "n"), JsonFieldError);
    EXPECT_THROW(tk::truncateToInt(Json(-HUGE_VAL), "n"), JsonFieldError);
}

// Even the optional readers throw here: "missing" is an answer about an object only. An array
// holding "k" and the bare string "k" are included because they contain the name without having
// such a member.
TEST(FieldReads, FromAValueThatIsNotAnObjectFail) {
    for (const char* text : {R"(["k"])", R"("k")", "3", "null"}) {
        const Json value = Json::parse(text);
        EXPECT_THROW(tk::optText(value, "k"), JsonFieldError) << text;
        EXPECT_THROW(tk::optDouble(value, "k"), JsonFieldError) << text;
        EXPECT_THROW(tk::optInt(value, "k"), JsonFieldError) << text;
        EXPECT_THROW(tk::requireObject(value, "a record"), JsonFieldError) << text;
    }
    const Json object = Json::object();
    // Compares addresses: requireObject hands back its own argument, not a copy, so the result
    // lives only as long as the object passed in.
    EXPECT_EQ(&tk::requireObject(object, "a record"), &object);
}

// "a" is added last and must be written last, so a container that sorts its names would fail.
// Number types stay visible too: the double 25.0 keeps its ".0" while the integer 2 has none.
TEST(CompactJson, WritesMembersInOrderWithoutSpaceAndNonAsciiRaw) {
    Json value = Json::object();
    value["slug"] = "b-mug";
    value["emoji"] = "☕🔥";
    value["price"] = 25.0;
    value["qty"] = 2;
    value["total"] = 1.25;
    value["a"] = Json::array({0.1, 1e21, -0.5, nullptr, true});
    EXPECT_EQ(tk::compactJson(value),
              "{\"slug\":\"b-mug\",\"emoji\":\"☕🔥\",\"price\":25.0,\"qty\":2,\"total\":1.25,"
              "\"a\":[0.1,1e+21,-0.5,null,true]}");
}

TEST(CompactJson, EscapesControlCharactersAndQuotes) {
    EXPECT_EQ(tk::compactJson(Json("a\"b\\c\n\t\x01")), R"("a\"b\\c\n\t\u0001")");
}

// Each double must come back bit for bit, down to 5e-324, the smallest positive one.
TEST(CompactJson, RoundTripsShortestDoubles) {
    for (const double value : {2.675, 0.1 + 0.2, 1e-7, 123456789.125, 5e-324}) {
        const std::string text = tk::compactJson(Json(value));
        EXPECT_EQ(Json::parse(text).get<double>(), value) << text;
    }
    // The round trip alone would also accept needlessly long digits, so one text is pinned. 0.1 +
    // 0.2 is not the double 0.3 and needs all 17 digits.
    EXPECT_EQ(tk::compactJson(Json(0.1 + 0.2)), "0.30000000000000004");
}

// E9 opens a three-byte UTF-8 sequence, but the string ends there. The writer must throw, not drop
// or replace the byte.
TEST(CompactJson, RefusesInvalidUtf8) {
    EXPECT_THROW(tk::compactJson(Json(std::string("caf\xE9"))), Json::type_error);
}

}  // namespace

// SPDX-License-Identifier: MIT
// The direct reading of an object of strings against the general parser: what it takes reads
// as the general parser reads it, and what needs the general parser's judgement is left to it.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "json/string_object.h"

namespace {

using tk::Json;
using tk::readStringObject;

TEST(StringObjectTest, TakesObjectsOfStringsAsTheGeneralParserReadsThem) {
    for (const std::string& text : {
             std::string("{}"),
             std::string(" \t\r\n{ } \n"),
             std::string("\xEF\xBB\xBF{\"a\":\"b\"}"),
             std::string(R"({"tkprefs.tk-orders":"[{\"id\":\"TK-1\"}]","z":"","a":"x"})"),
             std::string(R"({"e":"\"\\\/\b\f\n\r\t"})"),
             std::string(R"({"u":"\u0041\u00e9\u20AC\ud83d\udd25\u0000"})"),
             std::string("{\"raw\":\"é€🔥\xF4\x8F\xBF\xBF\"}"),
         }) {
        SCOPED_TRACE(text);
        const std::optional<Json> read = readStringObject(text);
        ASSERT_TRUE(read.has_value());
        const std::string withoutMark = text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
        EXPECT_EQ(*read, Json::parse(withoutMark));
        EXPECT_EQ(read->dump(), Json::parse(withoutMark).dump());  // the members' order too
    }
}

TEST(StringObjectTest, LeavesEverythingElseToTheGeneralParser) {
    for (const std::string& text : {
             std::string(""),
             std::string("[]"),
             std::string(R"({"a":1})"),
             std::string(R"({"a":"b","a":"c"})"),  // a repeated name
             std::string(R"({"a":"b",})"),
             std::string(R"({"a" "b"})"),
             std::string(R"({"a":"b")"),
             std::string(R"({"a":"b"} x)"),
             std::string(R"({"a":"b\q"})"),
             std::string(R"({"a":"\u12"})"),
             std::string(R"({"a":"\ud83d"})"),
             std::string(R"({"a":"\udd25"})"),
             std::string(R"({"a":"\ud83d\u0041"})"),
             std::string("{\"a\":\"\x01\"}"),
             std::string("{\"a\":\"b\0\"}", 8),
             std::string("{\"a\":\"\xC0\xAF\"}"),          // overlong
             std::string("{\"a\":\"\xED\xA0\x80\"}"),      // a surrogate
             std::string("{\"a\":\"\xF4\x90\x80\x80\"}"),  // beyond U+10FFFF
             std::string("{\"a\":\"\xE2\x82\"}"),          // cut short
             std::string("{\"a\":\"\x80\"}"),
         }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(readStringObject(text), std::nullopt);
    }
}

}  // namespace

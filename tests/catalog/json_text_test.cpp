// SPDX-License-Identifier: MIT
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "json/json_text.h"

namespace {

using tk::ByteOrderMark;
using tk::Json;
using tk::JsonTextError;
using tk::kMaxJsonDepth;
using tk::parseJsonText;

std::string nestedArrays(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

std::string nestedObjects(std::size_t depth) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += R"({"k":)";
    text += "0";
    return text + std::string(depth, '}');
}

TEST(JsonTextTest, ParsesLikeJsonParseUpToTheDepthLimit) {
    for (const std::string& text :
         {std::string(R"({"a":[1,2.5,"é",null,true],"b":{"c":{}}})"), std::string("12"),
          std::string(R"("text")"), nestedArrays(kMaxJsonDepth), nestedObjects(kMaxJsonDepth)}) {
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_EQ(parseJsonText(text), Json::parse(text));
    }
}

// An object of `members` members "m0", "m1", ..., whose member `repeated` is named again at
// the end with another value (none when `repeated` is past the end); nested inside one member
// when `nestedAt` is within the object.
std::string wideObject(std::size_t members, std::size_t repeated,
                       std::size_t nestedAt = std::numeric_limits<std::size_t>::max()) {
    std::string text = "{";
    for (std::size_t i = 0; i < members; ++i) {
        text += "\"m" + std::to_string(i) + "\":";
        text += i == nestedAt ? wideObject(members, repeated) : std::to_string(i);
        text += ",";
    }
    if (repeated < members) text += "\"m" + std::to_string(repeated) + "\":\"again\",";
    text += R"("last":[{"a":1,"a":2}]})";
    return text;
}

// Large objects are read through an index of their names: the result, the members' order and
// repeated names (first place, last value) are still exactly those of Json::parse.
TEST(JsonTextTest, WideObjectsParseLikeJsonParse) {
    struct Case {
        std::size_t members, repeated, nestedAt;
    };
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    const Case cases[] = {
        {0, 1, kNone},     {1, 0, kNone},     {14, 13, kNone}, {15, 0, kNone},
        {15, 14, kNone},   {16, 15, kNone},   {17, 3, kNone},  {40, 39, 5},
        {5000, 0, kNone},  {5000, 2500, 4999}, {5000, 4999, 0}, {5000, 5000, kNone},
    };
    for (const auto& c : cases) {
        const std::string text = wideObject(c.members, c.repeated, c.nestedAt);
        SCOPED_TRACE(std::to_string(c.members) + " members, " + std::to_string(c.repeated) +
                     " repeated");
        const Json parsed = parseJsonText(text);
        EXPECT_EQ(parsed, Json::parse(text));
        EXPECT_EQ(parsed.dump(), Json::parse(text).dump());  // the same member order
    }
}

TEST(JsonTextTest, RefusesDeeperNestingWithoutRunningOutOfStack) {
    for (const std::string& text :
         {nestedArrays(kMaxJsonDepth + 1), nestedObjects(kMaxJsonDepth + 1),
          nestedArrays(2'000'000), "[" + nestedObjects(kMaxJsonDepth) + "]"}) {
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_THROW(parseJsonText(text), JsonTextError);
    }
}

// The parser alone takes a NUL byte for the end of the text and ignores what follows.
TEST(JsonTextTest, ReadsWholeTextsAndRefusesNulBytes) {
    using namespace std::string_literals;
    EXPECT_EQ(parseJsonText(R"( [1,"a"] )"), Json::parse(R"([1,"a"])"));
    for (const std::string& text : {"[1]\0garbage"s, "{\"a\":1}\0"s, "\"a\0b\""s, "\0"s}) {
        EXPECT_THROW(parseJsonText(text), Json::parse_error) << text.size() << " bytes";
    }
}

TEST(JsonTextTest, InvalidJsonIsAParseError) {
    for (const char* text : {"", "{", R"({"a":1,})", "[1] 2", "\xEF\xBB\xBF"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(parseJsonText(text), Json::parse_error);
    }
}

TEST(JsonTextTest, ByteOrderMarkIsSkippedOrRefused) {
    const std::string marked = "\xEF\xBB\xBF" R"({"a":1})";
    EXPECT_EQ(parseJsonText(marked, ByteOrderMark::Skip), Json::parse(R"({"a":1})"));
    EXPECT_THROW(parseJsonText(marked, ByteOrderMark::Refuse), JsonTextError);
    // Only at the very start: inside a string the character is text.
    EXPECT_EQ(parseJsonText("[\"\xEF\xBB\xBF\"]", ByteOrderMark::Refuse)[0], "\xEF\xBB\xBF");
}

}  // namespace

namespace {

// The texts of the object elements that the layout gives.
std::vector<std::string> objectTexts(std::string_view text) {
    std::vector<std::string> texts;
    for (const tk::JsonSpan& span : tk::locateJsonArrayElements(text).objects)
        texts.emplace_back(text.substr(span.offset, span.size));
    return texts;
}

TEST(JsonTextTest, ArrayLayoutFindsEachObjectElementWithoutReadingIt) {
    using Texts = std::vector<std::string>;
    const struct {
        std::string text;
        Texts objects;
        bool empty;
    } cases[] = {
        {"[]", {}, true},
        {" \t[ \n] ", {}, true},
        {"\xEF\xBB\xBF[{}]", {"{}"}, false},
        {R"([1,"x",null,[{"a":1}]])", {}, false},
        // Brackets, braces and escaped quotes inside strings are text.
        {R"([ {"a":"}],\"{"} , {"b":[1,{"c":"]"}]} ])", {R"({"a":"}],\"{"})", R"({"b":[1,{"c":"]"}]})"},
         false},
        // What an element holds is not read here.
        {R"([{"id":nope},{"id":1e}])", {R"({"id":nope})", R"({"id":1e})"}, false},
        {"[" + nestedArrays(kMaxJsonDepth - 1) + "]", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(objectTexts(c.text), c.objects);
        EXPECT_EQ(tk::locateJsonArrayElements(c.text).empty, c.empty);
    }
}

TEST(JsonTextTest, ArrayLayoutRefusesATextWhoseStructureDoesNotRead) {
    for (const std::string& text :
         {std::string(""), std::string("{}"), std::string(R"("[1]")"), std::string("[1,2"),
          std::string("[1,]"), std::string("[,1]"), std::string("[1 2]"), std::string("[{]}"),
          std::string(R"([{"a" 1}])"), std::string(R"([{"a":1,}])"), std::string(R"([{1:2}])"),
          std::string(R"(["x])"), std::string("[1] 2"), std::string("[1]\0", 4),
          std::string("[\"a\0\"]", 6), nestedArrays(kMaxJsonDepth + 1)}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(tk::locateJsonArrayElements(text), JsonTextError);
    }
}

TEST(JsonTextTest, ObjectMemberTextIsTheLastValueOfItsName) {
    const std::string object = R"({"a":1,"b":{"a":2},"c\u0061":[3],"a" : "x,}" })";
    EXPECT_EQ(tk::jsonObjectMemberText(object, "a"), R"("x,}")");
    EXPECT_EQ(tk::jsonObjectMemberText(object, "b"), R"({"a":2})");
    EXPECT_EQ(tk::jsonObjectMemberText(object, "ca"), "[3]");
    EXPECT_EQ(tk::jsonObjectMemberText(object, "d"), std::nullopt);
    EXPECT_EQ(tk::jsonObjectMemberText("{}", "a"), std::nullopt);
}

}  // namespace

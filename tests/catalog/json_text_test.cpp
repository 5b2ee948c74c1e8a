// SPDX-License-Identifier: MIT
#include <string>

#include <gtest/gtest.h>

#include "json_text.h"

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

// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "url_request.h"

namespace {

// Checks two functions with tables of inputs: one takes the URL out of a JSON message, the other
// decides whether a link may be passed on as external. Each table mixes accepted and refused
// inputs, and a failed row does not stop the rows after it.
struct RequestCase {
    const char* name;
    std::string json;
    std::optional<std::string> url;
};

TEST(UrlRequest, TakesTheUrlOfAnObjectAndNothingElse) {
    const RequestCase cases[] = {
        {"plain", R"({"url": "https://shop.example.com/tovokesta"})",
         "https://shop.example.com/tovokesta"},
        {"other keys beside", R"({"mode": "external", "url": "mailto:a@b.c"})", "mailto:a@b.c"},
        {"escapes decoded", R"({"url": "tk:caf\u00e9\/x"})", "tk:caf\xC3\xA9/x"},
        {"empty text", R"({"url": ""})", ""},
        {"no url", R"({"link": "https://x"})", std::nullopt},
        {"url not a text", R"({"url": 42})", std::nullopt},
        {"url null", R"({"url": null})", std::nullopt},
        {"array", R"(["https://x"])", std::nullopt},
        {"bare text", R"("https://x")", std::nullopt},
        {"not JSON", "https://x", std::nullopt},
        {"cut short", R"({"url": "https://x")", std::nullopt},
        {"invalid UTF-8", "{\"url\": \"https://\xFF\"}", std::nullopt},
        {"empty message", "", std::nullopt},
    };
    for (const RequestCase& c : cases) EXPECT_EQ(urlFromRequest(c.json), c.url) << c.name;
}

TEST(UrlRequest, PassesOnlyAbsoluteLinksThatAreNotFiles) {
    // A drive letter such as C: has the form of a one-letter scheme, yet must be refused; file
    // must be refused in any mix of cases.
    const std::pair<const char*, bool> cases[] = {
        {"https://shop.example.com/tovokesta", true},
        {"mailto:hello@example.com?subject=TovoKesta%20app", true},
        {"x-custom+scheme.1:anything", true},
        {"file:///C:/Windows/notepad.exe", false},
        {"FiLe://server/share/run.exe", false},
        {"C:\\Windows\\notepad.exe", false},
        {"c:/windows/notepad.exe", false},
        {"notepad.exe", false},
        {":no-scheme", false},
        {"1http://x", false},
        {"ht tp://x", false},
        {"https://x\r\nrun.exe", false},
        {"", false},
    };
    for (const auto& [url, external] : cases) EXPECT_EQ(isExternalLink(url), external) << url;
    // The length is given because a plain C string would end at the zero: 9 characters, the zero
    // and y make 11.
    EXPECT_FALSE(isExternalLink(std::string("https://x\0y", 11))) << "an embedded zero";
}

}  // namespace

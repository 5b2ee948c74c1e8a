// SPDX-License-Identifier: MIT
#include "json_text.h"

#include <string>

namespace tk {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Builds the value as Json::parse does, counting the open arrays and objects on the way.
class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    explicit DepthLimitedBuilder(Json& result)
        : nlohmann::detail::json_sax_dom_parser<Json>(result, true) {}

    bool start_object(std::size_t elements) {
        enter();
        return json_sax_dom_parser::start_object(elements);
    }
    bool end_object() {
        --_depth;
        return json_sax_dom_parser::end_object();
    }
    bool start_array(std::size_t elements) {
        enter();
        return json_sax_dom_parser::start_array(elements);
    }
    bool end_array() {
        --_depth;
        return json_sax_dom_parser::end_array();
    }

private:
    void enter() {
        if (++_depth > kMaxJsonDepth) {
            throw JsonTextError("JSON nested deeper than " + std::to_string(kMaxJsonDepth) +
                                " levels");
        }
    }

    std::size_t _depth = 0;
};

}  // namespace

Json parseJsonText(std::string_view text, ByteOrderMark bom) {
    // The parser takes a NUL byte for the end of the input and would ignore the rest.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        throw Json::parse_error::create(101, nul + 1, "a NUL byte is not JSON text",
                                        static_cast<const Json*>(nullptr));
    }
    if (bom == ByteOrderMark::Refuse && text.starts_with(kUtf8ByteOrderMark)) {
        throw JsonTextError("JSON text must not begin with a byte-order mark");
    }
    Json result;
    DepthLimitedBuilder builder(result);
    if (!Json::sax_parse(text, &builder)) throw JsonTextError("invalid JSON text");
    return result;
}

}  // namespace tk

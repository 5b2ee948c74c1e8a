// SPDX-License-Identifier: MIT
#include "json/json_text.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "json/name_index.h"
#include "json/string_object.h"

namespace tk {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Objects up to this many members find a repeated name by scanning them; larger ones keep a
// hashed index of their names while they are read.
constexpr std::size_t kIndexFrom = 16;

using Members = NameIndex::Members;

// Builds the value as Json::parse does, with two differences. Arrays and objects nested deeper
// than kMaxJsonDepth are refused. And members are appended to their object directly: the
// object type's own insertion scans every member for the name, which makes reading an object
// take time in the square of its size; here a name is looked up in a hashed index once the
// object is large. A repeated name keeps its first place and takes its last value, as with
// Json::parse.
class JsonBuilder {
public:
    explicit JsonBuilder(Json& result) : _result(result) {}

    bool null() { return put(nullptr); }
    bool boolean(bool value) { return put(value); }
    bool number_integer(Json::number_integer_t value) { return put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return put(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return put(value); }
    bool string(Json::string_t& value) { return put(value); }
    bool binary(Json::binary_t& value) { return put(Json::binary(value)); }

    bool start_object(std::size_t) { return open(Json::value_t::object); }
    bool start_array(std::size_t) { return open(Json::value_t::array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(Json::string_t& name) {
        Open& object = _open.back();
        // The members as the vector they are kept in: its own [] and emplace_back skip the
        // scan that the object type's operations make.
        auto& members = static_cast<Members&>(object.value->get_ref<Json::object_t&>());
        if (object.index) {
            const std::size_t found = object.index->findOrAdd(members, name, members.size());
            if (found < members.size()) {
                _member = &members[found].second;
                return true;
            }
        } else {
            for (auto& member : members) {
                if (member.first == name) {
                    _member = &member.second;
                    return true;
                }
            }
        }
        members.emplace_back(name, nullptr);
        _member = &members.back().second;
        if (!object.index && members.size() >= kIndexFrom) {
            object.index = std::make_unique<NameIndex>(members);
        }
        return true;
    }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        throw error;
    }

private:
    // An array or object being read, and the index of an object's member names.
    struct Open {
        Json* value;
        std::unique_ptr<NameIndex> index;
    };

    // Places a value: the whole result, the next element of the open array, or the value of
    // the member just named.
    template <class Value>
    Json* place(Value&& value) {
        if (_open.empty()) {
            _result = Json(std::forward<Value>(value));
            return &_result;
        }
        Json& parent = *_open.back().value;
        if (parent.is_array()) {
            auto& elements = parent.get_ref<Json::array_t&>();
            elements.emplace_back(std::forward<Value>(value));
            return &elements.back();
        }
        *_member = Json(std::forward<Value>(value));
        return _member;
    }

    template <class Value>
    bool put(Value&& value) {
        place(std::forward<Value>(value));
        return true;
    }

    bool open(Json::value_t type) {
        if (_open.size() >= kMaxJsonDepth) {
            throw JsonTextError("JSON nested deeper than " + std::to_string(kMaxJsonDepth) +
                                " levels");
        }
        _open.push_back({place(type), nullptr});
        return true;
    }

    bool close() {
        _open.pop_back();
        return true;
    }

    Json& _result;
    std::vector<Open> _open;
    Json* _member = nullptr;  // the value of the member named last
};

void _parse(std::string_view text, ByteOrderMark bom, JsonBuilder& builder) {
    // The parser takes a NUL byte for the end of the input and would ignore the rest.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        throw Json::parse_error::create(101, nul + 1, "a NUL byte is not JSON text",
                                        static_cast<const Json*>(nullptr));
    }
    if (bom == ByteOrderMark::Refuse && text.starts_with(kUtf8ByteOrderMark)) {
        throw JsonTextError("JSON text must not begin with a byte-order mark");
    }
    if (!Json::sax_parse(text, &builder)) throw JsonTextError("invalid JSON text");
}

// Walks the structure of a JSON text without building anything: each call skips one value
// and gives the place just after it.
class StructureScanner {
public:
    explicit StructureScanner(std::string_view text) : _text(text) {}

    std::size_t skipSpace(std::size_t at) const {
        while (at < _text.size() && (_text[at] == ' ' || _text[at] == '\t' ||
                                     _text[at] == '\n' || _text[at] == '\r')) {
            ++at;
        }
        return at;
    }

    // Expects `c` at `at` (after white space); gives the place after it.
    std::size_t expect(std::size_t at, char c) const {
        at = skipSpace(at);
        if (at >= _text.size() || _text[at] != c) fail(std::string("expected '") + c + "'");
        return at + 1;
    }

    bool at(std::size_t place, char c) const {
        place = skipSpace(place);
        return place < _text.size() && _text[place] == c;
    }

    // Skips the value that starts at `at` (after white space), nested `depth` levels deep.
    std::size_t skipValue(std::size_t at, std::size_t depth) const {
        at = skipSpace(at);
        if (at >= _text.size()) fail("a value is missing");
        switch (_text[at]) {
            case '"':
                return skipString(at);
            case '[':
            case '{':
                return skipContainer(at, depth + 1);
            default:
                return skipScalar(at);
        }
    }

    std::size_t skipString(std::size_t at) const {
        for (std::size_t i = at + 1; i < _text.size(); ++i) {
            if (_text[i] == '\\') {
                ++i;
            } else if (_text[i] == '"') {
                return i + 1;
            } else if (_text[i] == '\0') {
                break;
            }
        }
        fail("a string does not end");
    }

    [[noreturn]] static void fail(const std::string& why) {
        throw JsonTextError("the JSON text does not read: " + why);
    }

private:
    std::size_t skipContainer(std::size_t at, std::size_t depth) const {
        if (depth > kMaxJsonDepth) {
            throw JsonTextError("JSON nested deeper than " + std::to_string(kMaxJsonDepth) +
                                " levels");
        }
        const bool object = _text[at] == '{';
        const char close = object ? '}' : ']';
        std::size_t place = at + 1;
        if (this->at(place, close)) return skipSpace(place) + 1;
        for (;;) {
            if (object) {
                place = skipSpace(place);
                if (place >= _text.size() || _text[place] != '"') fail("expected a name");
                place = expect(skipString(place), ':');
            }
            place = skipValue(place, depth);
            if (this->at(place, close)) return skipSpace(place) + 1;
            place = expect(place, ',');
        }
    }

    // A number, true, false or null: read up to the next separator; its spelling is checked
    // when the value is read.
    std::size_t skipScalar(std::size_t at) const {
        std::size_t end = at;
        while (end < _text.size() && std::string_view(",]} \t\n\r\"[{:").find(_text[end]) ==
                                         std::string_view::npos) {
            if (_text[end] == '\0') fail("a NUL byte is not JSON text");
            ++end;
        }
        if (end == at) fail("a value is missing");
        return end;
    }

    std::string_view _text;
};

}  // namespace

JsonArrayLayout locateJsonArrayElements(std::string_view text) {
    JsonArrayLayout layout;
    const StructureScanner scan(text);
    std::size_t place = text.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
    place = scan.skipSpace(place);
    if (place >= text.size() || text[place] != '[') {
        throw JsonTextError("the JSON text is not an array");
    }
    layout.open = place;
    ++place;
    if (scan.at(place, ']')) {
        place = scan.skipSpace(place) + 1;
    } else {
        layout.empty = false;
        for (;;) {
            const std::size_t start = scan.skipSpace(place);
            place = scan.skipValue(start, 1);
            if (text[start] == '{') layout.objects.push_back({start, place - start});
            if (scan.at(place, ']')) {
                place = scan.skipSpace(place) + 1;
                break;
            }
            place = scan.expect(place, ',');
        }
    }
    if (scan.skipSpace(place) != text.size()) StructureScanner::fail("text after the array");
    return layout;
}

std::optional<std::string_view> jsonObjectMemberText(std::string_view object,
                                                     std::string_view name) {
    const StructureScanner scan(object);
    std::optional<std::string_view> found;
    std::size_t place = scan.expect(0, '{');
    if (scan.at(place, '}')) return found;
    for (;;) {
        const std::size_t nameStart = scan.skipSpace(place);
        const std::size_t nameEnd = scan.skipString(nameStart);
        const std::string_view quoted = object.substr(nameStart, nameEnd - nameStart);
        // A name with escapes is compared as it reads.
        const bool same =
            quoted.find('\\') == std::string_view::npos
                ? quoted.substr(1, quoted.size() - 2) == name
                : parseJsonText(quoted).get_ref<const std::string&>() == name;
        const std::size_t valueStart = scan.skipSpace(scan.expect(nameEnd, ':'));
        place = scan.skipValue(valueStart, 1);
        if (same) found = object.substr(valueStart, place - valueStart);
        if (scan.at(place, '}')) return found;
        place = scan.expect(place, ',');
    }
}

Json parseJsonText(std::string_view text, ByteOrderMark bom) {
    if (bom == ByteOrderMark::Skip || !text.starts_with(kUtf8ByteOrderMark)) {
        if (std::optional<Json> object = readStringObject(text)) return std::move(*object);
    }
    Json result;
    JsonBuilder builder(result);
    _parse(text, bom, builder);
    return result;
}

}  // namespace tk

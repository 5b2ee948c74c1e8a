// SPDX-License-Identifier: MIT
#include "json/json_text.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "json/name_index.h"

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
    // With `take`, the whole text must be an array, and each of its elements goes to `take`
    // once it is complete instead of staying in the result.
    explicit JsonBuilder(Json& result, const std::function<void(Json&&)>* take = nullptr)
        : _result(result), _take(take) {}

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
        if (_take && _open.empty()) throw JsonTextError("the JSON text is not an array");
        place(std::forward<Value>(value));
        handOutElement();
        return true;
    }

    bool open(Json::value_t type) {
        if (_open.size() >= kMaxJsonDepth) {
            throw JsonTextError("JSON nested deeper than " + std::to_string(kMaxJsonDepth) +
                                " levels");
        }
        if (_take && _open.empty() && type != Json::value_t::array) {
            throw JsonTextError("the JSON text is not an array");
        }
        _open.push_back({place(type), nullptr});
        return true;
    }

    bool close() {
        _open.pop_back();
        handOutElement();
        return true;
    }

    // Hands the element of the whole array that was just completed to `take`.
    void handOutElement() {
        if (!_take || _open.size() != 1) return;
        auto& elements = _result.get_ref<Json::array_t&>();
        Json element = std::move(elements.back());
        elements.pop_back();
        (*_take)(std::move(element));
    }

    Json& _result;
    const std::function<void(Json&&)>* _take;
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

}  // namespace

Json parseJsonText(std::string_view text, ByteOrderMark bom) {
    Json result;
    JsonBuilder builder(result);
    _parse(text, bom, builder);
    return result;
}

void parseJsonArrayElements(std::string_view text, const std::function<void(Json&&)>& take,
                            ByteOrderMark bom) {
    Json result;
    JsonBuilder builder(result, &take);
    _parse(text, bom, builder);
}

}  // namespace tk

// SPDX-License-Identifier: MIT
#include "fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <QCoreApplication>
#include <QEvent>

#include "run_task.h"
#include "temp_dir.h"

namespace tk::fuzz {
namespace {

// Takes the pointer by value, so the coroutine's frame holds its own share of the store for as
// long as the task needs it.
QCoro::Task<std::shared_ptr<platform::PrefsStore>> _ready(
    std::shared_ptr<platform::PrefsStore> store) {
    co_return store;
}

// Both statics are set up on the first call, folder before file because the path is built from it.
// Later calls return the same path, which is how reopenStore finds what openStore left.
const std::filesystem::path& _storeFile() {
    static const test::TempDir folder;
    static const std::filesystem::path file = folder.path() / platform::PrefsStore::kFileName;
    return file;
}

}  // namespace

void startQt() {
    test::ensureApplication();
}

InputScope::~InputScope() {
    // The null receiver covers every object with a pending deleteLater; posted events of other
    // types stay queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::shared_ptr<platform::PrefsStore> openStore(const std::string* fileBytes) {
    const auto& file = _storeFile();
    // Drops the previous input's file, so a null `fileBytes` really means no file, while an empty
    // string still creates an empty one.
    std::filesystem::remove(file);
    if (fileBytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(fileBytes->data(), static_cast<std::streamsize>(fileBytes->size()));
        // Flushing here brings a write error to light before the store reads the file; the stream
        // then closes at the end of this block.
        if (!out.flush()) broken("the preferences file could not be written", file.string());
    }
    return test::runTask(platform::PrefsStore::open(file));
}

std::shared_ptr<platform::PrefsStore> reopenStore() {
    return test::runTask(platform::PrefsStore::open(_storeFile()));
}

PrefsOpener openerFor(std::shared_ptr<platform::PrefsStore> store) {
    // Each call copies the captured pointer, so the opener can be called repeatedly and keeps the
    // store alive itself.
    return [store = std::move(store)] { return _ready(store); };
}

bool isUtf8(std::string_view bytes) {
    // Written out here rather than asking a decoder, so that it checks the app's decoding
    // instead of repeating it.
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t code = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // `i` is below the size here, so the subtraction cannot wrap, and the loop below never
        // reads past the end.
        if (bytes.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        // `least` catches overlong forms: C0 80 decodes to 0, below 0x80. F4 90 80 80 fits the bit
        // pattern but gives 0x110000, past the upper limit.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

namespace {

// Reads a JSON text without building it, noting its deepest nesting and its widest object.
class ShapeReader : public nlohmann::json_sax<Json> {
public:
    std::size_t deepest = 0;
    std::size_t widest = 0;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return open(0); }
    bool key(string_t&) override {
        // Keys count towards the innermost open object; closing it resumes its parent's count.
        // {"a":{"b":1,"c":2},"d":3} counts two keys in each object, so `widest` is 2.
        widest = std::max(widest, ++_open.back());
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(0); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool open(std::size_t members) {
        _open.push_back(members);
        // Measured after the push, so [[1]] has depth 2 and a bare number 0.
        deepest = std::max(deepest, _open.size());
        return true;
    }
    bool close() {
        _open.pop_back();
        return true;
    }

    std::vector<std::size_t> _open;  // per open array or object: the keys read so far
};

}  // namespace

Expected expectedForJson(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return Expected::Refused;
    ShapeReader shape;
    if (!Json::sax_parse(text, &shape)) return Expected::Refused;
    // Comes before the size test, so text that is both too deep and too large must still be
    // refused.
    if (shape.deepest > kMaxJsonDepth) return Expected::Refused;
    if (text.size() > kMayRefuseBytes || shape.widest > kMayRefuseMembers) return Expected::Either;
    return Expected::Taken;
}

bool allows(Expected expected, bool taken) {
    return expected == Expected::Either || taken == (expected == Expected::Taken);
}

std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

void broken(std::string_view what, std::string_view detail) {
    // The views need not end in a NUL, so the precision bounds what is printed.
    std::fprintf(stderr, "Broken promise: %.*s\n%.*s\n", int(what.size()), what.data(),
                 int(detail.size()), detail.data());
    std::abort();
}

}  // namespace tk::fuzz

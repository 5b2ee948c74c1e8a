// SPDX-License-Identifier: MIT
#pragma once
// What the harnesses share: the Qt application they run in, a preference store on a fresh
// file for each input, and the check that stops the run on a broken promise.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/api.h"
#include "json/json_text.h"
#include "platform/prefs_store.h"

namespace tk::fuzz {

// Makes the Qt application object once; call from LLVMFuzzerInitialize.
void startQt();

// Declared first in each input's run: when the run ends, deletes what the run handed to the
// event loop to delete later (the app deletes its network objects so), which would otherwise
// live on into the next input's run, so that libFuzzer's leak check after an input sees only
// what that input kept.
class InputScope {
public:
    InputScope() = default;
    ~InputScope();
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;
};

// A preference store opened on `fileBytes` as its file (none: no file at all), in a folder
// that lives as long as the process. Throws like PrefsStore::open.
std::shared_ptr<platform::PrefsStore> openStore(const std::string* fileBytes);

// The same file opened again as it now lies on disk, as the next start of the app reads it.
std::shared_ptr<platform::PrefsStore> reopenStore();

// An opener that hands out `store`, as PrefsStore::instance hands out the shared one.
PrefsOpener openerFor(std::shared_ptr<platform::PrefsStore> store);

// Whether `bytes` is well-formed UTF-8 (no overlongs, no surrogates, nothing past U+10FFFF).
bool isUtf8(std::string_view bytes);

// What the app must do with a text from outside that is well-formed UTF-8.
enum class Expected { Taken, Refused, Either };

// Past these sizes the app may refuse JSON text as too large to handle, with limits no real
// document reaches (the widest object counted by its keys, duplicates included). The figures
// sit below any such limit, so a document past them may be taken or refused.
inline constexpr std::size_t kMayRefuseMembers = 1000;
inline constexpr std::size_t kMayRefuseBytes = std::size_t(512) << 10;

// Refused: not one whole JSON text (a NUL byte anywhere included: the parser's own check
// would take it for the end of the text), or nested deeper than kMaxJsonDepth. Either: past
// the sizes above. Taken: every other JSON text.
Expected expectedForJson(std::string_view text);

// Whether the outcome is one that `expected` allows.
bool allows(Expected expected, bool taken);

std::string_view asText(const std::uint8_t* data, std::size_t size);

// Prints what went wrong with the input and aborts, so libFuzzer keeps the input as a crash.
[[noreturn]] void broken(std::string_view what, std::string_view detail = {});

}  // namespace tk::fuzz

#define TK_FUZZ_EXPECT(condition, detail) \
    ((condition) ? void() : ::tk::fuzz::broken(#condition, (detail)))

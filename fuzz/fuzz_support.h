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

#include "api.h"
#include "platform/prefs_store.h"

namespace tk::fuzz {

// Makes the Qt application object once; call from LLVMFuzzerInitialize.
void startQt();

// A preference store opened on `fileBytes` as its file (none: no file at all), in a folder
// that lives as long as the process. Throws like PrefsStore::open.
std::shared_ptr<platform::PrefsStore> openStore(const std::string* fileBytes);

// The same file opened again as it now lies on disk, as the next start of the app reads it.
std::shared_ptr<platform::PrefsStore> reopenStore();

// An opener that hands out `store`, as PrefsStore::instance hands out the shared one.
PrefsOpener openerFor(std::shared_ptr<platform::PrefsStore> store);

// Whether `bytes` is well-formed UTF-8 (no overlongs, no surrogates, nothing past U+10FFFF).
bool isUtf8(std::string_view bytes);

// Whether `text` is one whole JSON text. The parser's own check stops at a NUL byte as if the
// text ended there; JSON text never holds one.
bool isJsonText(std::string_view text);

std::string_view asText(const std::uint8_t* data, std::size_t size);

// Prints what went wrong with the input and aborts, so libFuzzer keeps the input as a crash.
[[noreturn]] void broken(std::string_view what, std::string_view detail = {});

}  // namespace tk::fuzz

#define TK_FUZZ_EXPECT(condition, detail) \
    ((condition) ? void() : ::tk::fuzz::broken(#condition, (detail)))

// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// The UTF-8 form of a zero-terminated UTF-16 text, of at most 32767 code units (a longer text
// is cut there). No text, an empty text and invalid UTF-16 (such as an unpaired surrogate)
// all give an empty result.
std::string ToUtf8(const wchar_t* text);

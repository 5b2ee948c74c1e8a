// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// Hands `url` (UTF-8) to the operating system's default handler for its scheme; true when
// the system took it.
bool openUrl(const std::string& url);

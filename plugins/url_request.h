// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The link of an open request, the JSON object {"url": "<link>"}; nothing when `json` is not
// such an object.
std::optional<std::string> urlFromRequest(std::string_view json);

// Whether `url` is an absolute link that may go to the system's handler for its scheme: it
// starts with a scheme of at least two characters (so that "C:\..." is a path, not a link),
// the scheme is not "file" (which would open or run local files), and it holds no control
// characters.
bool isExternalLink(std::string_view url);

// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

// The process's command-line arguments after the program's path, in order, as UTF-8 texts.
// An argument that is not valid UTF-16 becomes an empty text but keeps its place; a command
// line that cannot be split gives no arguments.
std::vector<std::string> CollectArguments();

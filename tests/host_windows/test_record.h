// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// Appends one line to the file named by the environment variable TK_TEST_RECORD, if set.
// Every test double of the wine tests writes what it saw there, in order.
void recordLine(const std::string& line);

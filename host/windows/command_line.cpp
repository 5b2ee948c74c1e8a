// SPDX-License-Identifier: MIT
#include "command_line.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "utf8.h"

// Splits the process's own command line with the shell's parser and converts each entry after the
// program's path, at index 0, to UTF-8.
std::vector<std::string> CollectArguments() {
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** entries = CommandLineToArgvW(GetCommandLineW(), &count);
    if (entries == nullptr) return arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(ToUtf8(entries[i]));
    // The entries share one block with the array, so this single call frees them all.
    LocalFree(entries);
    return arguments;
}

// SPDX-License-Identifier: MIT
#pragma once

namespace tk::test {

// Whether a shared library whose file name contains `part` is loaded in this process.
bool libraryLoaded(const char* part);

}  // namespace tk::test

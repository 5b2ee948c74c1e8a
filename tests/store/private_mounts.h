// SPDX-License-Identifier: MIT
#pragma once
// Mounting without privileges: the process moves into a mount namespace of its own (inside a
// user namespace of its own, where this user is root), so it may mount and remount small
// file systems that nobody else sees and that vanish with the process.
#include <string>

namespace tk::testing {

// Call before any thread starts (a process with threads cannot enter a user namespace). As
// root with CAP_SYS_ADMIN but without user namespaces, only the mount namespace is new.
// Returns an empty text on success, else what failed.
std::string enterPrivateMounts();

}  // namespace tk::testing

// SPDX-License-Identifier: MIT
#include "private_mounts.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace tk::testing {
namespace {

// Reads errno, so it must follow the failed call directly.
std::string _failure(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

bool _writeProcFile(const char* path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    // The buffered text goes to the kernel here; without the flush, a refused write would not show
    // in the result.
    out.flush();
    return bool(out);
}

}  // namespace

std::string enterPrivateMounts() {
    // Both ids are read before unshare: in the new user namespace they read as the overflow ids
    // until the maps are written.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
        // This user becomes root of the new namespace; groups cannot be mapped unprivileged.
        if (!_writeProcFile("/proc/self/setgroups", "deny"))
            return _failure("writing /proc/self/setgroups");
        // The fields are the id inside, the id outside and the count: "0 1000 1" makes user 1000
        // root.
        if (!_writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1"))
            return _failure("writing /proc/self/uid_map");
        if (!_writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return _failure("writing /proc/self/gid_map");
    } else {
        // Kept as text now, because the next unshare may overwrite errno.
        const std::string userNamespace = _failure("a user namespace");
        if (::unshare(CLONE_NEWNS) != 0)
            return userNamespace + "; " + _failure("a mount namespace");
    }
    // Mounts made from now on stay in this namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return _failure("making the mounts private");
    return {};
}

}  // namespace tk::testing

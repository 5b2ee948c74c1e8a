// SPDX-License-Identifier: MIT
// The harnesses write the preferences file for every input, and waiting for the disk at each
// write would hold them to about a hundred inputs a second. These definitions take the place
// of the C library's in a harness process (Qt's file engine reaches them through the dynamic
// linker, as the program exports them): every write still goes through the same temporary
// file, flush and rename as in the app, only the wait for the disk is left out, which matters
// after a power cut and never to a harness.
#include <fcntl.h>
#include <unistd.h>

namespace {

// Succeeds on an open descriptor and fails on any other (EBADF), as the real calls do.
int _skipSync(int fd) {
    return ::fcntl(fd, F_GETFD) == -1 ? -1 : 0;
}

}  // namespace

extern "C" int fsync(int fd) {
    return _skipSync(fd);
}

extern "C" int fdatasync(int fd) {
    return _skipSync(fd);
}

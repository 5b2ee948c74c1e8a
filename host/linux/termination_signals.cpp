// SPDX-License-Identifier: MIT
#include "termination_signals.h"

#include "tk_engine.h"

#include <cerrno>
#include <csignal>
#include <initializer_list>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Read end, then write end. These three are globals because a signal handler receives no user
// pointer.
int requestPipe[2] = {-1, -1};
void (*requestCallback)(void*) = nullptr;
void* requestUser = nullptr;

// Async-signal-safe: one write to a non-blocking pipe (a full pipe already holds a request).
void onSignal(int signalNumber) {
    // The signal may interrupt code that has yet to look at errno, and write can change it.
    const int savedErrno = errno;
    const char byte = static_cast<char>(signalNumber);
    [[maybe_unused]] const ssize_t written = write(requestPipe[1], &byte, 1);
    errno = savedErrno;
}

void onPipeReadable(int fd, void* /*user*/) {
    char bytes[64];
    // Empties the pipe, so several signals waiting together lead to one callback. The loop ends
    // because a read from an empty non-blocking pipe returns -1.
    while (read(fd, bytes, sizeof bytes) > 0) {
    }
    requestCallback(requestUser);
}

}  // namespace

bool WatchTerminationSignals(void (*onRequest)(void* user), void* user) {
    // The pipe and the callback must be ready before the handlers are installed, as a signal may
    // arrive at once.
    if (pipe2(requestPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    requestCallback = onRequest;
    requestUser = user;
    tk_loop_watch_fd(requestPipe[0], onPipeReadable, nullptr);

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Lets many interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        if (sigaction(signalNumber, &action, nullptr) != 0) return false;
    }
    return true;
}

// SPDX-License-Identifier: MIT
#pragma once

// SIGTERM, SIGINT and SIGHUP (a kill, Ctrl-C, the terminal going away) as a request to end the
// program: the handler only writes a byte to a pipe, and `onRequest(user)` runs on the engine's
// event loop when the pipe is read, where the program can end as it does when its window is
// closed. False when the pipe or the handlers cannot be set up.
bool WatchTerminationSignals(void (*onRequest)(void* user), void* user);

// SPDX-License-Identifier: MIT
// Launches a program on the X display and measures, from outside, the time until its first
// top-level window is mapped. The programs measured here map their window only once its first
// frame has been drawn, so this is the time to the first frame.
//
//   first_frame_watch [--settle MS] [--timeout MS] -- PROGRAM [ARGUMENTS...]
//
// Prints "first_frame_ms <milliseconds>" on standard output, waits MS milliseconds (default
// 1000), asks the window to close (WM_DELETE_WINDOW), waits for the program to end and exits
// with its exit code. A program that maps no window or does not end within the time-out
// (default 60000 ms) is killed, and the exit code is 1.
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int settleMs = 1000;
    int timeoutMs = 60000;
    char** command = nullptr;
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--" && i + 1 < argc) {
            options.command = argv + i + 1;
            return true;
        }
        if ((argument == "--settle" || argument == "--timeout") && i + 1 < argc) {
            const int value = std::atoi(argv[++i]);
            if (value < 0) return false;
            (argument == "--settle" ? options.settleMs : options.timeoutMs) = value;
            continue;
        }
        return false;
    }
    return false;
}

int millisecondsSince(Clock::time_point start) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// Waits for the next X event, for at most `limitMs`; false on time-out.
bool nextEvent(Display* display, XEvent& event, int limitMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(limitMs);
    while (XPending(display) == 0) {
        const int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (left <= 0) return false;
        pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
        poll(&descriptor, 1, left);
    }
    XNextEvent(display, &event);
    return true;
}

// The first ordinary top-level window mapped from now on, or 0 when none is mapped in time.
Window awaitTopLevelMap(Display* display, Window root, Clock::time_point start, int timeoutMs) {
    XEvent event;
    while (nextEvent(display, event, timeoutMs - millisecondsSince(start))) {
        if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect) {
            return event.xmap.window;
        }
    }
    return 0;
}

void requestClose(Display* display, Window window) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &message);
    XFlush(display);
}

// The program's exit code, or -1 when it has not ended within `limitMs` (it is then killed).
int awaitExit(pid_t child, int limitMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(limitMs);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        usleep(10'000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fputs(
            "usage: first_frame_watch [--settle MS] [--timeout MS] -- PROGRAM [ARGUMENTS...]\n",
            stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("first_frame_watch: cannot open the X display\n", stderr);
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("first_frame_watch: fork");
        return 1;
    }
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(options.command[0], options.command);
        std::fprintf(stderr, "first_frame_watch: cannot start %s: %s\n", options.command[0],
                     std::strerror(errno));
        _exit(127);
    }

    const Window window = awaitTopLevelMap(display, root, start, options.timeoutMs);
    if (!window) {
        std::fputs("first_frame_watch: no window was mapped in time\n", stderr);
        awaitExit(child, 0);
        return 1;
    }
    std::printf("first_frame_ms %d\n", millisecondsSince(start));
    std::fflush(stdout);

    usleep(static_cast<useconds_t>(options.settleMs) * 1000);
    requestClose(display, window);
    const int code = awaitExit(child, options.timeoutMs);
    XCloseDisplay(display);
    if (code < 0) {
        std::fputs("first_frame_watch: the program did not end after its window was closed\n",
                   stderr);
        return 1;
    }
    return code;
}

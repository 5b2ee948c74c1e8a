// SPDX-License-Identifier: MIT
// A program that loads a catalogue (which sets up TLS on a worker thread) and then ends, with
// the end arranged so that the worker pool's thread finishes ending only after the TLS
// library's own exit handler has freed the library's state. If that thread ever used the
// library, the library's end-of-thread handler then runs on freed state and the program
// crashes; it must end with 0.
//
// The arrangement, in the order it runs at the end:
// - the application object goes and wakes the pool's idle thread, which ends its run and lets
//   the main thread go on while its end-of-thread handlers are still to run;
// - a handler of this program's own, on a thread key made before the TLS library's (so it runs
//   first), marks the thread as ending;
// - from then on, each call the thread makes to pthread_once (which the TLS library's handler
//   makes first thing) waits until the exit has passed the TLS library's exit handler, which is
//   registered after `_afterTlsLibraryExit` and so runs before it;
// - `_afterTlsLibraryExit` lets the thread go and waits until it is gone.
#include <dlfcn.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include "core/api.h"
#include "dropping_server.h"
#include "run_task.h"

namespace {

constexpr auto kPatience = std::chrono::seconds(20);

std::atomic<bool> g_libraryFreed{false};
std::atomic<pid_t> g_poolThread{0};

bool _waitFor(const auto& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool _threadGone(pid_t thread) {
    return !std::filesystem::exists("/proc/self/task/" + std::to_string(thread));
}

std::size_t _threadCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

thread_local bool t_ending = false;

// The end-of-thread handler of a key made before any library's.
void _markEnding(void*) {
    t_ending = true;
}

using OnceFunction = int (*)(pthread_once_t*, void (*)());
OnceFunction g_libcOnce = nullptr;

void _afterTlsLibraryExit() {
    g_libraryFreed = true;
    if (!_waitFor([] { return _threadGone(g_poolThread); })) {
        std::fprintf(stderr, "the pool's thread did not end\n");
        std::_Exit(3);
    }
}

}  // namespace

// The libraries' calls land here: the program exports its symbols.
extern "C" int pthread_once(pthread_once_t* once, void (*init)()) {
    if (g_libcOnce == nullptr)
        g_libcOnce = reinterpret_cast<OnceFunction>(dlsym(RTLD_NEXT, "pthread_once"));
    if (t_ending && !_waitFor([] { return g_libraryFreed.load(); }))
        std::fprintf(stderr, "the exit never passed the TLS library's handler\n");
    return g_libcOnce(once, init);
}

namespace {

QCoro::Task<std::shared_ptr<tk::platform::PrefsStore>> _noPrefs() {
    throw std::runtime_error("no preference store in this program");
    co_return std::shared_ptr<tk::platform::PrefsStore>{};
}

int _fail(const char* why) {
    std::fprintf(stderr, "%s\n", why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::atexit(_afterTlsLibraryExit);
    pthread_key_t ending;
    if (pthread_key_create(&ending, &_markEnding) != 0) return _fail("no thread key");
    {
        QCoreApplication app(argc, argv);
        // One pool thread, so the thread marked below is the one that ran the TLS set-up.
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        {
            // A server that takes each connection and closes it at once: the load sets up TLS
            // (the server can be reached), and fails at the handshake.
            tk::test::DroppingServer closing;
            tk::Api api(
                tk::Api::standardClient, tk::PrefsCache(&_noPrefs),
                tk::CatalogServer{
                    QUrl(QStringLiteral("https://127.0.0.1:%1/tovokesta").arg(closing.port())),
                    {}});
            try {
                tk::test::runTask(api.loadShop());
                return _fail("the load succeeded against a server that closes every connection");
            } catch (const std::exception&) {
            }
        }
        // The client let go of its network thread; it ends here, well before the exit.
        const std::size_t withClient = _threadCount();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!_waitFor([&] { return _threadCount() < withClient; }))
            return _fail("the client's network thread did not end");

        // Waited for by polling: waitForFinished could run a task that has not started yet on
        // this thread.
        const QFuture<void> held = QtConcurrent::run([ending] {
            pthread_setspecific(ending, &g_libraryFreed);
            g_poolThread = static_cast<pid_t>(syscall(SYS_gettid));
        });
        if (!_waitFor([&] { return held.isFinished(); })) return _fail("the pool ran nothing");
    }
    return 0;
}

// SPDX-License-Identifier: MIT
// tovokesta_app under Xvfb with the test application library as data/app.so: its window, the
// arguments that reach the entry point, closing, and a view that cannot be made.

#include "test_environment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>
#include <string>

// Last: Xlib's macros (None, Bool, Status) clash with names in the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The program, its libraries and data/app.so laid out in a folder of their own.
class HostFolder {
public:
    // TK_HOST_FILES is a colon-separated list of paths. The files land side by side under their
    // base names, so two entries must not share a name: QFile::copy does not overwrite.
    HostFolder() {
        const QStringList files = QString(TK_HOST_FILES).split(':', Qt::SkipEmptyParts);
        for (const QString& file : files) {
            QFile::copy(file, _dir.filePath(QFileInfo(file).fileName()));
        }
        // Adds the owner's execute bit to the bits already there; the exec in start() needs it.
        QFile::setPermissions(program(), QFile::permissions(program()) | QFileDevice::ExeOwner);
        QDir(_dir.path()).mkpath("data");
        // A symbolic link, so data must exist by now and the library itself stays where it was
        // built.
        QFile::link(TK_TEST_APP_PATH, _dir.filePath("data/app.so"));
    }
    QString program() const { return _dir.filePath("tovokesta_app"); }
    QString file(const QString& name) const { return _dir.filePath(name); }

private:
    // Deletes the folder and its contents when the fixture goes away.
    QTemporaryDir _dir;
};

// Reads at most 1024 32-bit units, that is 4096 bytes. A property that is missing or has another
// type gives an empty string.
std::string textProperty(Display* display, Window window, const char* name, const char* type) {
    Atom actualType;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False,
                           XInternAtom(display, type, False), &actualType, &format, &count,
                           &remaining, &data) == Success &&
        data) {
        // Copies by count and not up to the first NUL, because WM_CLASS holds two strings with a
        // NUL after each.
        text.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data) XFree(data);
    return text;
}

struct Geometry {
    int x, y;
    unsigned width, height;
};

// The position is relative to the parent: the root for a top-level window, the host window for the
// view inside it.
Geometry geometryOf(Display* display, Window window) {
    Window root;
    Geometry g{};
    unsigned border, depth;
    XGetGeometry(display, window, &root, &g.x, &g.y, &g.width, &g.height, &border, &depth);
    return g;
}

// Empty when there is no child and also when there are several, so a match means the view is the
// sole child.
std::optional<Window> onlyChild(Display* display, Window window) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    XQueryTree(display, window, &root, &parent, &children, &count);
    std::optional<Window> child;
    if (count == 1) child = children[0];
    if (children) XFree(children);
    return child;
}

// Sets the desktop's Xft.dpi resource, which Qt reads as the screen's logical DPI.
void setDesktopDpi(Display* display, int dpi) {
    const std::string resources = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
    // Replaces the whole resource string. Format 8 makes the length a count of bytes.
    XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(resources.data()),
                    static_cast<int>(resources.size()));
    // Waits until the server has the property, so a program started afterwards on its own
    // connection finds it.
    XSync(display, False);
}

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "run under Xvfb";
        // Children of the root report their mapping to this connection. It is selected before
        // start(), as a MapNotify sent earlier would be lost.
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
        XSync(display, False);
    }
    void TearDown() override {
        // TearDown also runs after a fatal failure in SetUp, when there is no connection to close.
        if (!display) return;
        // The property lives in the server and would otherwise carry one case's DPI into the next.
        XDeleteProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER);
        XCloseDisplay(display);
    }

    // Starts the program through the shell, so that `shellArguments` may hold any bytes.
    void start(const QString& shellArguments, const QStringList& environment = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The caller's own settings must not steer the host; entries passed in `environment` are
        // inserted later and win.
        env.remove("TOVOKESTA_ENGINE_FAIL_VIEW");
        env.remove("TK_TEST_APP_MODE");
        env.insert("TK_TEST_APP_RECORD", folder.file("arguments.txt"));
        env.insert("TK_TEST_APP_URL_RECORD", folder.file("url_reply.txt"));
        // Splits at the first equals sign: "TK_TEST_APP_MODE=fail" becomes the name
        // TK_TEST_APP_MODE and the value "fail".
        for (const QString& entry : environment)
            env.insert(entry.section('=', 0, 0), entry.section('=', 1));
        host.setProcessEnvironment(env);
        // The program's path is passed as $0, so it needs no quoting in the script. exec replaces
        // the shell, so the state and exit code seen through `host` are the program's own.
        host.start("/bin/sh", {"-c", "exec \"$0\" " + shellArguments, folder.program()});
        ASSERT_TRUE(host.waitForStarted());
    }

    // The first top-level window mapped while the host runs, or none when it ends first.
    std::optional<Window> waitForMappedWindow(int timeoutMs = 20000) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            // Queued events are read before the process state, so a window already reported is
            // returned even if the host has just ended. Events other than MapNotify are dropped.
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == MapNotify) return event.xmap.window;
            }
            if (host.state() == QProcess::NotRunning) return std::nullopt;
            // Serves as the pause between polls and lets QProcess notice the exit, as no event
            // loop runs here.
            host.waitForFinished(20);
        }
        return std::nullopt;
    }

    // waitForFinished returns false for a process that has already ended, hence the state check
    // first.
    bool finished() { return host.state() == QProcess::NotRunning || host.waitForFinished(20000); }

    // Asks the client to close, as a window manager would, and leaves the destruction to the host.
    void closeWindow(Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        // With an empty event mask the message goes to the client that created the window.
        XSendEvent(display, window, False, NoEventMask, &event);
        XSync(display, False);
    }

    // Waits until the view inside `window` has the given size.
    bool waitForViewSize(Window window, unsigned width, unsigned height) {
        // The host resizes the view in its own time, so this polls for up to five seconds; a
        // missing view just means another round.
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 5000) {
            const auto view = onlyChild(display, window);
            if (view) {
                const Geometry g = geometryOf(display, *view);
                if (g.x == 0 && g.y == 0 && g.width == width && g.height == height) return true;
            }
            QThread::msleep(20);
        }
        return false;
    }

    bool waitForFocusInView(Window window) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 5000) {
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(display, &focus, &revert);
            // An empty optional never equals a window, so a missing view counts as not focused
            // yet.
            if (focus != 0 && focus == onlyChild(display, window)) return true;
            QThread::msleep(20);
        }
        return false;
    }

    // Waits until the pixel at (x, y) of `window` has the test application's colour.
    bool waitForAppColour(Window window, int x, int y) {
        constexpr unsigned long kOrange = 0xE07B28;  // the test application's rectangle
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 5000) {
            // Reading a window's image includes its visible children, so the host window's pixel
            // shows what the view has drawn.
            XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
            // The mask drops the bits above the 24 colour bits. A failed read gives 0, which does
            // not match and is tried again.
            const unsigned long pixel = image ? XGetPixel(image, 0, 0) & 0xFFFFFF : 0;
            if (image) XDestroyImage(image);
            if (pixel == kOrange) return true;
            QThread::msleep(20);
        }
        return false;
    }

    Display* display = nullptr;
    HostFolder folder;
    // Declared after `folder`, so it is destroyed first: QProcess kills a host still running
    // before its files are deleted.
    QProcess host;
};

// The expected geometry is in physical pixels, for a window without a frame of a window manager.
struct ScaleCase {
    int dpi;
    Geometry expected;
};

class HostScaleTest : public HostTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(HostScaleTest, ShowsTheScaledWindowWithItsViewAndClosesWithExitCode0) {
    const ScaleCase c = GetParam();
    setDesktopDpi(display, c.dpi);
    // The shell turns this into four arguments: a, "b c", the single byte 0xFF and d.
    start(R"sh(a 'b c' "$(printf '\377')" d)sh");
    const auto window = waitForMappedWindow();
    ASSERT_TRUE(window.has_value()) << host.readAllStandardError().toStdString();

    EXPECT_EQ(textProperty(display, *window, "WM_NAME", "STRING"), "TovoKesta");
    EXPECT_EQ(textProperty(display, *window, "_NET_WM_NAME", "UTF8_STRING"), "TovoKesta");
    // The length is given because of the embedded NULs: 13 + 1 + 9 + 1 = 24.
    EXPECT_EQ(textProperty(display, *window, "WM_CLASS", "STRING"),
              std::string("tovokesta_app\0TovoKesta\0", 24));
    const Geometry g = geometryOf(display, *window);
    EXPECT_EQ(g.x, c.expected.x);
    EXPECT_EQ(g.y, c.expected.y);
    EXPECT_EQ(g.width, c.expected.width);
    EXPECT_EQ(g.height, c.expected.height);
    EXPECT_TRUE(waitForViewSize(*window, c.expected.width, c.expected.height));
    // (1, 1) lies outside the green square, which starts at (20, 20).
    EXPECT_TRUE(waitForAppColour(*window, 1, 1));
    EXPECT_TRUE(waitForFocusInView(*window)) << "the shown window gives the view the keyboard";
    // The window manager keeps the window at least as large as the application's minimum
    // (320 x 240 logical pixels in the test application), scaled like the window.
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(display, *window, &hints, &supplied));
    EXPECT_TRUE(hints.flags & PMinSize);
    // At 120 DPI this is 320 * 120 / 96 = 400, and the height 300; the division is exact for all
    // three cases.
    EXPECT_EQ(hints.min_width, 320 * c.dpi / 96);
    EXPECT_EQ(hints.min_height, 240 * c.dpi / 96);

    // The view follows the window's size and the application's root fills it.
    const unsigned width = c.expected.width + 100, height = c.expected.height + 80;
    XResizeWindow(display, *window, width, height);
    XSync(display, False);
    EXPECT_TRUE(waitForViewSize(*window, width, height));
    // At 96 DPI the window grows to 1380 x 800 and this reads (1378, 798), beyond the old 1280 x
    // 720, so a root that kept its size would fail.
    EXPECT_TRUE(
        waitForAppColour(*window, static_cast<int>(width) - 2, static_cast<int>(height) - 2));

    closeWindow(*window);
    // The exit status and code below have a meaning only once the process has ended.
    ASSERT_TRUE(finished());
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();

    // Arguments after the program's path, in order; one that is not UTF-8 arrives empty.
    QFile record(folder.file("arguments.txt"));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    // The expected path has its symbolic links resolved, in case the temporary folder is reached
    // through one.
    const QString assets = QFileInfo(folder.program()).canonicalPath() + "/data/assets";
    EXPECT_EQ(record.readAll().toStdString(),
              "a\nb c\n\nd\nassets:" + assets.toStdString() + "\ncompany:" TK_COMPANY_NAME "\n");

    // The URL plug-in serves the application's channel: a text that is no link is refused.
    QFile urlReply(folder.file("url_reply.txt"));
    // The application writes this file from the reply callback, so its existence shows that a
    // reply came.
    ASSERT_TRUE(urlReply.open(QIODevice::ReadOnly));
#if defined(TK_HAVE_URL_PLUGIN)
    EXPECT_EQ(urlReply.readAll().toStdString(), "0:false");
#else
    EXPECT_TRUE(urlReply.readAll().startsWith("2:"));
#endif
}

INSTANTIATE_TEST_SUITE_P(Dpi, HostScaleTest,
                         ::testing::Values(ScaleCase{96, {10, 10, 1280, 720}},
                                           ScaleCase{120, {12, 12, 1600, 900}},
                                           ScaleCase{144, {15, 15, 1920, 1080}}),
                         [](const auto& info) { return "Dpi" + std::to_string(info.param.dpi); });

TEST_F(HostTest, WindowDestroyedByAnotherClientEndsTheProgramWithExitCode0) {
    start("");
    const auto window = waitForMappedWindow();
    ASSERT_TRUE(window.has_value()) << host.readAllStandardError().toStdString();
    // Unlike closeWindow(), this removes the window in the server without asking the host.
    XDestroyWindow(display, *window);
    XSync(display, False);
    ASSERT_TRUE(finished());
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0);
}

// The parameter is one NAME=value entry for the host's environment.
class HostFailureTest : public HostTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HostFailureTest, ViewThatCannotBeMadeGivesExitCode1WithoutMapping) {
    start("", {GetParam()});
    // The wait ends as soon as the host exits, so a passing case does not use up the timeout.
    EXPECT_FALSE(waitForMappedWindow().has_value()) << "no window may be shown";
    ASSERT_TRUE(finished());
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 1);
    EXPECT_TRUE(host.readAllStandardError().contains("Failed to create view controller.\n"));
}

INSTANTIATE_TEST_SUITE_P(Cases, HostFailureTest,
                         ::testing::Values("TOVOKESTA_ENGINE_FAIL_VIEW=1", "TK_TEST_APP_MODE=fail"),
                         [](const auto& info) {
                             // Names follow the order of the values above, since the values
                             // contain an equals sign, which a test name may not.
                             return std::string(info.index == 0 ? "FailureRequested"
                                                                : "EntryPointFails");
                         });

}  // namespace

int main(int argc, char** argv) {
    // Must come before any host starts, because start() copies this process's environment.
    useTemporaryRuntimeDir();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

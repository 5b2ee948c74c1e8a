// SPDX-License-Identifier: MIT
// scripts/run under Xvfb: the shop window opens with its title and size, the app fills its
// preferences from the local catalogue server, and whichever way the app ends (window closed,
// failure, interrupt) the script passes on its exit code and stops the server. Two runs at once
// each keep a server of their own until their own shop ends.
#include <signal.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

const QString kSourceDir = QStringLiteral(TOVOKESTA_SOURCE_DIR);
const QString kBuildDir = QStringLiteral(TOVOKESTA_BUILD_DIR);
const QString kServerState = kBuildDir + QStringLiteral("/catalog-server");

std::string readFile(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The state folders of the build folder's catalogue servers that have an nginx (master or
// worker) running, one per run of the script.
std::set<std::string> runningServers() {
    const std::string runs = (kServerState + QStringLiteral("/runs/")).toStdString();
    std::set<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "cmdline", std::ios::binary);
        std::string commandLine((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        const auto at = commandLine.find(runs);
        if (at == std::string::npos) continue;
        const auto end = commandLine.find('/', at + runs.size());
        folders.insert(commandLine.substr(at, end - at));
    }
    return folders;
}

bool catalogServerRunning() {
    return !runningServers().empty();
}

// The run whose script has process id `pid` (its folder names its owner), if it is running.
bool serverOfScriptRunning(qint64 pid) {
    for (const std::string& folder : runningServers()) {
        if (readFile(QString::fromStdString(folder) + QStringLiteral("/owner")) ==
            std::to_string(pid) + "\n") {
            return true;
        }
    }
    return false;
}

struct XWindowInfo {
    Window id = 0;
    int width = 0;
    int height = 0;
};

// Windows of other clients may go at any time, between listing them and asking for their name
// or attributes: the request then fails, and Xlib's default handler would end this test
// program. The failed request's answer is simply taken as empty.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

// The mapped top-level windows titled "TovoKesta".
std::vector<XWindowInfo> shopWindows(Display* display) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        return {};
    }
    std::vector<XWindowInfo> found;
    for (unsigned i = 0; i < count; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes{};
        if (XFetchName(display, children[i], &name) && name && std::string(name) == "TovoKesta" &&
            XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable) {
            // Without a window manager the window has no frame: its outer size is its size.
            found.push_back(XWindowInfo{children[i], attributes.width + 2 * attributes.border_width,
                                        attributes.height + 2 * attributes.border_width});
        }
        if (name) XFree(name);
    }
    if (children) XFree(children);
    return found;
}

// The first mapped top-level window titled "TovoKesta", if there is one.
std::optional<XWindowInfo> shopWindow(Display* display) {
    const std::vector<XWindowInfo> windows = shopWindows(display);
    if (windows.empty()) return std::nullopt;
    return windows.front();
}

// Whether the shop's window is gone within a few seconds (its X connection closes with the app).
bool shopWindowGone(Display* display) {
    for (int i = 0; i < 50; ++i) {
        if (!shopWindow(display)) return true;
        QThread::msleep(100);
    }
    return false;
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

struct StoredState {
    std::optional<std::string> products;
    std::optional<std::string> config;
    std::optional<std::string> profile;
};

// What the app's preferences file under `dataHome` holds so far (nothing while it is missing
// or unreadable).
StoredState storedState(const QString& dataHome) {
    StoredState state;
    QDirIterator files(dataHome, {QStringLiteral("preferences.json")}, QDir::Files,
                       QDirIterator::Subdirectories);
    if (!files.hasNext()) return state;
    const auto prefs = nlohmann::json::parse(readFile(files.next()), nullptr, false);
    if (!prefs.is_object()) return state;
    const auto text = [&](const char* key) -> std::optional<std::string> {
        const auto member = prefs.find(std::string("tkprefs.") + key);
        if (member == prefs.end() || !member->is_string()) return std::nullopt;
        return member->get<std::string>();
    };
    state.products = text("tk-cache-products.json");
    state.config = text("tk-cache-config.json");
    state.profile = text("tk-profile");
    return state;
}

bool isCardNumber(const std::string& profileJson) {
    const auto profile = nlohmann::json::parse(profileJson, nullptr, false);
    if (!profile.is_object() || !profile.contains("card") || !profile["card"].is_string())
        return false;
    const auto card = profile["card"].get<std::string>();
    return card.size() == 12 && card.find_first_not_of("0123456789") == std::string::npos;
}

class RunScript : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_dir.isValid());
        ASSERT_TRUE(QDir(_dir.path()).mkpath(QStringLiteral("data")));
        ASSERT_TRUE(QDir(_dir.path()).mkpath(QStringLiteral("runtime")));
        QFile::setPermissions(
            _dir.filePath(QStringLiteral("runtime")),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        _display = XOpenDisplay(nullptr);
        XSetErrorHandler(ignoreError);
        ASSERT_NE(_display, nullptr) << "the test needs an X display (it runs under xvfb-run)";
    }

    void TearDown() override {
        if (_script.state() != QProcess::NotRunning) {
            // The script ends the app and stops the server on TERM.
            _script.terminate();
            if (!_script.waitForFinished(30'000)) _script.kill();
        }
        if (_second.state() != QProcess::NotRunning) {
            _second.terminate();
            if (!_second.waitForFinished(30'000)) _second.kill();
        }
        for (const std::string& folder : runningServers()) {
            QProcess::execute(kSourceDir + QStringLiteral("/scripts/catalog-server"),
                              {QStringLiteral("stop"), QString::fromStdString(folder)});
        }
        if (_display) XCloseDisplay(_display);
    }

    QString dataHome() const { return _dir.filePath(QStringLiteral("data")); }

    void start(const std::function<void(QProcessEnvironment&)>& adjust = {}) {
        start(_script, adjust);
    }

    void start(QProcess& script, const std::function<void(QProcessEnvironment&)>& adjust = {}) {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                           _dir.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("TOVOKESTA_BUILD_DIR"), kBuildDir);
        if (adjust) adjust(environment);
        script.setProcessEnvironment(environment);
        script.start(kSourceDir + QStringLiteral("/scripts/run"));
        ASSERT_TRUE(script.waitForStarted());
    }

    // Waits until `condition` holds while the script runs; false on time-out or when the script
    // ends first.
    bool whileRunningAwait(const std::function<bool()>& condition, int limitMs) {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.elapsed() > limitMs || _script.state() == QProcess::NotRunning) return false;
            _script.waitForFinished(100);
        }
        return true;
    }

    XWindowInfo awaitShopWindow() {
        std::optional<XWindowInfo> window;
        const bool shown =
            whileRunningAwait([&] { return (window = shopWindow(_display)).has_value(); }, 300'000);
        EXPECT_TRUE(shown) << "no window titled TovoKesta; script output:\n" << output();
        return window.value_or(XWindowInfo{});
    }

    int awaitExitCode() {
        EXPECT_TRUE(_script.waitForFinished(60'000)) << "scripts/run did not end";
        return _script.exitStatus() == QProcess::NormalExit ? _script.exitCode() : -1;
    }

    std::string output() {
        return (_script.readAllStandardOutput() + _script.readAllStandardError()).toStdString();
    }

    QTemporaryDir _dir;
    QProcess _script;
    QProcess _second;  // a second run at the same time, in the same build folder
    Display* _display = nullptr;
};

TEST_F(RunScript, OpensTheShopFromTheLocalServerAndStopsTheServerWhenTheWindowCloses) {
    start();
    const XWindowInfo window = awaitShopWindow();
    ASSERT_NE(window.id, 0u);
    EXPECT_EQ(window.width, 1280);
    EXPECT_EQ(window.height, 720);
    // The smallest the shop lets its window be made, as the host hands it to the window manager
    // (at 96 dpi a logical pixel is a pixel).
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(_display, window.id, &hints, &supplied));
    EXPECT_TRUE(hints.flags & PMinSize);
    EXPECT_EQ(hints.min_width, 360);
    EXPECT_EQ(hints.min_height, 480);
    EXPECT_TRUE(catalogServerRunning());

    const std::string products =
        readFile(kSourceDir + QStringLiteral("/catalog/data/products.json"));
    const std::string config = readFile(kSourceDir + QStringLiteral("/catalog/data/config.json"));
    StoredState stored;
    const bool filled = whileRunningAwait(
        [&] {
            stored = storedState(dataHome());
            return stored.products == products && stored.config == config && stored.profile &&
                   isCardNumber(*stored.profile);
        },
        60'000);
    EXPECT_TRUE(filled) << "cached products: " << stored.products.has_value()
                        << ", cached config: " << stored.config.has_value()
                        << ", profile: " << stored.profile.value_or("none");

    requestClose(_display, window.id);
    EXPECT_EQ(awaitExitCode(), 0) << output();
    EXPECT_FALSE(catalogServerRunning());
    EXPECT_TRUE(shopWindowGone(_display));
}

TEST_F(RunScript, PassesOnTheAppsFailureAndStopsTheServer) {
    start([](QProcessEnvironment& environment) {
        environment.insert(QStringLiteral("TOVOKESTA_ENGINE_FAIL_VIEW"), QStringLiteral("1"));
    });
    EXPECT_EQ(awaitExitCode(), 1);
    const std::string said = output();
    EXPECT_NE(said.find("Failed to create view controller."), std::string::npos) << said;
    EXPECT_FALSE(catalogServerRunning());
}

TEST_F(RunScript, TwoRunsAtOnceEachKeepTheirServerUntilTheirOwnShopEnds) {
    start();
    const XWindowInfo first = awaitShopWindow();
    ASSERT_NE(first.id, 0u);
    // The second script's output goes to a file: nothing reads its pipes while the test waits
    // on the first, and a full pipe would stop it.
    const QString secondLog = _dir.filePath(QStringLiteral("second-run.log"));
    _second.setProcessChannelMode(QProcess::MergedChannels);
    _second.setStandardOutputFile(secondLog);
    // A data folder of its own: a second shop on the first one's folder would hand over to it.
    start(_second, [&](QProcessEnvironment& environment) {
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome() + QStringLiteral("-second"));
    });
    std::optional<XWindowInfo> second;
    const bool shown = whileRunningAwait(
        [&] {
            for (const XWindowInfo& window : shopWindows(_display)) {
                if (window.id != first.id) second = window;
            }
            return (second.has_value() && _second.state() == QProcess::Running) ||
                   _second.state() == QProcess::NotRunning;
        },
        300'000);
    const auto secondOutput = [&] {
        QFile log(secondLog);
        return log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : std::string();
    };
    ASSERT_TRUE(shown && _second.state() == QProcess::Running)
        << "no second window; the second script "
        << (_second.state() == QProcess::NotRunning
                ? "ended with " + std::to_string(_second.exitCode())
                : std::string("still runs"))
        << "; its output:\n"
        << secondOutput();
    EXPECT_EQ(runningServers().size(), 2u);

    // The first shop ends: its server goes, the second run's stays.
    requestClose(_display, first.id);
    EXPECT_EQ(awaitExitCode(), 0) << output();
    EXPECT_TRUE(serverOfScriptRunning(_second.processId()));
    EXPECT_EQ(runningServers().size(), 1u);

    // The last shop ends: no server is left.
    requestClose(_display, second->id);
    ASSERT_TRUE(_second.waitForFinished(60'000));
    EXPECT_EQ(_second.exitCode(), 0);
    EXPECT_FALSE(catalogServerRunning());
}

TEST_F(RunScript, InterruptEndsTheAppAndStopsTheServer) {
    start();
    ASSERT_NE(awaitShopWindow().id, 0u);
    ::kill(static_cast<pid_t>(_script.processId()), SIGINT);
    EXPECT_EQ(awaitExitCode(), 130) << "128 + SIGINT";
    EXPECT_FALSE(catalogServerRunning());
    EXPECT_TRUE(shopWindowGone(_display)) << "the app outlived the script";
}

TEST_F(RunScript, WithoutADisplaySaysHowToRunHeadless) {
    start([](QProcessEnvironment& environment) { environment.remove(QStringLiteral("DISPLAY")); });
    EXPECT_EQ(awaitExitCode(), 1);
    const std::string said = output();
    EXPECT_NE(said.find("xvfb-run -a scripts/run"), std::string::npos) << said;
    EXPECT_FALSE(catalogServerRunning());
}

}  // namespace

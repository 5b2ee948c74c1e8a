// SPDX-License-Identifier: MIT
// The engine's C API in process, with the test application library, on whichever Qt platform
// the test runs under (offscreen, or xcb under Xvfb).

#include "test_environment.h"
#include "tk_engine.h"

#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Relative, so that it is taken from the test program's folder as a host's "data/app.so" is.
constexpr const char* kTestApp = "test_app/app.so";

// Lets a unique_ptr end an engine through the C API. It is not called for an empty pointer, so a
// failed creation needs no special case.
struct EngineDeleter {
    void operator()(TkEngine_* engine) const { tk_engine_destroy(engine); }
};
// Used for a view made by makeView. The test then destroys the controller alone, since its
// EnginePtr has been emptied.
struct ControllerDeleter {
    void operator()(TkViewController_* controller) const { tk_view_controller_destroy(controller); }
};
using EnginePtr = std::unique_ptr<TkEngine_, EngineDeleter>;
using ControllerPtr = std::unique_ptr<TkViewController_, ControllerDeleter>;

// A null result from the API becomes an empty pointer, so each caller checks it before use. The
// argument strings are passed on as bare pointers, which suits the literals used here.
EnginePtr makeEngine(const std::vector<const char*>& arguments = {},
                     const char* library = kTestApp) {
    TkEngineProject project{};
    project.assets_path = "data/assets";
    project.icu_data_path = "data/icudtl.dat";
    project.app_library_path = library;
    project.entry_argc = static_cast<int>(arguments.size());
    project.entry_argv = arguments.data();
    return EnginePtr(tk_engine_create(&project));
}

// After success the caller's `engine` is empty, so a test that still needs the engine takes the
// raw pointer beforehand. If no view is made, `engine` keeps its value and its own deleter ends
// it.
ControllerPtr makeView(EnginePtr& engine, int width = 640, int height = 480) {
    ControllerPtr controller(tk_view_controller_create(width, height, engine.get()));
    if (controller) (void)engine.release();  // the controller owns it now
    return controller;
}

TEST(EngineTest, MissingLibraryGivesNoEngine) {
    EXPECT_EQ(makeEngine({}, "test_app/no_such_app.so"), nullptr);
}

TEST(EngineTest, ViewRunsEntryPointWithArgumentsAndHasNativeWindow) {
    QTemporaryDir dir;
    const QString record = dir.filePath("arguments.txt");
    // Set before the engine is made and cleared only after the view exists, so that the variable
    // is there whenever the entry point reads it. Clearing it keeps the applications of later
    // tests from writing a record.
    qputenv("TK_TEST_APP_RECORD", QFile::encodeName(record));
    // An argument with a space and one with a two-byte UTF-8 character show that arguments arrive
    // unsplit and byte for byte.
    EnginePtr engine = makeEngine({"a", "b c", "\xc3\xbc"});
    ASSERT_NE(engine, nullptr);
    // Taken now because makeView empties `engine`, and the controller must later report this same
    // pointer.
    TkEngineRef engineRef = engine.get();

    ControllerPtr controller = makeView(engine);
    qunsetenv("TK_TEST_APP_RECORD");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(tk_view_controller_get_engine(controller.get()), engineRef);
    const TkViewRef view = tk_view_controller_get_view(controller.get());
    ASSERT_NE(view, nullptr);
    EXPECT_NE(tk_view_get_native_window(view), 0u);

    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString assets = QCoreApplication::applicationDirPath() + "/data/assets";
    // One argument a line, then the asset folder made absolute from the program's own folder. The
    // company is empty because this program exports no such symbol for the library's dlsym to
    // find.
    EXPECT_EQ(file.readAll().toStdString(),
              "a\nb c\n\xc3\xbc\nassets:" + assets.toStdString() + "\ncompany:\n");

    intptr_t result = 0;
    // False means that the message was not claimed and the host goes on with its own handling.
    EXPECT_FALSE(tk_view_controller_handle_top_level_window_proc(controller.get(), 0, 0x001D, 0, 0,
                                                                 &result));
}

// Finds the view's Qt window by its native handle, which works because the engine runs in this
// process. Returns null if no window has that handle or if the one that has it is not a Quick
// window.
QQuickWindow* quickWindowOf(TkViewRef view) {
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (window->winId() == tk_view_get_native_window(view))
            return qobject_cast<QQuickWindow*>(window);
    }
    return nullptr;
}

TEST(EngineTest, MountedRootFillsTheViewOfTheGivenPhysicalSize) {
    EnginePtr engine = makeEngine();
    ASSERT_NE(engine, nullptr);
    ControllerPtr controller = makeView(engine, 640, 480);
    ASSERT_NE(controller, nullptr);
    QQuickWindow* window = quickWindowOf(tk_view_controller_get_view(controller.get()));
    ASSERT_NE(window, nullptr);
    // Qt gives the size in logical pixels, so it is scaled back before comparing: at a ratio of 2,
    // a 320 x 240 window would pass.
    EXPECT_EQ(window->size() * window->devicePixelRatio(), QSize(640, 480));

    const QList<QQuickItem*> roots = window->contentItem()->childItems();
    // The mounted root must be the only child of the content item, which makes roots[0] the
    // application's own rectangle.
    ASSERT_EQ(roots.size(), 1);
    EXPECT_EQ(roots[0]->size(), window->size());
    // The new size may reach the root only through the event loop, so the check polls instead of
    // comparing at once.
    window->resize(300, 200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return roots[0]->size() == QSizeF(300, 200); }, 5000));
}

TEST(EngineTest, MinimumSizeIsTheMountedRootsInLogicalPixels) {
    EnginePtr engine = makeEngine();
    ASSERT_NE(engine, nullptr);
    ControllerPtr controller = makeView(engine, 640, 480);
    ASSERT_NE(controller, nullptr);
    // Starting from -1 shows that the call really writes both values, including the zeros for a
    // null controller below.
    int width = -1, height = -1;
    tk_view_controller_get_minimum_size(controller.get(), &width, &height);
    // These are the minimumWidth and minimumHeight properties that the test application's root
    // declares.
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    tk_view_controller_get_minimum_size(nullptr, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

// The number of pixels of column `x` that have the colour `rgb`.
int rowsOf(const QImage& image, QRgb rgb, int x) {
    // The colour is rebuilt from its three channels, so the alpha stored in the image cannot spoil
    // the match. Each comparison adds 0 or 1.
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        rows += qRgb(qRed(image.pixel(x, y)), qGreen(image.pixel(x, y)),
                     qBlue(image.pixel(x, y))) == rgb;
    return rows;
}

TEST(EngineTest, DpiChangeOfferedAsTheHostWindowsMessageRescalesTheContent) {
    EnginePtr engine = makeEngine();
    ASSERT_NE(engine, nullptr);
    ControllerPtr controller = makeView(engine, 640, 480);
    ASSERT_NE(controller, nullptr);
    QQuickWindow* window = quickWindowOf(tk_view_controller_get_view(controller.get()));
    ASSERT_NE(window, nullptr);
    // The row counts below are computed from a scale of 1, so another starting ratio would make
    // them meaningless.
    ASSERT_EQ(window->devicePixelRatio(), 1.0) << "the test screen runs at 96 DPI";
    QQuickItem* root = window->contentItem()->childItems().value(0);
    ASSERT_NE(root, nullptr);
    constexpr QRgb kSquare = qRgb(0x3D, 0x8B, 0x5F);  // 100 x 100 logical pixels
    // Column 100 crosses the square at every scale used here: it spans 20 to 120 at 96 DPI and 40
    // to 240 at 192 DPI.
    EXPECT_EQ(rowsOf(window->grabWindow(), kSquare, 100), 100);

    constexpr uint32_t kDpiChanged = 0x02E0;
    // The rows are 100 * dpi / 96, so 120 DPI gives 125. The scale goes up, back to 96 and up
    // again, so a change must replace the earlier scale and not multiply it. 192 has to stay last,
    // as the resize after the loop counts on it.
    const struct {
        unsigned dpi;
        int squareRows;
    } cases[] = {{120, 125}, {144, 150}, {96, 100}, {192, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        intptr_t result = 0;
        // The message carries the DPI twice, in the low and the high word: 120 becomes 0x00780078.
        const uintptr_t wparam = (c.dpi << 16) | c.dpi;
        EXPECT_FALSE(tk_view_controller_handle_top_level_window_proc(
            controller.get(), 0, kDpiChanged, wparam, 0, &result))
            << "the host applies the suggested rectangle itself";
        const QImage image = window->grabWindow();
        EXPECT_EQ(image.size(), QSize(640, 480)) << "the view keeps its size in device pixels";
        EXPECT_EQ(rowsOf(image, kSquare, 100), c.squareRows);
        // The root is measured in logical pixels, so it shrinks as the scale grows: at 192 DPI it
        // is 320 x 240, and twice that is the view's 640 x 480.
        EXPECT_EQ(root->size() * (c.dpi / 96.0), QSizeF(640, 480)) << "the content fills the view";
    }
    // A resize by the host keeps the content filling the view at the new scale (192 DPI).
    window->resize(300, 200);
    // At twice the scale, 300 x 200 device pixels leave 150 x 100 logical ones for the root.
    EXPECT_TRUE(QTest::qWaitFor([&] { return root->size() == QSizeF(150, 100); }, 5000));
}

// `user` points to the test's own counter, which has to outlive any callback still waiting to run.
void countCall(void* user) {
    ++*static_cast<int*>(user);
}

TEST(EngineTest, NextFrameCallbackRunsOnceAfterAFrame) {
    EnginePtr engine = makeEngine();
    ASSERT_NE(engine, nullptr);
    TkEngineRef engineRef = engine.get();
    ControllerPtr controller = makeView(engine);
    ASSERT_NE(controller, nullptr);

    int calls = 0;
    tk_engine_set_next_frame_callback(engineRef, countCall, &calls);
    tk_view_controller_force_redraw(controller.get());
    EXPECT_EQ(calls, 0) << "the callback must wait for the event loop";
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 10000));

    // Three more frames, each with time for the event loop, must leave the count at 1: the
    // callback is used up by its first run.
    for (int i = 0; i < 3; ++i) {
        tk_view_controller_force_redraw(controller.get());
        QTest::qWait(100);
    }
    EXPECT_EQ(calls, 1);

    // A callback set again runs again, once.
    tk_engine_set_next_frame_callback(engineRef, countCall, &calls);
    tk_view_controller_force_redraw(controller.get());
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls > 1; }, 10000));
    // Gives an unwanted further call time to show up before the final count is read.
    QTest::qWait(200);
    EXPECT_EQ(calls, 2);
}

// A host keeps its window hidden until the first frame. The view may have drawn before (its
// scene graph is then set up) and be hidden again, as a view in a host window that is not
// shown yet is on Windows: a frame wanted then still answers, or the host never shows.
TEST(EngineTest, NextFrameCallbackRunsWhileTheViewIsHiddenAfterItsFirstFrames) {
    EnginePtr engine = makeEngine();
    ASSERT_NE(engine, nullptr);
    TkEngineRef engineRef = engine.get();
    ControllerPtr controller = makeView(engine);
    ASSERT_NE(controller, nullptr);
    QQuickWindow* window = quickWindowOf(tk_view_controller_get_view(controller.get()));
    ASSERT_NE(window, nullptr);
    int calls = 0;
    tk_engine_set_next_frame_callback(engineRef, countCall, &calls);
    // No redraw is forced here: the view's own first frame has to answer. The scene graph check
    // that follows proves that it has really drawn.
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls == 1; }, 10000));
    ASSERT_TRUE(window->isSceneGraphInitialized());

    window->hide();
    // Hiding takes effect through the event loop. Asking for a frame earlier could let a still
    // exposed window answer it, and the hidden case would go untested.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isExposed(); }, 5000));
    tk_engine_set_next_frame_callback(engineRef, countCall, &calls);
    tk_view_controller_force_redraw(controller.get());
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls == 2; }, 5000))
        << "a view that cannot draw now must still answer the frame request";
}

TEST(EngineTest, DpiOfTheMonitorsIs96WithoutScaling) {
    const TkMonitor inside = tk_monitor_from_point(10, 10);
    const TkMonitor outside = tk_monitor_from_point(-50000, -50000);
    ASSERT_NE(inside, 0);
    EXPECT_EQ(outside, inside) << "a point outside every monitor takes the nearest";
    EXPECT_EQ(tk_get_dpi_for_monitor(inside), 96u);
    EXPECT_EQ(tk_get_dpi_for_monitor(0), 96u) << "an unknown monitor falls back to the primary";
}

// ---- message hub ------------------------------------------------------------------------

struct Answer {
    // `done` is what tells a reply from none, because the other two fields start out looking like
    // a successful empty reply.
    bool done = false;
    TkReplyStatus status = TK_REPLY_OK;
    std::string data;
};

// Copies the bytes during the call, by length and not up to a terminator, so zero bytes in a reply
// survive.
void keepAnswer(TkReplyStatus status, const uint8_t* data, size_t size, void* user) {
    auto* answer = static_cast<Answer*>(user);
    answer->done = true;
    answer->status = status;
    answer->data.assign(reinterpret_cast<const char*>(data), size);
}

// Answers with the message's kind and text, or with an error for the text "fail".
void echo(TkMessengerRef, const char* channel, TkMessageKind kind, const uint8_t* data, size_t size,
          TkMessageReplyRef reply, void*) {
    // Built from the size because a binary message may hold zero bytes; the first case below
    // starts with one.
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text == "fail") {
        tk_message_reply_error(reply, "echo refused");
        return;
    }
    const std::string answer =
        std::string(channel) + (kind == TK_MESSAGE_JSON ? " json " : " binary ") + text;
    tk_message_reply_send(reply, reinterpret_cast<const uint8_t*>(answer.data()), answer.size());
}

// Keeps the reply and answers it later from a timer.
void answerLater(TkMessengerRef, const char*, TkMessageKind, const uint8_t*, size_t,
                 TkMessageReplyRef reply, void*) {
    // Only the reply handle is carried beyond the handler's return. The timer needs a running
    // event loop, which the test's qWaitFor provides.
    QTimer::singleShot(50, [reply] {
        const std::string answer = "later";
        tk_message_reply_send(reply, reinterpret_cast<const uint8_t*>(answer.data()),
                              answer.size());
    });
}

TEST(MessengerTest, ChannelsAnswerAsynchronously) {
    EnginePtr engine = makeEngine();
    ASSERT_NE(engine, nullptr);
    TkPluginRegistrarRef registrar = tk_engine_get_registrar(engine.get(), "test_plugin");
    ASSERT_NE(registrar, nullptr);
    // Asking again under the same name must give the same registrar, not a second one.
    EXPECT_EQ(tk_engine_get_registrar(engine.get(), "test_plugin"), registrar);
    TkMessengerRef pluginSide = tk_registrar_get_messenger(registrar);
    TkMessengerRef appSide = tk_engine_get_messenger(engine.get());
    // Both sides share one messenger, so what is sent on appSide reaches the handlers set on
    // pluginSide.
    ASSERT_EQ(pluginSide, appSide);

    tk_messenger_set_handler(pluginSide, "test/echo", echo, nullptr);
    tk_messenger_set_handler(pluginSide, "test/later", answerLater, nullptr);
    tk_messenger_set_handler(pluginSide, "test/removed", echo, nullptr);
    // Setting a null handler removes the earlier one, so this channel must then answer like one
    // that never had a handler.
    tk_messenger_set_handler(pluginSide, "test/removed", nullptr, nullptr);

    struct Case {
        const char* channel;
        TkMessageKind kind;
        std::string message;
        TkReplyStatus status;
        std::string reply;  // empty: only the status is checked
    };
    // The binary strings are given their lengths because a plain literal would end at its first
    // zero byte. The reply's 20 bytes are 9 for the channel, 8 for " binary " and 3 for the
    // message.
    const std::vector<Case> cases = {
        {"test/echo", TK_MESSAGE_BINARY, std::string("\0\x01\xff", 3), TK_REPLY_OK,
         std::string("test/echo binary \0\x01\xff", 20)},
        {"test/echo", TK_MESSAGE_JSON, R"({"url":"https://example.com"})", TK_REPLY_OK,
         R"(test/echo json {"url":"https://example.com"})"},
        {"test/echo", TK_MESSAGE_JSON, "fail", TK_REPLY_ERROR, "echo refused"},
        {"test/later", TK_MESSAGE_BINARY, "x", TK_REPLY_OK, "later"},
        {"test/nobody", TK_MESSAGE_JSON, "{}", TK_REPLY_NOT_HANDLED, ""},
        {"test/removed", TK_MESSAGE_JSON, "{}", TK_REPLY_NOT_HANDLED, ""},
    };
    for (const Case& c : cases) {
        // The inner parentheses make a std::string first; without them two plain character
        // pointers would be added, which does not compile.
        SCOPED_TRACE(c.channel + (" " + c.message));
        Answer answer;
        tk_messenger_send(appSide, c.channel, c.kind,
                          reinterpret_cast<const uint8_t*>(c.message.data()), c.message.size(),
                          keepAnswer, &answer);
        EXPECT_FALSE(answer.done) << "the reply must not come inside send";
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.done; }, 5000));
        EXPECT_EQ(answer.status, c.status);
        // For an unhandled message the wording is left open, and the check below only asks that
        // there is some text.
        if (!c.reply.empty()) {
            EXPECT_EQ(answer.data, c.reply);
        }
        if (c.status == TK_REPLY_NOT_HANDLED) {
            EXPECT_FALSE(answer.data.empty()) << "an error text";
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before any test makes an engine, so that Qt finds the private folder when it starts.
    // No QGuiApplication is made here.
    useTemporaryRuntimeDir();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

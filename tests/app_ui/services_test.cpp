// SPDX-License-Identifier: MIT
// Platform-service registration: the guarded registrations with their diagnostic line, and
// the URL opener over the engine's message hub (answered here by a stand-in hub).
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QTimer>

#include "platform/services.h"
#include "run_task.h"

namespace {

// What the stand-in message hub saw and how it answers.
struct HubRecord {
    std::string channel;
    // Starts as a kind other than JSON, so the check for JSON passes only once a send has recorded
    // it.
    TkMessageKind kind = TK_MESSAGE_BINARY;
    std::string message;
    // The hub is shared by the whole process and keeps its settings between cases, so a case that
    // depends on the answer sets status and text first.
    TkReplyStatus answerStatus = TK_REPLY_OK;
    std::string answer = "true";
} hub;

std::vector<QString> debugLines;

// Collects debug lines and drops messages of other levels, which are not passed on to the previous
// handler.
void captureDebug(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtDebugMsg) debugLines.push_back(text);
}

// The engine's send function, as the engine hands it to the app.
void standInSend(TkMessengerRef, const char* channel, TkMessageKind kind, const uint8_t* data,
                 size_t size, TkReplyCallback callback, void* user) {
    hub.channel = channel;
    hub.kind = kind;
    // Copies by length, so the data needs no terminating zero.
    hub.message.assign(reinterpret_cast<const char*>(data), size);
    // Status and answer are copied to locals because the lambda captures locals but would read the
    // global hub afresh, and that may have changed by the time the reply goes out.
    const TkReplyStatus status = hub.answerStatus;
    const std::string answer = hub.answer;
    // Replies from the event loop and not from inside the send call, so the caller needs a running
    // loop to get its answer. The bytes belong to the lambda and are valid during the callback.
    QTimer::singleShot(0, [=] {
        callback(status, reinterpret_cast<const uint8_t*>(answer.data()), answer.size(), user);
    });
}

}  // namespace

namespace tk::platform {
namespace {

class Registration : public ::testing::Test {
protected:
    void SetUp() override {
        debugLines.clear();
        // The message handler is global to the process, so the previous one is kept and put back
        // in TearDown() for the cases that follow.
        _previous = qInstallMessageHandler(&captureDebug);
    }
    void TearDown() override { qInstallMessageHandler(_previous); }

private:
    QtMessageHandler _previous = nullptr;
};

TEST_F(Registration, FailureLineNamesPackageErrorAndManifest) {
    EXPECT_EQ(registrationFailureLine("url_opener", "boom"),
              "`url_opener` threw an error: boom. The app may not function as expected until "
              "you remove this plugin from app/CMakeLists.txt");
}

TEST_F(Registration, AFailingRegistrationIsReportedAndTheNextStillRuns) {
    bool secondRan = false;
    EXPECT_FALSE(registerGuarded("first", [] { throw std::runtime_error("no folder"); }));
    EXPECT_TRUE(registerGuarded("second", [&] { secondRan = true; }));
    EXPECT_TRUE(secondRan);
    // One line for two registrations: the one that succeeds writes nothing.
    ASSERT_EQ(debugLines.size(), 1u);
    EXPECT_EQ(debugLines[0], registrationFailureLine("first", "no folder"));
}

TEST_F(Registration, WithoutMessageHubOrSendFunctionOnlyTheUrlOpenerFails) {
    const struct {
        TkMessengerRef messenger;
        MessengerSend send;
        const char* failure;
    } cases[] = {
        {nullptr, &standInSend, "no message hub to reach the URL plug-in"},
        {reinterpret_cast<TkMessengerRef>(&hub), nullptr,
         "no send function for the engine's message hub"},
    };
    for (const auto& c : cases) {
        // services() hands out shared state, so it is emptied first; otherwise an opener from an
        // earlier round could pass for a new one.
        services() = {};
        debugLines.clear();
        registerPlatformServices(c.messenger, c.send);
        // The preference store is registered in both rounds, so a failed opener does not stop the
        // others.
        EXPECT_TRUE(services().prefs);
        EXPECT_FALSE(services().openUrl);
        ASSERT_EQ(debugLines.size(), 1u);
        EXPECT_EQ(debugLines[0], registrationFailureLine("url_opener", c.failure));
    }
    services() = {};
    registerPlatformServices(reinterpret_cast<TkMessengerRef>(&hub), &standInSend);
    EXPECT_TRUE(services().openUrl);
}

TEST(UrlOpener, SendsTheLinkAsJsonAndReadsTheAnswer) {
    // The hub's address merely serves as a non-null handle, since standInSend ignores its
    // messenger argument.
    auto* messenger = reinterpret_cast<TkMessengerRef>(&hub);
    const UrlOpener open = messengerUrlOpener(messenger, &standInSend);

    hub.answerStatus = TK_REPLY_OK;
    hub.answer = "true";
    EXPECT_TRUE(test::runTask(open("mailto:hello@example.com?subject=TovoKesta%20app")));
    EXPECT_EQ(hub.channel, "tovokesta/url");
    EXPECT_EQ(hub.kind, TK_MESSAGE_JSON);
    EXPECT_EQ(hub.message, R"({"url":"mailto:hello@example.com?subject=TovoKesta%20app"})");

    // "false" is a proper answer and becomes the task's result, unlike the replies below that
    // throw.
    hub.answer = "false";
    EXPECT_FALSE(test::runTask(open("https://example.com/tovokesta")));
}

TEST(UrlOpener, FailsWhenNobodyAnswersOrTheAnswerIsNotABoolean) {
    const UrlOpener open = messengerUrlOpener(reinterpret_cast<TkMessengerRef>(&hub), &standInSend);
    hub.answerStatus = TK_REPLY_NOT_HANDLED;
    hub.answer = "no handler for tovokesta/url";
    EXPECT_THROW(test::runTask(open("https://example.com")), std::runtime_error);
    hub.answerStatus = TK_REPLY_OK;
    // Valid JSON with an OK status, yet an object and not a bare true or false, so it must throw.
    hub.answer = R"({"opened":true})";
    EXPECT_THROW(test::runTask(open("https://example.com")), std::runtime_error);
}

}  // namespace
}  // namespace tk::platform

// SPDX-License-Identifier: MIT
#include "platform/services.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include <QCoro/QCoroFuture>
#include <QDebug>
#include <QFuture>
#include <QPromise>

#include "json/json_fields.h"
#include "platform/app_folder.h"
#include "platform/prefs_store.h"

namespace tk::platform {

// Keeps one process-wide registry of platform services and fills it through guarded registrations,
// so a failure leaves just its own entry empty. The URL opener turns the engine's callback reply
// into an awaitable result: a heap-allocated promise travels through the send call as user data
// and comes back with the reply. The registry takes no lock.
Services& services() {
    static Services registry;
    return registry;
}

QString registrationFailureLine(std::string_view package, std::string_view what) {
    // One arg() call fills all three places in a single pass, so a "%2" inside an error text stays
    // as it is.
    return QStringLiteral(
               "`%1` threw an error: %2. The app may not function as expected until "
               "you remove this plugin from %3")
        .arg(QString::fromUtf8(package.data(), qsizetype(package.size())),
             QString::fromUtf8(what.data(), qsizetype(what.size())),
             QString::fromUtf8(kDependencyManifest.data(), qsizetype(kDependencyManifest.size())));
}

bool registerGuarded(std::string_view package, const std::function<void()>& registration) {
    try {
        registration();
        return true;
    } catch (const std::exception& error) {
        qDebug().noquote() << registrationFailureLine(package, error.what());
    } catch (...) {
        qDebug().noquote() << registrationFailureLine(package, "unknown error");
    }
    return false;
}

void registerPlatformServices(TkMessengerRef messenger, MessengerSend send) {
    // The preference store finds its folder itself; the path service's registration checks
    // that this platform names a roaming application-data folder at all.
    registerGuarded("app_folder", [] {
        if (roamingDataFolder().empty())
            throw std::runtime_error("no roaming application-data folder");
    });
    // Stores only the function; the file is not opened until prefs is first called.
    registerGuarded("prefs_store", [] { services().prefs = &PrefsStore::instance; });
    // A null messenger or send throws here, at registration, and leaves openUrl empty.
    registerGuarded("url_opener", [messenger, send] {
        services().openUrl = messengerUrlOpener(messenger, send);
    });
}

namespace {

void _onUrlReply(TkReplyStatus status, const uint8_t* data, size_t size, void* user) {
    // Takes back the promise that the opener released into the send call, so it is freed on every
    // path.
    std::unique_ptr<QPromise<bool>> promise(static_cast<QPromise<bool>*>(user));
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        if (status != TK_REPLY_OK) throw std::runtime_error("URL opener: " + text);
        const Json answer = Json::parse(text);
        if (!answer.is_boolean()) throw std::runtime_error("URL opener: unexpected answer");
        promise->addResult(answer.get<bool>());
    } catch (...) {
        // Keeps exceptions from leaving through the engine's callback; they are rethrown where the
        // opener awaits the future.
        promise->setException(std::current_exception());
    }
    // Needed after a result and after an exception alike: the awaiting coroutine resumes only once
    // the future is finished.
    promise->finish();
}

}  // namespace

UrlOpener messengerUrlOpener(TkMessengerRef messenger, MessengerSend send) {
    if (!messenger) throw std::runtime_error("no message hub to reach the URL plug-in");
    if (!send) throw std::runtime_error("no send function for the engine's message hub");
    return [messenger, send](QString url) -> QCoro::Task<bool> {
        const std::string message = compactJson(Json{{"url", url.toStdString()}});
        auto promise = std::make_unique<QPromise<bool>>();
        // The future is taken before the send, because the reply handler owns the promise from
        // then on and may already have destroyed it.
        QFuture<bool> future = promise->future();
        promise->start();
        send(messenger, kUrlChannel, TK_MESSAGE_JSON,
             reinterpret_cast<const uint8_t*>(message.data()), message.size(), &_onUrlReply,
             promise.release());
        co_return co_await future;
    };
}

void askHostToShowWindow(TkMessengerRef messenger, MessengerSend send) {
    if (!messenger || !send) return;
    // The empty message is the whole request, and the null callback means no reply is handled.
    send(messenger, TK_HOST_WINDOW_CHANNEL, TK_MESSAGE_BINARY, nullptr, 0, nullptr, nullptr);
}

}  // namespace tk::platform

// SPDX-License-Identifier: MIT
#include "messenger.h"

#include <QMetaObject>

#include <utility>

// Carries messages to channel handlers and replies back to senders, each as a task queued on one
// context object, so neither a handler nor a reply callback runs inside the call that caused it.
// Sending copies the message; delivery finds the channel's handler and gives it a new reply
// object, which may be answered later. Answering queues the sender's callback and deletes the
// reply object.
TkMessenger_::TkMessenger_() = default;
TkMessenger_::~TkMessenger_() = default;

void TkMessenger_::post(std::function<void()> task) {
    // Queued even when the caller is on the context's own thread. Tasks posted from one thread run
    // in order, and those still waiting when the context is destroyed are dropped.
    QMetaObject::invokeMethod(&_context, std::move(task), Qt::QueuedConnection);
}

void TkMessenger_::setHandler(const std::string& channel, TkMessageHandler handler, void* user) {
    if (handler) {
        _handlers[channel] = Handler{handler, user};
    } else {
        _handlers.erase(channel);
    }
}

void TkMessenger_::send(const std::string& channel, TkMessageKind kind, QByteArray data,
                        TkReplyCallback callback, void* user) {
    // The handler is looked up when the task runs, so one set after the send but before delivery
    // still gets the message.
    post([this, channel, kind, data = std::move(data), callback, user] {
        deliver(channel, kind, data, callback, user);
    });
}

void TkMessenger_::deliver(const std::string& channel, TkMessageKind kind, const QByteArray& data,
                           TkReplyCallback callback, void* user) {
    // Made before the lookup, so that a channel without a handler is answered along the same path
    // as any other.
    auto* reply = new TkMessageReply_{this, callback, user};
    const auto found = _handlers.find(channel);
    if (found == _handlers.end()) {
        reply->finish(TK_REPLY_NOT_HANDLED,
                      "No handler for channel " + QByteArray::fromStdString(channel));
        return;
    }
    // The channel name and data belong to the queued task; a handler that answers later must copy
    // what it needs.
    found->second.function(this, channel.c_str(), kind,
                           reinterpret_cast<const uint8_t*>(data.constData()),
                           static_cast<size_t>(data.size()), reply, found->second.user);
}

void TkMessageReply_::finish(TkReplyStatus status, QByteArray data) {
    // Takes copies of the callback and user pointer, because this object is gone before the task
    // runs.
    messenger->post([status, data = std::move(data), callback = callback, user = user] {
        if (callback) {
            callback(status, reinterpret_cast<const uint8_t*>(data.constData()),
                     static_cast<size_t>(data.size()), user);
        }
    });
    // The handle is dead from here on, so a handler may answer each reply just once, with data or
    // with an error.
    delete this;
}

extern "C" {

TK_ENGINE_API void tk_messenger_set_handler(TkMessengerRef messenger, const char* channel,
                                            TkMessageHandler handler, void* user) {
    if (messenger && channel) messenger->setHandler(channel, handler, user);
}

TK_ENGINE_API void tk_messenger_send(TkMessengerRef messenger, const char* channel,
                                     TkMessageKind kind, const uint8_t* data, size_t size,
                                     TkReplyCallback callback, void* user) {
    if (!messenger || !channel) return;
    // Copies the bytes, so the caller may free its buffer on return. Null data counts as empty
    // whatever the size says.
    QByteArray bytes(reinterpret_cast<const char*>(data), data ? static_cast<qsizetype>(size) : 0);
    messenger->send(channel, kind, std::move(bytes), callback, user);
}

TK_ENGINE_API void tk_message_reply_send(TkMessageReplyRef reply, const uint8_t* data,
                                         size_t size) {
    if (!reply) return;
    reply->finish(TK_REPLY_OK, QByteArray(reinterpret_cast<const char*>(data),
                                          data ? static_cast<qsizetype>(size) : 0));
}

TK_ENGINE_API void tk_message_reply_error(TkMessageReplyRef reply, const char* message) {
    if (!reply) return;
    reply->finish(TK_REPLY_ERROR, QByteArray(message ? message : ""));
}

TK_ENGINE_API TkMessengerRef tk_registrar_get_messenger(TkPluginRegistrarRef registrar) {
    return registrar ? registrar->messenger : nullptr;
}

}  // extern "C"

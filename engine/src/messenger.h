// SPDX-License-Identifier: MIT
#pragma once

#include "tk_engine.h"

#include <QObject>

#include <functional>
#include <map>
#include <string>

// The engine's message hub: named channels, each with at most one handler. Every delivery and
// every reply runs later on the UI thread's event loop, never inside the call that caused it.
struct TkMessenger_ {
    TkMessenger_();
    ~TkMessenger_();
    TkMessenger_(const TkMessenger_&) = delete;
    TkMessenger_& operator=(const TkMessenger_&) = delete;

    void setHandler(const std::string& channel, TkMessageHandler handler, void* user);
    void send(const std::string& channel, TkMessageKind kind, QByteArray data,
              TkReplyCallback callback, void* user);

    // Runs `task` on the UI thread's event loop, after the current call has returned.
    void post(std::function<void()> task);

private:
    struct Handler {
        TkMessageHandler function;
        void* user;
    };
    void deliver(const std::string& channel, TkMessageKind kind, const QByteArray& data,
                 TkReplyCallback callback, void* user);

    std::map<std::string, Handler> _handlers;
    QObject _context;  // lives on the UI thread; queued tasks die with it
};

// The pending answer to one message. Freed once it has been answered.
struct TkMessageReply_ {
    TkMessenger_* messenger;
    TkReplyCallback callback;
    void* user;

    void finish(TkReplyStatus status, QByteArray data);
};

struct TkPluginRegistrar_ {
    TkMessenger_* messenger;
};

// SPDX-License-Identifier: MIT
#pragma once
// A test plug-in in place of the URL plug-in: registered with the engine like the real one,
// it answers every request to open a link with `true` and keeps the links, in order.
#include <QStringList>

#include "tk_engine.h"

namespace tk::e2e {

class UrlRecorder {
public:
    explicit UrlRecorder(TkEngineRef engine);
    ~UrlRecorder();
    UrlRecorder(const UrlRecorder&) = delete;
    UrlRecorder& operator=(const UrlRecorder&) = delete;

    const QStringList& links() const { return _links; }

private:
    static void _handle(TkMessengerRef, const char*, TkMessageKind kind, const uint8_t* data,
                        size_t size, TkMessageReplyRef reply, void* self);

    TkMessengerRef _messenger = nullptr;
    QStringList _links;
};

}  // namespace tk::e2e

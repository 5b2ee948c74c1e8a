// SPDX-License-Identifier: MIT
#include "url_recorder.h"

#include <string_view>

#include <nlohmann/json.hpp>

namespace tk::e2e {
namespace {

constexpr const char* kUrlChannel = "tovokesta/url";

}  // namespace

UrlRecorder::UrlRecorder(TkEngineRef engine)
    : _messenger(tk_registrar_get_messenger(tk_engine_get_registrar(engine, "test_url_recorder"))) {
    // The messenger keeps a bare pointer to this object, so the recorder must stay at one address;
    // its copy operations are deleted.
    tk_messenger_set_handler(_messenger, kUrlChannel, &UrlRecorder::_handle, this);
}

UrlRecorder::~UrlRecorder() {
    // Removes the handler before the object goes, so no later message reaches a dead pointer. The
    // engine must therefore outlive the recorder.
    tk_messenger_set_handler(_messenger, kUrlChannel, nullptr, nullptr);
}

void UrlRecorder::_handle(TkMessengerRef, const char*, TkMessageKind kind, const uint8_t* data,
                          size_t size, TkMessageReplyRef reply, void* self) {
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an object
    // and so gets the error reply below.
    const auto request = nlohmann::json::parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                               nullptr, false);
    // The order matters: indexing a const object with a missing key is undefined, so contains
    // comes first.
    if (kind != TK_MESSAGE_JSON || !request.is_object() || !request.contains("url") ||
        !request["url"].is_string()) {
        tk_message_reply_error(reply, "Expected a JSON object with the text \"url\".");
        return;
    }
    static_cast<UrlRecorder*>(self)->_links.append(
        QString::fromStdString(request["url"].get<std::string>()));
    const std::string_view answer = "true";
    tk_message_reply_send(reply, reinterpret_cast<const uint8_t*>(answer.data()), answer.size());
}

}  // namespace tk::e2e

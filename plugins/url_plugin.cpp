// SPDX-License-Identifier: MIT
#include "tk_url_plugin.h"

#include <optional>
#include <string>
#include <string_view>

#include "open_url.h"
#include "url_request.h"

namespace {

// Answers messages on the plug-in's channel. Registration sets the handler, which takes the link
// out of the request, checks it, tries to open it and sends one reply: an error for a malformed
// request, otherwise true or false.
void _answer(TkMessageReplyRef reply, bool opened) {
    const std::string_view json = opened ? "true" : "false";
    tk_message_reply_send(reply, reinterpret_cast<const uint8_t*>(json.data()), json.size());
}

void _handleOpen(TkMessengerRef, const char*, TkMessageKind kind, const uint8_t* data, size_t size,
                 TkMessageReplyRef reply, void*) {
    std::optional<std::string> url;
    if (kind == TK_MESSAGE_JSON) url = urlFromRequest({reinterpret_cast<const char*>(data), size});
    if (!url) {
        tk_message_reply_error(reply, "Expected a JSON object with the text \"url\".");
        return;
    }
    // The order matters: a link that fails the check is answered with false and never reaches the
    // system.
    _answer(reply, isExternalLink(*url) && openUrl(*url));
}

}  // namespace

extern "C" void tk_url_plugin_register(TkPluginRegistrarRef registrar) {
    if (registrar == nullptr) return;
    tk_messenger_set_handler(tk_registrar_get_messenger(registrar), TK_URL_PLUGIN_CHANNEL,
                             _handleOpen, nullptr);
}

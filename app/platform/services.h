// SPDX-License-Identifier: MIT
#pragma once
// The platform services the app reaches through one small registry: the preference store
// and the URL opener. They are registered before the root is mounted; each registration is
// guarded on its own, so one that fails is reported on the debug output and start-up goes on.
#include <functional>
#include <string_view>

#include <QCoro/QCoroTask>
#include <QString>

#include "platform/prefs_opener.h"
#include "tk_engine.h"

namespace tk::platform {

// Hands a link to the desktop's default handler for its scheme; true when it was opened.
// Fails (throws) when nobody on the host side answers.
using UrlOpener = std::function<QCoro::Task<bool>(QString url)>;

struct Services {
    PrefsOpener prefs;
    UrlOpener openUrl;
};

// The registry. Empty entries mean "not registered".
Services& services();

// Where the platform services are listed for the build; named by the failure diagnostic.
inline constexpr std::string_view kDependencyManifest = "app/CMakeLists.txt";

// "`<package>` threw an error: <what>. The app may not function as expected until you
// remove this plugin from <manifest>"
QString registrationFailureLine(std::string_view package, std::string_view what);

// Runs one registration; when it throws, writes the failure line to the debug output and
// returns false.
bool registerGuarded(std::string_view package, const std::function<void()>& registration);

// The engine's send function on its message hub, as the engine hands it to the app.
using MessengerSend = decltype(TkAppContext::messenger_send);

// Registers the path service check, the preference store and the URL opener, in that order.
void registerPlatformServices(TkMessengerRef messenger, MessengerSend send);

// The URL opener over the engine's message hub: {"url": ...} as JSON on kUrlChannel; the
// URL plug-in answers with the JSON boolean "opened". Throws without a messenger or without
// the engine's send function.
inline constexpr const char* kUrlChannel = "tovokesta/url";
UrlOpener messengerUrlOpener(TkMessengerRef messenger, MessengerSend send);

// Asks the host over the engine's message hub to bring its window to the front; nothing is
// waited for. Does nothing without a messenger or a send function.
void askHostToShowWindow(TkMessengerRef messenger, MessengerSend send);

}  // namespace tk::platform

// SPDX-License-Identifier: MIT
// The application library's entry point: registers the platform services, then `main`
// mounts the root component TovoKestaApp in the engine's view.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include "core/api.h"
#include "platform/app_folder.h"
#include "platform/folder_owner.h"
#include "platform/services.h"
#include "platform/shutdown.h"
#include "tk_engine.h"
#include "ui/access/accessible_extras.h"
#include "ui/look/app_settings.h"
#include "ui/look/fonts.h"

namespace tk {
namespace {

// This copy's hold on the data folder, for the whole run.
std::unique_ptr<platform::FolderOwner>& folderOwner() {
    static std::unique_ptr<platform::FolderOwner> owner;
    return owner;
}

// The engine's shutdown hook: the preference writes finished, then the catalogue client's
// network threads ended, then the data folder let go of.
void shutDown(TkAppContext* context) {
    platform::finishPendingWork(context);
    Api::endNetworkThreads();
    folderOwner().reset();
}

// The data folder belongs to one running copy: a later start on it has that copy's window
// brought to the front and ends the process here, with 0, before it has read or written
// anything (1 when the copy holding the folder does not answer). Nothing of this copy runs
// yet that would need to be shut down, so the process ends at once.
void ownDataFolderOrEnd(TkAppContext* context) {
    const auto folder = platform::appDataFolder();
    if (!folder) return;  // the store keeps to memory: nothing stored to share
    auto claim = platform::FolderOwner::claim(
        *folder, [messenger = context->messenger, send = context->messenger_send] {
            platform::askHostToShowWindow(messenger, send);
        });
    if (claim.outcome == platform::FolderOwner::Outcome::Owned) {
        folderOwner() = std::move(claim.owner);
        return;
    }
    const bool handedOver = claim.outcome == platform::FolderOwner::Outcome::HandedOver;
    if (!handedOver) {
        std::fprintf(stderr, "TovoKesta is already running on %s but does not answer.\n",
                     folder->string().c_str());
    }
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(handedOver ? 0 : 1);
}

}  // namespace

// Mounts TovoKestaApp as the root of the user interface.
int main(TkAppContext* context) {
    auto* engine = static_cast<QQmlEngine*>(context->qml_engine);
    applyAppSettings(*engine);
    installAccessibleExtras();
    // The loading screen shows none of the shipped fonts; the root leaves it only once they
    // are registered.
    startLoadingAppFonts(
        appFontFolder(QString::fromUtf8(context->assets_path ? context->assets_path : "")));
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/TovoKesta/ui/shell/TovoKestaApp.qml")));
    auto* root = qobject_cast<QQuickItem*>(component.create());
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    context->mount(context, root);
    return 0;
}

}  // namespace tk

#if defined(_WIN32)
#define TK_APP_EXPORT __declspec(dllexport)
#else
#define TK_APP_EXPORT __attribute__((visibility("default")))
#endif

extern "C" TK_APP_EXPORT int tk_app_main(TkAppContext* context) {
    tk::ownDataFolderOrEnd(context);
    tk::platform::registerPlatformServices(context->messenger, context->messenger_send);
    context->shutdown = tk::shutDown;
    return tk::main(context);
}

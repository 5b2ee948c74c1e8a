// SPDX-License-Identifier: MIT
#include "gui_application.h"

#include "accessible_events.h"
#include "accessible_root.h"

#include <QGuiApplication>
#include <QQuickWindow>

#include <cstdlib>

#if defined(__GLIBC__)
#include <errno.h>  // program_invocation_name
#endif

namespace tk {
namespace {

// QGuiApplication keeps references to argc and argv for its whole life.
int applicationArgc = 1;
char applicationName[] = "tovokesta";
char* applicationArgv[] = {applicationName, nullptr};

}  // namespace

QGuiApplication* ensureGuiApplication() {
    if (auto* existing = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        installAccessibleRoot();
        installAccessibleEventFixes();
        return existing;
    }
#if defined(__GLIBC__)
    applicationArgv[0] = program_invocation_name;
#endif
#if defined(__linux__)
    // Hosts embed the view as an X11 window, so Qt must not pick Wayland on its own.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
#endif
    // Never deleted: Qt objects made by the application library may outlive every engine.
    auto* app = new QGuiApplication(applicationArgc, applicationArgv);
    // The host decides when the loop ends, not the closing of the engine's windows.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Before anything asks for the application's accessible interface.
    installAccessibleRoot();
    installAccessibleEventFixes();
    return app;
}

}  // namespace tk

// SPDX-License-Identifier: MIT
#include "engine.h"
#include "gui_application.h"

#include <qpa/qplatformfontdatabase.h>
#include <QGuiApplication>

#if defined(TK_ENGINE_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

extern "C" {

TK_ENGINE_API void tk_engine_reload_system_fonts(TkEngineRef engine) {
    if (!engine) return;
    tk::ensureGuiApplication();
#if defined(TK_ENGINE_HAVE_FONTCONFIG)
    // Fontconfig only rescans its folders every 30 seconds; make it read them now.
    FcInitReinitialize();
#endif
    // Drops Qt's font families and caches; they are read again from the system on next use,
    // and the application's own fonts are registered again.
    QPlatformFontDatabase::repopulateFontDatabase();
}

}  // extern "C"

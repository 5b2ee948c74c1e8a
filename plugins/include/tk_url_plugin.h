// SPDX-License-Identifier: MIT
/*
 * URL plug-in: serves the application's requests to open links with the operating system's
 * default handler for the link's scheme.
 *
 * The application sends a TK_MESSAGE_JSON message {"url": "<link>"} on TK_URL_PLUGIN_CHANNEL.
 * The answer is the JSON text true when the link was handed to the system, false when it was
 * not (a text that is not an absolute link, a file link, or no handler). A message of another
 * form is answered with an error.
 */
#ifndef TK_URL_PLUGIN_H
#define TK_URL_PLUGIN_H

#include "tk_engine.h"

#if defined(_WIN32)
#if defined(TK_URL_PLUGIN_BUILD)
#define TK_URL_PLUGIN_API __declspec(dllexport)
#else
#define TK_URL_PLUGIN_API __declspec(dllimport)
#endif
#else
#define TK_URL_PLUGIN_API __attribute__((visibility("default")))
#endif

/* The name under which a host asks the engine for this plug-in's registrar. */
#define TK_URL_PLUGIN_NAME "tk_url_plugin"
/* The channel on which the plug-in answers. */
#define TK_URL_PLUGIN_CHANNEL "tovokesta/url"

#ifdef __cplusplus
extern "C" {
#endif

/* Sets the plug-in's handler on the registrar's messenger. A NULL registrar is ignored. */
TK_URL_PLUGIN_API void tk_url_plugin_register(TkPluginRegistrarRef registrar);

#ifdef __cplusplus
}
#endif

#endif /* TK_URL_PLUGIN_H */

// SPDX-License-Identifier: MIT
#pragma once

class QGuiApplication;

namespace tk {

// The process's QGuiApplication, made on first use when the host did not make one. It lives
// until the process ends; the loop and window functions of the engine all need it.
QGuiApplication* ensureGuiApplication();

}  // namespace tk

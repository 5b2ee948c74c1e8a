// SPDX-License-Identifier: MIT
#pragma once
// How a part of the app reaches the preference store: a call that opens it (or hands back the
// one already open). Tests pass their own to put a store on a file of their choosing.
#include <functional>
#include <memory>

#include <QCoro/QCoroTask>

#include "platform/prefs_store.h"

namespace tk {

using PrefsOpener = std::function<QCoro::Task<std::shared_ptr<platform::PrefsStore>>()>;

}  // namespace tk

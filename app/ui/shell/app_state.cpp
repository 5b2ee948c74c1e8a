// SPDX-License-Identifier: MIT
#include "ui/shell/app_state.h"

#include <optional>
#include <stdexcept>

#include <QCoro/QCoroSignal>
#include <QPointer>
#include <QQmlEngine>

#include "platform/services.h"
#include "ui/look/fonts.h"

namespace tk {

namespace {

QCoro::Task<std::shared_ptr<platform::PrefsStore>> _unregisteredPrefs() {
    throw std::runtime_error("no preference store registered");
    co_return std::shared_ptr<platform::PrefsStore>{};
}

PrefsOpener _prefsOpener() {
    const auto& prefs = platform::services().prefs;
    return prefs ? prefs : PrefsOpener(&_unregisteredPrefs);
}

QCoro::Task<Shop> _loadCatalog() {
    Api api(Api::standardClient, PrefsCache(_prefsOpener()));
    co_return co_await api.loadShop();
}

}  // namespace

QString catalogErrorMessage(const CatalogServer& server) {
    return QStringLiteral("The shop reads its products from ") + server.displayAddress() +
           QStringLiteral(". Check the connection and try again.");
}

TovoKestaAppState::TovoKestaAppState(QObject* parent)
    : QObject(parent), _store(std::make_shared<ShopStore>(_prefsOpener())) {
    QQmlEngine::setObjectOwnership(_store.get(), QQmlEngine::CppOwnership);
}

TovoKestaAppState::~TovoKestaAppState() = default;

QString TovoKestaAppState::errorMessage() const {
    return catalogErrorMessage(CatalogServer::fromEnvironment());
}

void TovoKestaAppState::setWindow(QQuickWindow* window) {
    if (window == _window) return;
    if (_window) disconnect(_window, nullptr, this, nullptr);
    _window = window;
    if (_frameDrawn) {
        _frameDrawn = false;
        emit frameDrawnChanged();
    }
    if (_window) {
        // Swapped on the render thread: the notice is queued to this object's thread, behind
        // those of the window's earlier connections (the engine's first-frame notice to the
        // host among them), so the work that follows a drawn frame never holds them up.
        connect(
            _window, &QQuickWindow::frameSwapped, this,
            [this] {
                if (_frameDrawn) return;
                _frameDrawn = true;
                disconnect(_window, &QQuickWindow::frameSwapped, this, nullptr);
                emit frameDrawnChanged();
            },
            Qt::QueuedConnection);
    }
    emit windowChanged();
}

void TovoKestaAppState::componentComplete() {
    _load();
}

void TovoKestaAppState::retry() {
    if (_status != Failed) return;  // a load is running or the shop is open
    _setStatus(Loading);
    _load();
}

void TovoKestaAppState::_setStatus(Status status) {
    if (status == _status) return;
    _status = status;
    emit statusChanged();
}

QCoro::Task<> TovoKestaAppState::_load() {
    QPointer<TovoKestaAppState> self(this);
    const std::shared_ptr<ShopStore> store = _store;

    // Both start before either is awaited, and both are always awaited.
    auto catalog = _loadCatalog();
    auto stored = store->load();
    std::optional<Shop> shop;
    bool failed = false;
    try {
        shop = co_await catalog;
    } catch (...) {
        failed = true;
    }
    try {
        co_await stored;
    } catch (...) {
        failed = true;
    }

    // The other screens show the shipped fonts; their registration started with the app.
    co_await appFontsLoaded();
    // The loading screen is drawn first, however fast the load was.
    if (self && self->_window && !self->_frameDrawn)
        co_await qCoro(self.data(), &TovoKestaAppState::frameDrawnChanged);

    if (!self) co_return;  // the root went away while loading
    if (failed) {
        _setStatus(Failed);
        co_return;
    }
    _shop = new ShopView(std::move(*shop), this);
    _setStatus(Ready);
}

}  // namespace tk

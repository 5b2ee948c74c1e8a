/*
 * Loads the catalogue and the stored shop data side by side, then publishes either a ShopView or
 * the Failed status to QML. QML's componentComplete starts the first load; retry starts another,
 * and only from Failed. The load is a coroutine that outlives its caller, so after its awaits it
 * checks that the root still exists before touching any member.
 */
#include "app_state.h"

#include <optional>
#include <stdexcept>

#include <QNetworkAccessManager>
#include <QPointer>
#include <QQmlEngine>

#include "platform/services.h"

namespace tk {

namespace {

QCoro::Task<std::shared_ptr<platform::PrefsStore>> _unregisteredPrefs() {
    throw std::runtime_error("no preference store registered");
    // The co_return below makes this a coroutine, so the exception is kept in the task and
    // surfaces where it is awaited, not at the call.
    co_return std::shared_ptr<platform::PrefsStore>{};
}

PrefsOpener _prefsOpener() {
    const auto& prefs = platform::services().prefs;
    return prefs ? prefs : PrefsOpener(&_unregisteredPrefs);
}

QCoro::Task<Shop> _loadCatalog() {
    Api api(std::make_unique<QNetworkAccessManager>(), PrefsCache(_prefsOpener()));
    co_return co_await api.loadShop();
}

}  // namespace

QString catalogErrorMessage(const CatalogServer& server) {
    return QStringLiteral("The shop reads its products from ") + server.displayAddress() +
           QStringLiteral(". Check the connection and try again.");
}

TovoKestaAppState::TovoKestaAppState(QObject* parent)
    : QObject(parent), _store(std::make_shared<ShopStore>(_prefsOpener())) {
    // The shared pointer owns the store, so the QML engine must not garbage-collect it.
    QQmlEngine::setObjectOwnership(_store.get(), QQmlEngine::CppOwnership);
}

TovoKestaAppState::~TovoKestaAppState() = default;

QString TovoKestaAppState::errorMessage() const {
    return catalogErrorMessage(CatalogServer::fromEnvironment());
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
    // This share keeps the store alive for its own load even if the root is destroyed meanwhile.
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

    if (!self) co_return;  // the root went away while loading
    if (failed) {
        _setStatus(Failed);
        co_return;
    }
    // With failed still false the first await has filled shop, so the dereference is valid.
    _shop = new ShopView(std::move(*shop), this);
    _setStatus(Ready);
}

}  // namespace tk

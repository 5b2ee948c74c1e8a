// SPDX-License-Identifier: MIT
#include "ui/menu/menu_state.h"

#include <exception>
#include <stdexcept>

#include <QDebug>
#include <QUrl>

#include "platform/services.h"

namespace tk {
namespace {

// Runs `task` to its end without anyone waiting for it; an error it ends with goes to the
// log of unhandled errors.
QCoro::Task<> _runUnawaited(QCoro::Task<> task) {
    // `task` is a by-value parameter, so it lives in this coroutine's frame until it ends. Errors
    // must stop here, as the callers drop the returned task and would never see them.
    try {
        co_await std::move(task);
    } catch (const std::exception& error) {
        qWarning().noquote() << "Unhandled error:" << error.what();
    } catch (...) {
        qWarning().noquote() << "Unhandled error of unknown type";
    }
}

}  // namespace

QString contactLink() {
    QUrl link;
    link.setScheme(QStringLiteral("mailto"));
    link.setPath(QString::fromLatin1(kContactAddress));
    link.setQuery(QStringLiteral("subject=TovoKesta app"));
    // Full encoding turns the blank in the subject into %20.
    return link.toString(QUrl::FullyEncoded);
}

QString webSubtitle() {
    const QUrl web(QString::fromLatin1(kWebVersion));
    return web.host() + web.path();
}

QString tierTitle(const Tier& tier, std::int64_t points) {
    return QString::fromStdString(tier.name) + QStringLiteral(" \u00B7 ") + QString::number(points) +
           QStringLiteral(" points");
}

QString tierSubtitle(const Tier& tier) {
    // A discount of zero or less counts as none; 5 gives "−5% on every order".
    if (tier.discount <= 0) return QStringLiteral("Welcome tier");
    return QStringLiteral("\u2212") + QString::number(tier.discount) +
           QStringLiteral("% on every order");
}

MenuState::MenuState(QObject* parent) : ScopedState(parent) {}

void MenuState::_refresh() {
    QString title, subtitle;
    // The tier comes from the store's points measured against the shop's tiers, so both texts stay
    // empty until both are set.
    if (_store && _shop) {
        const Tier& tier = _store->currentTier(_shop->shop());
        title = tk::tierTitle(tier, _store->lifetimePoints());
        subtitle = tk::tierSubtitle(tier);
    }
    // The store may announce changes that leave the tier entry as it was; those send no signal.
    if (title == _tierTitle && subtitle == _tierSubtitle) return;
    _tierTitle = title;
    _tierSubtitle = subtitle;
    emit tierChanged();
}

void MenuState::openContact() {
    // The task is not awaited, so the call can return to QML before the opener has answered.
    _runUnawaited(_open(contactLink()));
}

void MenuState::openWebVersion() {
    _runUnawaited(_open(QString::fromLatin1(kWebVersion)));
}

// `link` is taken by value because a reference could dangle once the coroutine suspends.
QCoro::Task<> MenuState::_open(QString link) {
    // A local copy keeps the opener alive in the coroutine frame while its answer is awaited.
    const platform::UrlOpener opener = platform::services().openUrl;
    // Thrown inside a coroutine, this ends the task with an error, which _runUnawaited logs; the
    // QML caller gets no exception.
    if (!opener) throw std::runtime_error("no URL opener is registered");
    // Opened or not, the menu shows nothing either way.
    co_await opener(std::move(link));
}

}  // namespace tk

// SPDX-License-Identifier: MIT
#include "ui/account/account_state.h"

#include <QTimer>

namespace tk {

AccountState::AccountState(QObject* parent)
    : ScopedState(parent), _orders(new OrderListModel(this)) {}

void AccountState::storeSet() {
    _orders->setStore(_store);
    _prefill();
    emit loyaltyChanged();
}

// The inputs take the profile's name and e-mail when the store is first known.
void AccountState::_prefill() {
    if (_prefilled || !_store) return;
    _prefilled = true;
    _followProfile();
}

namespace {

// Gives `input` the stored text `now` when the input, trimmed, still reads `before` (the stored
// text it last followed: profiles are stored trimmed) and `now` says something else; an input
// the customer has edited keeps its text. Whether `input` changed.
bool follow(QString& input, QString& before, const QString& now) {
    const bool edited = input.trimmed() != before;
    before = now;
    if (edited || input.trimmed() == now) return false;
    input = now;
    return true;
}

}  // namespace

// The inputs follow the stored profile (the first fill, a save by the checkout, a reset) until
// the customer edits them.
void AccountState::_followProfile() {
    const Profile& profile = _store->profile();
    const bool name = follow(_name, _followedName, QString::fromStdString(profile.name));
    const bool email = follow(_email, _followedEmail, QString::fromStdString(profile.email));
    if (name || email) emit formChanged();
}

void AccountState::storeAnnounced() {
    if (_store && _prefilled) _followProfile();
    emit loyaltyChanged();
}

void AccountState::setName(const QString& name) {
    if (_name == name) return;
    _name = name;
    emit formChanged();
}

void AccountState::setEmail(const QString& email) {
    if (_email == email) return;
    _email = email;
    emit formChanged();
}

QString AccountState::saveText() const {
    return _saved ? QStringLiteral("\u2713 Saved") : QStringLiteral("Save profile");
}

QString AccountState::tierName() const {
    if (!_store || !_shop) return {};
    return QString::fromStdString(_store->currentTier(_shop->shop()).name);
}

QString AccountState::pointsText() const {
    return _store ? QString::number(_store->lifetimePoints()) : QString();
}

void AccountState::_setSaved(bool saved) {
    if (_saved == saved) return;
    _saved = saved;
    emit savedChanged();
}

void AccountState::save() {
    _save();
}

QCoro::Task<> AccountState::_save() {
    if (!_store) co_return;
    QPointer<AccountState> self(this);
    co_await _store->saveProfile(_name.trimmed().toStdString(), _email.trimmed().toStdString());
    if (!self) co_return;
    _setSaved(true);
    // Every finished save has its own delay; the timer dies with the page.
    QTimer::singleShot(kSavedMs, this, [this] { _setSaved(false); });
}

void AccountState::reset() {
    _reset();
}

QCoro::Task<> AccountState::_reset() {
    if (!_store) co_return;
    QPointer<AccountState> self(this);
    co_await _store->reset();
    if (!self) co_return;
    setName(QString());
    setEmail(QString());
}

}  // namespace tk

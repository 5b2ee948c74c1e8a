// SPDX-License-Identifier: MIT
#include "ui/checkout/checkout_state.h"

#include <QVariantMap>

#include "texts/cart_line_text.h"
#include "texts/money_text.h"

namespace tk {

bool addressValid(const AddressForm& form) {
    return !form.name.trimmed().isEmpty() && !form.city.trimmed().isEmpty() &&
           !form.street.trimmed().isEmpty();
}

// Tests the same three fields as addressValid(), so a refused address has a field to report. A
// required field added to one must be added to the other.
QString firstFieldInError(const AddressForm& form) {
    if (form.name.trimmed().isEmpty()) return QStringLiteral("name");
    if (form.city.trimmed().isEmpty()) return QStringLiteral("city");
    if (form.street.trimmed().isEmpty()) return QStringLiteral("street");
    return {};
}

QString fieldError(bool showErrors, bool required, const QString& text) {
    return showErrors && required && text.trimmed().isEmpty() ? QStringLiteral("Required")
                                                               : QString();
}

std::vector<std::pair<std::string, std::string>> orderAddress(const AddressForm& form) {
    return {{"name", form.name.trimmed().toStdString()},
            {"email", form.email.trimmed().toStdString()},
            {"city", form.city.trimmed().toStdString()},
            {"street", form.street.trimmed().toStdString()}};
}

QString reviewAddressLine(const AddressForm& form, const ShipOption& option) {
    return form.name.trimmed() + QStringLiteral(" \u00B7 ") + form.street.trimmed() +
           QStringLiteral(", ") + form.city.trimmed() + QStringLiteral(" \u00B7 ") +
           QString::fromStdString(option.label);
}

// A finished step trades its number for the check mark. With step 2 shown, step 1 gives "✓
// Address" and Done, while step 3 gives "3 Review" and Ahead.
StepPill stepPill(int number, const QString& label, int current) {
    if (number < current) return {QStringLiteral("\u2713 ") + label, CheckoutState::Done};
    const QString text = QString::number(number) + u' ' + label;
    return {text, number == current ? CheckoutState::Current : CheckoutState::Ahead};
}

QString stepPillSpokenName(int number, const QString& label, int current) {
    QString text = QStringLiteral("Step %1 of 3, ").arg(number) + label;
    if (number < current) text += QStringLiteral(", done");
    if (number == current) text += QStringLiteral(", current");
    return text;
}

// The result points into shop.shipping, so it must not be kept beyond a change of that vector. The
// empty check comes first because front() on an empty vector is undefined.
const ShipOption* chosenShipOption(const Shop& shop, const std::string& id) {
    for (const ShipOption& option : shop.shipping) {
        if (option.id == id) return &option;
    }
    return shop.shipping.empty() ? nullptr : &shop.shipping.front();
}

// The option model is a child of this object, which deletes it; the summary is a plain member.
CheckoutState::CheckoutState(QObject* parent)
    : ScopedState(parent),
      _shipOptions(new ShipOptionListModel(this)),
      _summary(SummaryDelivery::Chosen, this) {}

// The store and the shop may arrive in either order, so both handlers call _prefill() and the one
// that completes the pair fills the form.
void CheckoutState::storeSet() {
    _prefill();
    _reviewChanged();
}

// While an order is being placed the page keeps showing the review as it was pressed: the
// store empties the cart before the order is known here.
void CheckoutState::storeAnnounced() {
    if (!_placing) _reviewChanged();
}

void CheckoutState::shopSet() {
    _shipOptions->setOptions(_shop ? _shop->shop().shipping : std::vector<ShipOption>());
    _prefill();
    // setOptions() has dropped the model's selection, and _prefill() returns early once it has
    // run, so a later shop needs its tile selected here.
    _markChosenOption();
    _reviewChanged();
}

// Once both the store and the shop are known: the name and e-mail come from the profile, the
// first delivery option is chosen; city and street start empty.
void CheckoutState::_prefill() {
    // The flag lets this run once, so a store or shop set later does not overwrite what was typed.
    if (_prefilled || !_store || !_shop) return;
    _prefilled = true;
    const Profile& profile = _store->profile();
    _form.name = QString::fromStdString(profile.name);
    _form.email = QString::fromStdString(profile.email);
    const auto& options = _shop->shop().shipping;
    _shipId = options.empty() ? std::string() : options.front().id;
    _markChosenOption();
    emit formChanged();
}

// `field` is a member of _form. The error texts follow formChanged and the address line follows
// reviewChanged, so an edit needs both signals; setting an equal text sends neither.
void CheckoutState::_setField(QString& field, const QString& text) {
    if (field == text) return;
    field = text;
    emit formChanged();
    emit reviewChanged();
}

void CheckoutState::setName(const QString& text) {
    _setField(_form.name, text);
}

void CheckoutState::setEmail(const QString& text) {
    _setField(_form.email, text);
}

void CheckoutState::setCity(const QString& text) {
    _setField(_form.city, text);
}

void CheckoutState::setStreet(const QString& text) {
    _setField(_form.street, text);
}

// Looks the option up again on each call, so no pointer into a replaced catalogue is held. Null
// means no shop, or a shop without options.
const ShipOption* CheckoutState::_ship() const {
    return _shop ? chosenShipOption(_shop->shop(), _shipId) : nullptr;
}

QString CheckoutState::addressLine() const {
    const ShipOption* option = _ship();
    return option ? reviewAddressLine(_form, *option) : QString();
}

// The labels count from 0 and the steps from 1, hence number - 1. The place goes out as an int:
// Done is 0, Current 1 and Ahead 2.
QVariantList CheckoutState::pills() const {
    static const char* const kLabels[] = {"Address", "Delivery", "Review"};
    QVariantList list;
    for (int number = 1; number <= 3; ++number) {
        const StepPill pill = stepPill(number, QString::fromLatin1(kLabels[number - 1]), _step);
        list.append(QVariantMap{{QStringLiteral("text"), pill.text},
                                {QStringLiteral("place"), int(pill.place)},
                                {QStringLiteral("spokenName"),
                                 stepPillSpokenName(number, QString::fromLatin1(kLabels[number - 1]),
                                                    _step)}});
    }
    return list;
}

// Keeps the id as given, even when the shop has no such option. shipId then returns that id, while
// chosenShipId and the costs use the first option.
void CheckoutState::chooseShipping(const QString& id) {
    const std::string wanted = id.toStdString();
    if (_shipId == wanted) return;
    _shipId = wanted;
    _markChosenOption();
    _reviewChanged();
}

// Passes on the id of the option found, not _shipId, so the fallback option's tile is selected
// when the wanted id is unknown.
void CheckoutState::_markChosenOption() {
    if (const ShipOption* option = _ship()) _shipOptions->setChosenId(option->id);
}

QString CheckoutState::chosenShipId() const {
    const ShipOption* option = _ship();
    return option ? QString::fromStdString(option->id) : QString();
}

// Without an option the totals are taken with a delivery cost of 0. The signal is sent even when
// the store or shop is absent, because empty() and the address line depend on them too.
void CheckoutState::_reviewChanged() {
    if (_store && _shop) {
        const ShipOption* option = _ship();
        const Totals totals = _store->totals(_shop->shop(), option ? option->cost : 0.0);
        _summary.show(totals);
        // A refusal is withdrawn as soon as the amounts can be placed, for example after a change
        // of cart or delivery option.
        if (placeable(totals)) _setPlaceRefusal({});
    }
    emit reviewChanged();
}

// Placing an order empties the store's cart, so the cart is not consulted while placing or
// afterwards; otherwise the finished checkout would count as empty.
bool CheckoutState::empty() const {
    if (_placed || _placing) return false;
    return !_store || !_shop || _store->cartLines(_shop->shop()).empty();
}

// Reads the cart anew on each call. During placing the list on the page stays as it was because
// storeAnnounced() holds back reviewChanged.
QVariantList CheckoutState::reviewLines() const {
    QVariantList list;
    if (!_store || !_shop) return list;
    for (const CartLine& line : _store->cartLines(_shop->shop())) {
        list.append(QVariantMap{
            {QStringLiteral("label"),
             QString::fromStdString(line.emoji + " " + line.name + " \u00D7 " +
                                    std::to_string(line.qty))},
            {QStringLiteral("value"), lineTotalText(line)}});
    }
    return list;
}

// _placedStored has a meaning only once _placed is set, so that is tested first.
QString CheckoutState::placedMessage() const {
    if (!_placed) return {};
    const QString order = QStringLiteral("Order ") + QString::fromStdString(_placed->id);
    if (!_placedStored) {
        return order + QStringLiteral(
                           " could not be saved on this device. The shop keeps trying while "
                           "it is open.");
    }
    return order + QStringLiteral(" is saved in your account history.");
}

QString CheckoutState::placedPointsText() const {
    if (!_placed) return {};
    return u'+' + QString::number(_placed->pointsEarned) + QStringLiteral(" loyalty points earned");
}

QString CheckoutState::placedSpokenName() const {
    if (!_placed) return {};
    return QStringLiteral("Order placed! ") + placedMessage() + u' ' + placedPointsText();
}

// Does no range check: the callers keep the step within 1 to 3. A refusal belongs to the press
// made on the review step, so a move to another step clears it.
void CheckoutState::_setStep(int step) {
    if (_step == step) return;
    _step = step;
    _setPlaceRefusal({});
    emit stepChanged();
}

// An unchanged reason sends no signal, which is why placeOrder() clears it before giving it again.
void CheckoutState::_setPlaceRefusal(const QString& reason) {
    if (_placeRefusal == reason) return;
    _placeRefusal = reason;
    emit placeRefusalChanged(reason);
}

// The error texts depend on _showErrors, so turning it on must announce formChanged although no
// field has changed. This happens once per visit.
void CheckoutState::continueToDelivery() {
    if (!_showErrors) {
        _showErrors = true;
        emit formChanged();
    }
    if (_step != 1) return;
    if (!addressValid(_form)) {
        emit addressRefused(firstFieldInError(_form));
        return;
    }
    // The profile is saved only after the address has passed. Without a store the step still moves
    // on.
    if (_store) {
        _store->saveProfile(_form.name.trimmed().toStdString(),
                            _form.email.trimmed().toStdString());
    }
    _setStep(2);
}

void CheckoutState::back() {
    if (_step > 1) _setStep(_step - 1);
}

// Moves on from step 2 only, so the review cannot be reached from step 1 past the address check.
void CheckoutState::review() {
    if (_step == 2) _setStep(3);
}

// _placing covers the time _place() is waiting, so a second press does not start a second order.
void CheckoutState::placeOrder() {
    if (_placing || _placed || _step != 3) return;
    const ShipOption* option = _ship();
    // With the store, shop or option absent this test is skipped, and _place() returns without
    // changing anything.
    if (_store && _shop && option && !placeable(_store->totals(_shop->shop(), option->cost))) {
        // Cleared first, so that a reason already shown is given again.
        _setPlaceRefusal({});
        _setPlaceRefusal(tooLargeToPlaceText());
        return;
    }
    _place();
}

QCoro::Task<> CheckoutState::_place() {
    const ShipOption* option = _ship();
    if (!_store || !_shop || !option) co_return;
    // Set before the wait, since control returns to the event loop there and both placeOrder() and
    // storeAnnounced() look at it.
    _placing = true;
    emit placedChanged();
    // Becomes null if this object is destroyed during the wait. After co_await no member may be
    // touched until it has been checked.
    QPointer<CheckoutState> self(this);
    // The shop is read before the first wait only; the store lives for the whole run.
    std::optional<PlacedOrder> placed = co_await _store->placeOrder(
        _shop->shop(), orderAddress(_form), option->label, option->cost);
    if (!self) co_return;  // the page was closed meanwhile: the order is stored all the same
    // All three members are updated before placedChanged goes out, so listeners see one consistent
    // state. Without a returned order, placed() stays false and the button can be pressed again.
    _placing = false;
    if (placed) {
        _placed = std::move(placed->order);
        _placedStored = placed->stored;
    }
    emit placedChanged();
    // Catches up on the store's announcements that were passed over while placing.
    _reviewChanged();
}

}  // namespace tk

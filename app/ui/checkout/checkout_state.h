// SPDX-License-Identifier: MIT
#pragma once
// CheckoutState: one visit of the checkout. The address form with its "Required" errors, the
// three steps, the chosen delivery option, the order summary, the review, placing the order
// and what the success panel shows. Every text the page draws is made here.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <QCoro/QCoroTask>

#include "ui/checkout/ship_option_list_model.h"
#include "ui/components/order_summary.h"
#include "ui/shell/scoped_state.h"

namespace tk {

// The address form as typed.
struct AddressForm {
    QString name, email, city, street;
};

// Name, city and street are each non-blank once trimmed; the e-mail may be anything.
bool addressValid(const AddressForm& form);
// The first field of the form, top to bottom, that keeps it from being valid: "name", "city"
// or "street"; empty when the form is valid.
QString firstFieldInError(const AddressForm& form);
// "Required" when errors are on and a required field is blank once trimmed; else "".
QString fieldError(bool showErrors, bool required, const QString& text);
// The address as an order keeps it: name, email, city, street, each trimmed, in this order.
std::vector<std::pair<std::string, std::string>> orderAddress(const AddressForm& form);
// "N · S, C · L": trimmed name, street and city, then the delivery option's label.
QString reviewAddressLine(const AddressForm& form, const ShipOption& option);

// A step pill as assistive tools read it: "Step 2 of 3, Delivery, current"; earlier steps end
// in ", done", later ones after the label.
QString stepPillSpokenName(int number, const QString& label, int current);

// The chosen option: the first with `id`, else the first; null when the shop has none.
const ShipOption* chosenShipOption(const Shop& shop, const std::string& id);

class CheckoutState : public ScopedState {
    Q_OBJECT
    QML_ELEMENT

    // The address form.
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY formChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY formChanged)
    Q_PROPERTY(QString city READ city WRITE setCity NOTIFY formChanged)
    Q_PROPERTY(QString street READ street WRITE setStreet NOTIFY formChanged)
    Q_PROPERTY(QString nameError READ nameError NOTIFY formChanged)
    Q_PROPERTY(QString cityError READ cityError NOTIFY formChanged)
    Q_PROPERTY(QString streetError READ streetError NOTIFY formChanged)
    Q_PROPERTY(QString addressLine READ addressLine NOTIFY reviewChanged)

    // Steps: 1 Address, 2 Delivery, 3 Review; pills as {text, place, spokenName}, the place a
    // StepPlace that the theme colours.
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    Q_PROPERTY(QVariantList pills READ pills NOTIFY stepChanged)

    // Delivery options in catalogue order, the one in use selected, and its id (the first
    // option's when the chosen id is unknown).
    Q_PROPERTY(QString shipId READ shipId WRITE chooseShipping NOTIFY reviewChanged)
    Q_PROPERTY(tk::ShipOptionListModel* shipOptions READ shipOptions CONSTANT)
    Q_PROPERTY(QString chosenShipId READ chosenShipId NOTIFY reviewChanged)

    // The cart and its summary under the chosen option.
    Q_PROPERTY(bool empty READ empty NOTIFY reviewChanged)
    Q_PROPERTY(QVariantList reviewLines READ reviewLines NOTIFY reviewChanged)
    Q_PROPERTY(tk::OrderSummary* summary READ summary CONSTANT)

    // Placing and the success panel.
    Q_PROPERTY(bool placing READ placing NOTIFY placedChanged)
    // Why the last press of "Place order" placed nothing; empty when it did, before any press
    // and once the review has changed so that the order can be placed.
    Q_PROPERTY(QString placeRefusal READ placeRefusal NOTIFY placeRefusalChanged)
    Q_PROPERTY(bool placed READ placed NOTIFY placedChanged)
    Q_PROPERTY(QString placedMessage READ placedMessage NOTIFY placedChanged)
    Q_PROPERTY(QString placedPointsText READ placedPointsText NOTIFY placedChanged)
    // The success panel as assistive tools read it, heading, message and points in one.
    Q_PROPERTY(QString placedSpokenName READ placedSpokenName NOTIFY placedChanged)

public:
    // Where a step stands against the shown one.
    enum StepPlace { Done, Current, Ahead };
    Q_ENUM(StepPlace)

    explicit CheckoutState(QObject* parent = nullptr);

    QString name() const { return _form.name; }
    QString email() const { return _form.email; }
    QString city() const { return _form.city; }
    QString street() const { return _form.street; }
    void setName(const QString& text);
    void setEmail(const QString& text);
    void setCity(const QString& text);
    void setStreet(const QString& text);
    QString nameError() const { return fieldError(_showErrors, true, _form.name); }
    QString cityError() const { return fieldError(_showErrors, true, _form.city); }
    QString streetError() const { return fieldError(_showErrors, true, _form.street); }
    QString addressLine() const;

    int step() const { return _step; }
    QVariantList pills() const;

    QString shipId() const { return QString::fromStdString(_shipId); }
    void chooseShipping(const QString& id);
    ShipOptionListModel* shipOptions() const { return _shipOptions; }
    QString chosenShipId() const;

    bool empty() const;
    QVariantList reviewLines() const;
    OrderSummary* summary() { return &_summary; }

    bool placing() const { return _placing; }
    bool placed() const { return _placed.has_value(); }
    QString placeRefusal() const { return _placeRefusal; }
    QString placedMessage() const;
    QString placedPointsText() const;
    QString placedSpokenName() const;

    // "Continue to delivery →": shows the errors from now on; with a valid address, saves the
    // trimmed name and e-mail to the profile (without waiting) and moves on to step 2, else
    // reports the first field in error (addressRefused).
    Q_INVOKABLE void continueToDelivery();
    // "← Back" of the delivery and review steps, "Review →".
    Q_INVOKABLE void back();
    Q_INVOKABLE void review();
    // "Place order (demo) ✓": ignored while an order is being placed or after one was placed.
    // An order whose amounts cannot be shown is refused with its reason (placeRefusal), given
    // afresh on every press so that each press is heard.
    Q_INVOKABLE void placeOrder();

signals:
    void formChanged();
    // The address step was refused; `field` is its first field in error (firstFieldInError).
    void addressRefused(const QString& field);
    void stepChanged();
    void reviewChanged();
    void placedChanged();
    void placeRefusalChanged(const QString& reason);

private:
    void storeSet() override;
    void shopSet() override;
    void storeAnnounced() override;
    void _prefill();
    void _markChosenOption();
    void _setStep(int step);
    void _setPlaceRefusal(const QString& reason);
    void _setField(QString& field, const QString& text);
    // The cart, its summary or the chosen option changed.
    void _reviewChanged();
    const ShipOption* _ship() const;
    QCoro::Task<> _place();

    AddressForm _form;
    int _step = 1;
    std::string _shipId;
    ShipOptionListModel* _shipOptions;
    OrderSummary _summary;
    bool _showErrors = false;
    bool _placing = false;
    std::optional<Order> _placed;
    bool _placedStored = false;  // whether this device kept the placed order
    QString _placeRefusal;
    bool _prefilled = false;
};

// The pill of step `number` named `label` while `current` is the shown step.
struct StepPill {
    QString text;  // "✓ Address" when done, "2 Delivery" otherwise
    CheckoutState::StepPlace place;
};
StepPill stepPill(int number, const QString& label, int current);

}  // namespace tk

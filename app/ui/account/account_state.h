// SPDX-License-Identifier: MIT
#pragma once
// AccountState: the Account tab's state. The profile form (following the stored profile until
// the customer edits it, saved trimmed, "✓ Saved" for a second after each save), the loyalty
// figures, the order history and the reset of all local data.
#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include "ui/account/order_list_model.h"
#include "ui/shell/scoped_state.h"

namespace tk {

class AccountState : public ScopedState {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString name READ name WRITE setName NOTIFY formChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY formChanged)
    Q_PROPERTY(bool saved READ saved NOTIFY savedChanged)
    Q_PROPERTY(QString saveText READ saveText NOTIFY savedChanged)

    Q_PROPERTY(QString tierName READ tierName NOTIFY loyaltyChanged)
    Q_PROPERTY(QString pointsText READ pointsText NOTIFY loyaltyChanged)

    Q_PROPERTY(tk::OrderListModel* orders READ orders CONSTANT)

public:
    // How long the save button shows its confirmation.
    static constexpr int kSavedMs = 1000;

    explicit AccountState(QObject* parent = nullptr);

    QString name() const { return _name; }
    QString email() const { return _email; }
    void setName(const QString& name);
    void setEmail(const QString& email);
    bool saved() const { return _saved; }
    QString saveText() const;

    // Empty until the shop is known.
    QString tierName() const;
    QString pointsText() const;

    OrderListModel* orders() const { return _orders; }

    // Stores the trimmed name and e-mail; the inputs keep the texts as typed.
    Q_INVOKABLE void save();
    // Wipes the local data (after the page's confirmation) and empties the inputs.
    Q_INVOKABLE void reset();

signals:
    void formChanged();
    void savedChanged();
    void loyaltyChanged();

private:
    void _prefill();
    void _followProfile();
    void storeSet() override;
    void shopSet() override { emit loyaltyChanged(); }
    void storeAnnounced() override;
    void _setSaved(bool saved);
    QCoro::Task<> _save();
    QCoro::Task<> _reset();

    OrderListModel* _orders;
    QString _name;
    QString _email;
    // The stored profile's texts as the inputs last followed them.
    QString _followedName;
    QString _followedEmail;
    bool _prefilled = false;
    bool _saved = false;
};

}  // namespace tk

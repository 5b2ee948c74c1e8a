// SPDX-License-Identifier: MIT
#pragma once
// The loyalty page's rules: the member card's tier, the progress to the next tier and the
// tier ladder, and `LoyaltyState`, which the page reads them and their texts (tier_text.h)
// from. The state follows every change the store announces.
#include <cstdint>
#include <string_view>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "core/catalog.h"
#include "texts/tier_text.h"
#include "ui/loyalty/tier_list_model.h"
#include "ui/shell/scoped_state.h"

namespace tk {

// 1.0 without a next tier; otherwise how far the points have come from the current tier's
// threshold towards the next one, clamped to 0..1. Equal thresholds divide by zero into an
// infinity, which the clamp turns into 0.0 or 1.0.
double tierProgress(std::int64_t points, const Tier& current, const Tier* next);
// The loyalty page's state over the store and the shop (ScopedState); the card's and the
// progress's outputs are made again whenever either input changes or the store announces a
// change. The tier ladder's rows are made once per catalogue; a change only moves the mark.
class LoyaltyState : public ScopedState {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString cardNumber READ cardNumber NOTIFY changed)
    Q_PROPERTY(QString prettyCard READ prettyCard NOTIFY changed)
    Q_PROPERTY(QString memberName READ memberName NOTIFY changed)
    Q_PROPERTY(QString pointsText READ pointsText NOTIFY changed)
    Q_PROPERTY(QString tierName READ tierName NOTIFY changed)
    // The member card's look, which the theme colours.
    Q_PROPERTY(tk::LoyaltyState::CardTier cardTier READ cardTier NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
    Q_PROPERTY(QString progressSpokenText READ progressSpokenText NOTIFY changed)
    // The member card as assistive tools read it: number, tier, name and points.
    Q_PROPERTY(QString cardDescription READ cardDescription NOTIFY changed)
    Q_PROPERTY(tk::TierListModel* tiers READ tiers CONSTANT)

public:
    enum CardTier { Bronze, Silver, Gold };
    Q_ENUM(CardTier)

    explicit LoyaltyState(QObject* parent = nullptr);

    QString cardNumber() const { return _cardNumber; }  // as stored, the barcode's data
    QString prettyCard() const { return _prettyCard; }
    QString memberName() const { return _memberName; }
    QString pointsText() const { return _pointsText; }
    QString tierName() const { return _tierName; }  // upper-cased, for the card's pill
    CardTier cardTier() const { return _cardTier; }
    double progress() const { return _progress; }
    QString progressText() const { return _progressText; }
    QString progressSpokenText() const { return _progressSpokenText; }
    QString cardDescription() const {
        return memberCardDescription(_prettyCard, _tierName, _memberName, _pointsText);
    }
    // Rows only while both the store and the catalogue are known.
    TierListModel* tiers() const { return _tiers; }

    // The barcode panel's side padding: the symbol's quiet zone, at least 12.
    Q_INVOKABLE static double barcodePadding(double panelWidth, int modules);

signals:
    void changed();

private:
    void storeSet() override { _recompute(); }
    void shopSet() override { _recompute(); }
    void storeAnnounced() override { _recompute(); }
    void _recompute();

    QString _cardNumber, _prettyCard, _memberName, _pointsText, _tierName, _progressText,
        _progressSpokenText;
    CardTier _cardTier = Bronze;
    double _progress = 0.0;
    TierListModel* _tiers;
    const Shop* _ladderShop = nullptr;  // the catalogue the ladder's rows were made from
};

// The member card's look by the tier id; unknown ids look bronze.
LoyaltyState::CardTier cardTier(std::string_view tierId);

}  // namespace tk

// SPDX-License-Identifier: MIT
#pragma once
// What a product badge's text says it is; the theme colours each kind (`Badges` in QML).
#include <string_view>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace tk {

class BadgeRules : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Badges)
    QML_SINGLETON

public:
    using QObject::QObject;

    enum Kind { OtherBadge, SaleBadge, NewBadge };
    Q_ENUM(Kind)

    Q_INVOKABLE static tk::BadgeRules::Kind kindOf(const QString& badge);
};

// "sale" is a sale badge, "new" a new one, any other text neither; compared exactly.
BadgeRules::Kind badgeKind(std::string_view badge);

}  // namespace tk

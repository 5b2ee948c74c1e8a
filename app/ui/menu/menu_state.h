// SPDX-License-Identifier: MIT
#pragma once
// The side menu's rules and texts: MenuState gives the drawer the member's tier entry and the
// two outside links, and opens those links through the platform's URL opener. The navigation
// entries are the tabs of TabNotifier.
#include <cstdint>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include "core/catalog.h"
#include "ui/shell/scoped_state.h"

namespace tk {

// The shop's contact address and its web version, fixed in the app.
inline constexpr const char* kContactAddress = "hello@shop.example.com";
inline constexpr const char* kWebVersion = "https://shop.example.com/tovokesta";

// mailto link to the contact address with the subject "TovoKesta app" (blank as %20).
QString contactLink();
// The web version's address without its scheme: host name and "/tovokesta".
QString webSubtitle();
// "Silver · 620 points".
QString tierTitle(const Tier& tier, std::int64_t points);
// "Welcome tier" without a discount, else "−5% on every order" (minus sign U+2212).
QString tierSubtitle(const Tier& tier);

class MenuState : public ScopedState {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString tierTitle READ tierTitle NOTIFY tierChanged)
    Q_PROPERTY(QString tierSubtitle READ tierSubtitle NOTIFY tierChanged)
    Q_PROPERTY(QString contactAddress READ contactAddress CONSTANT)
    Q_PROPERTY(QString webSubtitle READ webSubtitle CONSTANT)

public:
    explicit MenuState(QObject* parent = nullptr);

    QString tierTitle() const { return _tierTitle; }
    QString tierSubtitle() const { return _tierSubtitle; }
    static QString contactAddress() { return QString::fromLatin1(kContactAddress); }
    static QString webSubtitle() { return tk::webSubtitle(); }

    // The contact entry and the web entry: hand their link to the URL opener. The drawer
    // stays as it is whatever the opener answers.
    Q_INVOKABLE void openContact();
    Q_INVOKABLE void openWebVersion();

signals:
    void tierChanged();

private:
    void storeSet() override { _refresh(); }
    void shopSet() override { _refresh(); }
    void storeAnnounced() override { _refresh(); }
    void _refresh();
    // Hands `link` to the opener and discards its answer; fails when the opener fails.
    static QCoro::Task<> _open(QString link);

    QString _tierTitle, _tierSubtitle;
};

}  // namespace tk

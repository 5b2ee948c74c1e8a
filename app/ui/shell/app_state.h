// SPDX-License-Identifier: MIT
#pragma once
// The root's state: the one ShopStore, the loaded Shop and which home screen shows
// (loading, the error screen or the main frame). Loading starts when the root is complete.
#include <memory>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickWindow>
#include <QString>

#include <QCoro/QCoroTask>

#include "core/api.h"
#include "core/store.h"
#include "ui/shell/shop_view.h"

namespace tk {

// "The shop reads its products from <host/tovokesta>. Check the connection and try again."
QString catalogErrorMessage(const CatalogServer& server);

class TovoKestaAppState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(tk::ShopStore* store READ store CONSTANT)
    Q_PROPERTY(tk::ShopView* shop READ shop NOTIFY statusChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage CONSTANT)
    // The window the root is shown in. When set, the load's result is applied only after the
    // window has drawn a frame: the first frame is the light loading screen, and the heavier
    // next screen is built after it. Without a window the result is applied at once.
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    // Whether the window has drawn a frame since it was set.
    Q_PROPERTY(bool frameDrawn READ frameDrawn NOTIFY frameDrawnChanged)

public:
    enum Status { Loading, Failed, Ready };
    Q_ENUM(Status)

    explicit TovoKestaAppState(QObject* parent = nullptr);
    ~TovoKestaAppState() override;

    Status status() const { return _status; }
    ShopStore* store() const { return _store.get(); }
    ShopView* shop() const { return _shop; }
    QString errorMessage() const;
    QQuickWindow* window() const { return _window; }
    void setWindow(QQuickWindow* window);
    bool frameDrawn() const { return _frameDrawn; }

    // The error screen's "Try again": back to loading at once, then load again.
    Q_INVOKABLE void retry();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void statusChanged();
    void windowChanged();
    void frameDrawnChanged();

private:
    QCoro::Task<> _load();
    void _setStatus(Status status);

    // Shared with a running load, which may outlive this state.
    std::shared_ptr<ShopStore> _store;
    ShopView* _shop = nullptr;
    Status _status = Loading;
    QPointer<QQuickWindow> _window;
    bool _frameDrawn = false;
};

}  // namespace tk

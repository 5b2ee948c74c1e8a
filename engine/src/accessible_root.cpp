// SPDX-License-Identifier: MIT
#include "accessible_root.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QGuiApplication>
#include <QWindow>

namespace tk {
namespace {

// Gives the application object an accessible interface whose children are worked out afresh from
// the current windows at each question, with nothing stored. The factory installed here answers
// for the application instance alone. The count, child and index lookups share one listing, so
// their answers agree as long as no window comes, goes or changes its root in between. Popups and
// desktop windows are left out, both at the top level and inside containers.
bool isListed(const QWindow* window) {
    return window->type() != Qt::Popup && window->type() != Qt::Desktop;
}

// The objects whose accessible interfaces are the application's children, in window order.
QObjectList rootObjects() {
    QObjectList objects;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!isListed(window)) continue;
        // A root without an object counts as no root, since the list holds objects. A window with
        // a root of its own, then a container without one holding two views, gives three entries:
        // 0, 1 and 2.
        if (QAccessibleInterface* root = window->accessibleRoot(); root && root->object()) {
            objects.append(root->object());
            continue;
        }
        // A container without an interface of its own stands for the windows it holds.
        for (QWindow* child : window->findChildren<QWindow*>(Qt::FindDirectChildrenOnly)) {
            if (!isListed(child)) continue;
            if (QAccessibleInterface* root = child->accessibleRoot(); root && root->object())
                objects.append(root->object());
        }
    }
    return objects;
}

class AccessibleApplication : public QAccessibleInterface {
public:
    bool isValid() const override { return QCoreApplication::instance() != nullptr; }
    QObject* object() const override { return QCoreApplication::instance(); }
    QWindow* window() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return nullptr; }

    int childCount() const override { return int(rootObjects().size()); }
    QAccessibleInterface* child(int index) const override {
        const QObjectList objects = rootObjects();
        // The list may have shrunk since the caller asked for the count, so an index that was
        // valid then can give null now.
        if (index < 0 || index >= objects.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(objects.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Matched by the object behind the interface, not the interface pointer. A child that is
        // not listed also gives -1.
        if (!child || !child->object()) return -1;
        return int(rootObjects().indexOf(child->object()));
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override {
        QWindow* focus = QGuiApplication::focusWindow();
        return focus ? focus->accessibleRoot() : nullptr;
    }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
            case QAccessible::Name:
                return QGuiApplication::applicationName();
            case QAccessible::Description:
                return QGuiApplication::applicationFilePath();
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Application; }
    QAccessible::State state() const override { return {}; }
};

QAccessibleInterface* accessibleRootFactory(const QString&, QObject* object) {
    // Null lets Qt go on to its other factories; a returned interface belongs to Qt's
    // accessibility cache.
    if (object && object == QCoreApplication::instance()) return new AccessibleApplication;
    return nullptr;
}

}  // namespace

void installAccessibleRoot() {
    static const bool installed = [] {
        QAccessible::installFactory(&accessibleRootFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace tk

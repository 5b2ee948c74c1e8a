// SPDX-License-Identifier: MIT
#include "accessible_events.h"

#if defined(__linux__)
#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qspiaccessiblebridge_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace tk {
namespace {

constexpr const char* kObjectPathPrefix = "/org/a11y/atspi/accessible/";
constexpr const char* kRootPath = "/org/a11y/atspi/accessible/root";

// An AT-SPI object reference: the owner's bus name and the object's path, "(so)".
struct ObjectReference {
    QString service;
    QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& argument, const ObjectReference& reference) {
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ObjectReference& reference) {
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

}  // namespace
}  // namespace tk

Q_DECLARE_METATYPE(tk::ObjectReference)

namespace tk {
namespace {

QString pathOf(QAccessibleInterface* iface) {
    if (iface->role() == QAccessible::Application) return QString::fromLatin1(kRootPath);
    return QString::fromLatin1(kObjectPathPrefix) + QString::number(QAccessible::uniqueId(iface));
}

// Sends the AT-SPI object event `member` ("PropertyChange", "StateChanged") of `iface` as the
// bridge would: its kind ("accessible-name", "visible"), the first detail, a zero, `value` in a
// variant and a reference to the application's root.
void sendObjectEvent(QSpiAccessibleBridge* bridge, QAccessibleInterface* iface,
                     const QString& member, const QString& kind, int detail,
                     const QVariant& value) {
    static const QMetaType registered = qDBusRegisterMetaType<ObjectReference>();
    (void)registered;
    QDBusConnection connection = bridge->dBusConnection();
    const ObjectReference root{connection.baseService(),
                               QDBusObjectPath(QString::fromLatin1(kRootPath))};
    QDBusMessage signal = QDBusMessage::createSignal(
        pathOf(iface), QStringLiteral("org.a11y.atspi.Event.Object"), member);
    signal.setArguments(
        {kind, detail, 0, QVariant::fromValue(QDBusVariant(value)), QVariant::fromValue(root)});
    connection.send(signal);
}

// A change of the name or description, with the new text as the value.
void sendPropertyChange(QSpiAccessibleBridge* bridge, QAccessibleInterface* iface,
                        const QString& property, const QString& text) {
    sendObjectEvent(bridge, iface, QStringLiteral("PropertyChange"), property, 0, text);
}

// The "visible" state set or cleared, with a reference to the object as the value.
void sendVisibleChange(QSpiAccessibleBridge* bridge, QAccessibleInterface* iface, bool shown) {
    const ObjectReference self{bridge->dBusConnection().baseService(),
                               QDBusObjectPath(pathOf(iface))};
    sendObjectEvent(bridge, iface, QStringLiteral("StateChanged"), QStringLiteral("visible"),
                    shown ? 1 : 0, QVariant::fromValue(self));
}

void updateHandler(QAccessibleEvent* event) {
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    QPlatformAccessibility* platform = integration ? integration->accessibility() : nullptr;
    if (!platform) return;
    auto* bridge = dynamic_cast<QSpiAccessibleBridge*>(platform);
    QAccessibleInterface* iface = event->accessibleInterface();
    const bool named = event->type() == QAccessible::NameChanged;
    if (bridge && (named || event->type() == QAccessible::DescriptionChanged) && iface &&
        iface->isValid()) {
        sendPropertyChange(bridge, iface,
                           named ? QStringLiteral("accessible-name")
                                 : QStringLiteral("accessible-description"),
                           iface->text(named ? QAccessible::Name : QAccessible::Description));
        return;
    }
    // A caret that moves in a field without the focus (its text set while a page is made):
    // Orca 43 takes such a move, read once the field has the focus, for the focus change
    // itself, and then presents the real focus event as already done, without the field's text.
    if (bridge && event->type() == QAccessible::TextCaretMoved && iface &&
        !iface->state().focused)
        return;
    // An item shown or hidden: the bridge sends the change of "showing" alone, so a client
    // that read the states while the item was hidden keeps it not "visible", and Orca's screen
    // review, which takes only what is both, never sees a page shown later. The change of
    // "visible" goes first, so that both are known when the showing one is handled.
    const bool shown = event->type() == QAccessible::ObjectShow;
    if (bridge && (shown || event->type() == QAccessible::ObjectHide) && iface &&
        iface->isValid())
        sendVisibleChange(bridge, iface, shown);
    platform->notifyAccessibilityUpdate(event);
}

}  // namespace

void installAccessibleEventFixes() {
    static const bool installed = [] {
        QAccessible::installUpdateHandler(&updateHandler);
        return true;
    }();
    (void)installed;
}

}  // namespace tk

#else

namespace tk {

void installAccessibleEventFixes() {}

}  // namespace tk

#endif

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

// The arguments of an AT-SPI "PropertyChange" signal saying that `property` of an object of
// the application whose bus name is `service` is now `text`: the property's name, two zeros,
// the text in a variant and a reference to the application's root.
QVariantList propertyChangeArguments(const QString& property, const QString& text,
                                     const QString& service) {
    static const QMetaType registered = qDBusRegisterMetaType<ObjectReference>();
    (void)registered;
    const ObjectReference root{service, QDBusObjectPath(QString::fromLatin1(kRootPath))};
    return {property, 0, 0, QVariant::fromValue(QDBusVariant(text)), QVariant::fromValue(root)};
}

QString pathOf(QAccessibleInterface* iface) {
    if (iface->role() == QAccessible::Application) return QString::fromLatin1(kRootPath);
    return QString::fromLatin1(kObjectPathPrefix) + QString::number(QAccessible::uniqueId(iface));
}

void sendPropertyChange(QSpiAccessibleBridge* bridge, QAccessibleInterface* iface,
                        const QString& property, const QString& text) {
    QDBusConnection connection = bridge->dBusConnection();
    QDBusMessage signal = QDBusMessage::createSignal(
        pathOf(iface), QStringLiteral("org.a11y.atspi.Event.Object"),
        QStringLiteral("PropertyChange"));
    signal.setArguments(propertyChangeArguments(property, text, connection.baseService()));
    connection.send(signal);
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

// SPDX-License-Identifier: MIT
#include "quick_fixture.h"

#include <gtest/gtest.h>
#include <QQmlComponent>
#include <QTest>

#include "page_view.h"
#include "ui/look/app_settings.h"
#include "ui/look/fonts.h"

namespace tk::test {

// Reads the property through a small QML object, so the name Theme resolves in `engine` just as it
// does for the views loaded there.
QVariant themeValue(QQmlEngine& engine, const char* name) {
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport TovoKesta\nQtObject { readonly property QtObject theme: Theme }",
                      QUrl("qrc:/theme_value.qml"));
    const std::unique_ptr<QObject> holder(component.create());
    if (!holder) {
        ADD_FAILURE() << component.errorString().toStdString();
        return {};
    }
    // An unknown name gives an invalid QVariant, which fails the test but is still returned.
    const QVariant value = holder->property("theme").value<QObject*>()->property(name);
    EXPECT_TRUE(value.isValid()) << "the theme has no " << name;
    return value;
}

QColor themeColour(QQmlEngine& engine, const char* name) {
    return themeValue(engine, name).value<QColor>();
}

QuickFixture::QuickFixture()
    : _engine(std::make_unique<QQmlEngine>()), _window(std::make_unique<QQuickWindow>()) {
    applyAppSettings(*_engine);
    loadAppFonts(appFontFolder(QStringLiteral(TOVOKESTA_DATA_DIR "/assets")));
    _window->resize(420, 760);
    _window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(_window.get()));
}

QuickFixture::~QuickFixture() {
    // A visual parent does not own its items, so they are deleted here, while the window and the
    // engine they depend on still exist.
    for (auto* item : _created) delete item;
    _window.reset();
    _engine.reset();
}

QQuickItem* QuickFixture::create(const QByteArray& body) {
    QQmlComponent component(_engine.get());
    component.setData("import QtQuick\nimport QtQuick.Controls\nimport TovoKesta\n" + body,
                      QUrl("qrc:/component_test.qml"));
    // Null when the QML fails to load, and also when its root object is not an Item.
    auto* item = qobject_cast<QQuickItem*>(component.create());
    EXPECT_NE(item, nullptr) << component.errorString().toStdString();
    if (!item) return nullptr;
    item->setParentItem(_window->contentItem());
    _created.push_back(item);
    // Lets pending events run before the caller looks at the item.
    QTest::qWait(0);
    return item;
}

QQuickItem* QuickFixture::find(QQuickItem* root, const std::function<bool(QQuickItem*)>& match) {
    return findItem(root, match);
}

QQuickItem* QuickFixture::findNamed(QQuickItem* root, const QString& objectName) {
    return find(root, [&](QQuickItem* item) { return item->objectName() == objectName; });
}

void tapItem(QQuickWindow& window, QQuickItem* item) {
    // Scene coordinates are the window's own: an unscaled 100 x 40 item at (20, 10) is clicked at
    // (70, 30).
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
}

void QuickFixture::tap(QQuickItem* item) {
    tapItem(*_window, item);
}

void QuickFixture::press(QQuickItem* item, Qt::Key key) {
    // Keys go to the window's focus item; the Tab reason also makes Qt Quick Controls show their
    // keyboard focus.
    item->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(_window.get(), key);
}

}  // namespace tk::test

// SPDX-License-Identifier: MIT
#include "page_view.h"

#include <gtest/gtest.h>
#include <QTest>

namespace tk::test {

// Each lookup here rests on this one recursive walk, which tests an item before its children and
// follows childItems() order, so a match on an outer item hides those nested in it. PageView adds
// its own root and page name to the walk. Its find and made give null silently, while item, itemIn
// and await also record a test failure. That failure does not stop the test, so a caller must
// still expect null from them.
QQuickItem* findItem(QQuickItem* root, const std::function<bool(QQuickItem*)>& match) {
    if (!root) return nullptr;
    if (match(root)) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, match)) return found;
    return nullptr;
}

QList<QQuickItem*> findItems(QQuickItem* root, const std::function<bool(QQuickItem*)>& match) {
    QList<QQuickItem*> found;
    // The callback returns false even on a match, so the walk never stops early: it visits the
    // whole tree and also collects matches nested inside other matches. A null root gives an empty
    // list.
    findItem(root, [&](QQuickItem* item) {
        if (match(item)) found.append(item);
        return false;
    });
    return found;
}

QQuickItem* shownNamed(QQuickItem* root, const QString& name) {
    // isVisible() is also false when an ancestor is hidden, but it ignores opacity and clipping,
    // so an item scrolled out of view still counts.
    return findItem(
        root, [&](QQuickItem* item) { return item->isVisible() && item->objectName() == name; });
}

QQuickItem* PageView::find(const QString& name) const {
    return shownNamed(_root, name);
}

QQuickItem* PageView::item(const QString& name, Shown when) const {
    if (when == Shown::Soon) return await(name);
    QQuickItem* found = find(name);
    if (!found) ADD_FAILURE() << _what << " shows no item named \"" << name.toStdString() << "\"";
    return found;
}

QQuickItem* PageView::itemIn(QQuickItem* scope, const QString& name) const {
    // A null scope is reported as a failure rather than dereferenced, so the result of an earlier
    // lookup can be passed straight in.
    QQuickItem* found = scope ? shownNamed(scope, name) : nullptr;
    if (!found) {
        ADD_FAILURE() << "no item named \"" << name.toStdString() << "\" shows in "
                      << (scope ? scope->objectName().toStdString() : "nothing") << " of " << _what;
    }
    return found;
}

QQuickItem* PageView::await(const QString& name) const {
    QQuickItem* found = nullptr;
    // qWaitFor handles events between tries, which lets loading and animations go on, and the
    // search runs afresh each time. After a time-out `found` holds the null of the last try.
    if (!QTest::qWaitFor([&] { return (found = find(name)) != nullptr; }, 20'000))
        ADD_FAILURE() << _what << " showed no item named \"" << name.toStdString()
                      << "\" within 20 s";
    return found;
}

QQuickItem* PageView::made(const QString& name) const {
    return findItem(_root, [&](QQuickItem* item) { return item->objectName() == name; });
}

bool PageView::is(const QQuickItem* item, const QString& name) {
    return item && item->objectName() == name;
}

namespace {
const QString kTextInput = QStringLiteral("textInput");
const QString kTextInputError = QStringLiteral("textInputError");
}  // namespace

QQuickItem* textInputOf(QQuickItem* field) {
    QQuickItem* input =
        findItem(field, [](QQuickItem* item) { return item->objectName() == kTextInput; });
    // Hidden inputs are accepted too, as the search does not ask for visibility.
    EXPECT_NE(input, nullptr) << "no text input in the field "
                              << (field ? field->objectName().toStdString() : "<none>");
    return input;
}

QString errorOf(QQuickItem* field) {
    QQuickItem* error = shownNamed(field, kTextInputError);
    return error ? error->property("text").toString() : QString();
}

bool isTextInput(const QQuickItem* item) {
    return item && item->objectName() == kTextInput;
}

}  // namespace tk::test

// SPDX-License-Identifier: MIT
// The interfaces that wrap Qt's own ones for the app's items, against the order in which Qt's
// cache deletes interfaces when the application ends (any order).
#include <gtest/gtest.h>
#include <QAccessible>

#include "quick_fixture.h"
#include "ui/access/accessible_extras.h"

namespace tk {
namespace {

// Qt's own interface of `item`, which the cache holds beside the wrapping one under an id
// taken just before the wrapper's.
QAccessible::Id baseInterfaceId(QAccessibleInterface* wrapper, QObject* item) {
    const QAccessible::Id wrapperId = QAccessible::uniqueId(wrapper);
    for (QAccessible::Id id = wrapperId - 1; id + 16 > wrapperId; --id) {
        QAccessibleInterface* candidate = QAccessible::accessibleInterface(id);
        if (candidate && candidate != wrapper && candidate->object() == item) return id;
    }
    return 0;
}

TEST(AccessibleExtras, AWrapperStillNamesItsItemOnceQtsOwnInterfaceIsDeleted) {
    installAccessibleExtras();
    test::QuickFixture fixture;
    const char* items[] = {
        "TextField { text: 'Oulu'; Accessible.name: 'City' }",
        "Item { property string assistiveDescription: 'Required'; Accessible.name: 'Name' }",
        "Item { property bool coveredForAssistiveTools: false; Accessible.name: 'Page' }",
    };
    for (const char* body : items) {
        SCOPED_TRACE(body);
        QQuickItem* item = fixture.create(body);
        ASSERT_NE(item, nullptr);
        QAccessibleInterface* wrapper = QAccessible::queryAccessibleInterface(item);
        ASSERT_NE(wrapper, nullptr);
        const QAccessible::Id base = baseInterfaceId(wrapper, item);
        ASSERT_NE(base, 0u) << "no interface of Qt's own beside the wrapper";
        // What the cache does when it is torn down with the base first: it then asks the
        // wrapper for its object to forget it.
        QAccessible::deleteAccessibleInterface(base);
        EXPECT_EQ(wrapper->object(), item);
    }
}

}  // namespace
}  // namespace tk

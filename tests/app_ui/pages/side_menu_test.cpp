// SPDX-License-Identifier: MIT
// The side menu: no closed menu's content built at start, and its focus ring only when it was
// opened from the keyboard.
#include <QTest>

#include "pages_fixture.h"
#include "quick_fixture.h"

namespace tk::test {
namespace {

// The four tab pages are alive from the start, but their side menus are not shown: each
// menu's content waits for the first opening of that menu.
TEST_F(Pages, TheStartBuildsNoClosedSideMenu) {
    const auto [products, config] = layoutCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(kUsualWindow, products, config));
    // A closed drawer's items are in no scene, only in the objects below the root.
    const auto builtMenus = [&] { return SideMenuView::madeMenus(_app->root()); };
    EXPECT_EQ(builtMenus(), 0) << "side menus built before they were opened";

    // The menu opened on one page is built there, and only there.
    QObject* menu = SideMenuView::of(shopPage().page());
    ASSERT_NE(menu, nullptr);
    QMetaObject::invokeMethod(menu, "open");
    ASSERT_TRUE(QTest::qWaitFor([&] { return SideMenuView::isOpened(menu); }, 5'000));
    EXPECT_NE(sideMenu().tier(), nullptr);
    EXPECT_EQ(builtMenus(), 1);
    ASSERT_NO_FATAL_FAILURE(awaitFrame());
    screenshot("menu-opened");
}

TEST_F(Pages, TheSideMenuShowsItsFocusRingOnlyWhenOpenedFromTheKeyboard) {
    const auto [products, config] = layoutCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(kUsualWindow, products, config));
    const SideMenuView side = sideMenu();
    QQuickItem* menuButton = side.menuButton();
    ASSERT_NE(menuButton, nullptr);
    QObject* menu = SideMenuView::of(shopPage().page());
    ASSERT_NE(menu, nullptr);
    const auto selectedEntry = [&]() -> QQuickItem* { return side.entry("Shop"); };
    const auto closeMenu = [&] {
        QMetaObject::invokeMethod(menu, "close");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !SideMenuView::isShown(menu); }, 5'000));
        ASSERT_NO_FATAL_FAILURE(awaitFrame());
    };

    // By mouse: the entry has the focus, without the ring.
    test::tapItem(_app->window(), menuButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return SideMenuView::isOpened(menu); }, 5'000));
    QQuickItem* entry = selectedEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->hasActiveFocus());
    EXPECT_FALSE(entry->property("visualFocus").toBool()) << "a focus ring after a mouse press";
    screenshot("menu-by-mouse");
    ASSERT_NO_FATAL_FAILURE(closeMenu());

    // The closed menu gave the focus back to its button, without the ring after a mouse press.
    EXPECT_TRUE(menuButton->hasActiveFocus());
    EXPECT_FALSE(menuButton->property("visualFocus").toBool());

    // From the keyboard: Shift+Tab and Tab back to the button, and Return.
    QTest::keyClick(&_app->window(), Qt::Key_Backtab);
    QTest::keyClick(&_app->window(), Qt::Key_Tab);
    ASSERT_TRUE(menuButton->property("visualFocus").toBool());
    QTest::keyClick(&_app->window(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return SideMenuView::isOpened(menu); }, 5'000));
    entry = selectedEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->hasActiveFocus());
    EXPECT_TRUE(entry->property("visualFocus").toBool()) << "no focus ring from the keyboard";
    ASSERT_NO_FATAL_FAILURE(closeMenu());

    // Opened any other way (an edge drag, after a press of the pointer): no ring.
    QTest::mouseClick(&_app->window(), Qt::LeftButton, {}, QPoint(_app->window().width() / 2, 20));
    QMetaObject::invokeMethod(menu, "open");
    ASSERT_TRUE(QTest::qWaitFor([&] { return SideMenuView::isOpened(menu); }, 5'000));
    entry = selectedEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->property("visualFocus").toBool()) << "a focus ring after a drag";
}

}  // namespace
}  // namespace tk::test

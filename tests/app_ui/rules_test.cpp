// SPDX-License-Identifier: MIT
// The rules behind the shared components and the frame: stepper enabling, badge kinds, the
// navigation icons, the tab selector, how far a page scrolls to show the focus and the corners
// of a diagonal gradient.
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <QSignalSpy>

#include "ui/access/keyboard_focus.h"
#include "ui/components/busy_arc.h"
#include "ui/components/diagonal_gradient.h"
#include "ui/components/scroll_into_view.h"
#include "ui/components/stepper_rules.h"
#include "ui/components/product_badge_kind.h"
#include "ui/components/wordmark.h"
#include "ui/shell/tab_list_model.h"
#include "ui/shell/tab_notifier.h"

namespace tk {
namespace {

struct StepperCase {
    std::int64_t qty, min;
    bool minus, plus;
};

// The arrow keys, Home, End, PageUp and PageDown in a grid of two columns (seven items: the last
// row is short) and in a list; three rows a page.
TEST(KeySteps, MoveWithinTheGridOrListAndStopAtItsEnds) {
    const struct {
        int index, count, columns, key, wanted;
    } cases[] = {
        {2, 7, 2, Qt::Key_Down, 4},     {5, 7, 2, Qt::Key_Down, 5},  // no row below
        {4, 7, 2, Qt::Key_Down, 6},     {3, 7, 2, Qt::Key_Up, 1},
        {1, 7, 2, Qt::Key_Up, 1},       {2, 7, 2, Qt::Key_Right, 3},
        {3, 7, 2, Qt::Key_Right, 3},    // the row's end
        {2, 7, 2, Qt::Key_Left, 2},     // the row's start
        {3, 7, 2, Qt::Key_Left, 2},     {5, 7, 2, Qt::Key_Home, 0},
        {1, 7, 2, Qt::Key_End, 6},      {0, 7, 2, Qt::Key_PageDown, 6},
        {1, 7, 2, Qt::Key_PageDown, 5}, // the column's last, the short row has none
        {6, 7, 2, Qt::Key_PageUp, 0},   {5, 7, 2, Qt::Key_PageUp, 1},
        {0, 1, 2, Qt::Key_End, 0},      {2, 7, 2, Qt::Key_Tab, -1},  // not a move
        {2, 7, 2, Qt::Key_A, -1},       {0, 0, 2, Qt::Key_Down, -1},  // nothing to move in
        // A list (a radio group): Left and Right move as Up and Down.
        {2, 5, 1, Qt::Key_Down, 3},     {2, 5, 1, Qt::Key_Right, 3},
        {2, 5, 1, Qt::Key_Left, 1},     {4, 5, 1, Qt::Key_Down, 4},
        {0, 5, 1, Qt::Key_PageDown, 3}, {4, 5, 1, Qt::Key_PageUp, 1},
        {0, 5000, 1, Qt::Key_End, 4999},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(steppedIndex(c.index, c.count, c.columns, 3, c.key), c.wanted)
            << "from " << c.index << " of " << c.count << " in " << c.columns
            << " columns, key " << std::hex << c.key;
    }
}

TEST(QtyStepperRules, EnablesButtonsByQuantityAndMinimum) {
    const StepperCase cases[] = {
        {1, 1, false, true},  // at a non-zero minimum
        {0, 1, false, true},  // below it
        {2, 1, true, true},    {98, 1, true, true},  {99, 1, true, false},
        {120, 1, true, false},  // reached by repeated adding: shown, plus stays off
        {1, 0, true, true},     // min 0: minus never disables, 1 reports 0
        {0, 0, true, true},    {99, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("qty " + std::to_string(c.qty) + ", min " + std::to_string(c.min));
        EXPECT_EQ(stepperMinusEnabled(c.qty, c.min), c.minus);
        EXPECT_EQ(stepperPlusEnabled(c.qty), c.plus);
    }
}

TEST(ProductBadgeRules, KindByExactText) {
    const struct {
        const char* badge;
        BadgeRules::Kind kind;
    } cases[] = {
        {"sale", BadgeRules::SaleBadge},   {"new", BadgeRules::NewBadge},
        {"limited", BadgeRules::OtherBadge}, {"Sale", BadgeRules::OtherBadge},
        {"NEW", BadgeRules::OtherBadge},   {"", BadgeRules::OtherBadge},
        {"sale ", BadgeRules::OtherBadge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.badge);
        EXPECT_EQ(badgeKind(c.badge), c.kind);
        EXPECT_EQ(BadgeRules::kindOf(QString::fromUtf8(c.badge)), c.kind);
    }
}

TEST(NavigationRules, LabelsAndIconsPerDestination) {
    const struct {
        int index;
        const char* label;
        const char* selected;
        const char* unselected;
    } cases[] = {
        {0, "Shop", "storefront", "storefront"},
        {1, "Cart", "shopping_cart", "shopping_cart"},
        {2, "Account", "person", "person_outline"},
        {3, "Loyalty", "card_giftcard", "card_giftcard"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(navigationLabel(c.index), c.label);
        EXPECT_EQ(navigationIcon(c.index, true), c.selected);
        EXPECT_EQ(navigationIcon(c.index, false), c.unselected);
    }
    EXPECT_TRUE(navigationLabel(4).isEmpty());
    EXPECT_TRUE(navigationIcon(-1, true).isEmpty());
}

TEST(AppBarRules, TitleFollowsTheWordmarkAfterAMiddleDot) {
    EXPECT_EQ(appBarTitle("Shop"), QString::fromUtf8("  \u00B7  Shop"));
    EXPECT_EQ(Wordmark::markup(QColor(0xE0, 0x7B, 0x28)),
              "Tovo<font color=\"#e07b28\">Kesta</font>");
}

TEST(ScrollIntoView, MovesJustEnoughToShowTheItemWhole) {
    const struct {
        double contentY, itemTop, itemHeight, expected;
    } cases[] = {
        {100, 150, 50, 100},  // shown whole: stays
        {100, 100, 400, 100},  // exactly the view: stays
        {100, 60, 50, 60},     // partly above: its top at the view's top
        {100, -40, 50, -40},   // above, in a header at negative y
        {100, 480, 50, 130},   // partly below: its bottom at the view's bottom
        {100, 900, 50, 550},   // far below
        {100, 50, 600, 50},    // taller than the view, starting above: its top shows
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(contentYShowing(c.contentY, 400, c.itemTop, c.itemHeight), c.expected)
            << c.itemTop << " + " << c.itemHeight << " seen from " << c.contentY;
}

// The banner's quad is drawn as two triangles (top left, top right, bottom left; then top
// right, bottom left, bottom right), each interpolating its corners' positions. Everywhere in
// the box that must give the point's place along the diagonal from top left to bottom right.
TEST(DiagonalGradient, TheCornersGiveTheGradientAlongTheDiagonalEverywhere) {
    const struct {
        double width, height;
    } boxes[] = {{1280, 120}, {100, 100}, {360, 212}, {300, 900}, {1, 1000}};
    for (const auto& box : boxes) {
        const DiagonalStops stops = diagonalStops(box.width, box.height);
        const double w = box.width, h = box.height;
        for (double fx = 0; fx <= 1.0001; fx += 0.125) {
            for (double fy = 0; fy <= 1.0001; fy += 0.125) {
                const double x = fx * w, y = fy * h;
                const double wanted = (x * w + y * h) / (w * w + h * h);
                // Barycentric interpolation in the triangle that holds the point.
                const double u = x / w, v = y / h;
                const double drawn =
                    u + v <= 1 ? stops.topLeft + u * (stops.topRight - stops.topLeft) +
                                     v * (stops.bottomLeft - stops.topLeft)
                               : stops.bottomRight + (1 - u) * (stops.bottomLeft - stops.bottomRight) +
                                     (1 - v) * (stops.topRight - stops.bottomRight);
                EXPECT_NEAR(drawn, wanted, 1e-12)
                    << "at " << x << ", " << y << " of " << w << " x " << h;
            }
        }
    }
    for (const auto& [width, height] : {std::pair{0.0, 120.0}, {1280.0, 0.0}, {-5.0, 10.0}}) {
        const DiagonalStops empty = diagonalStops(width, height);
        EXPECT_EQ(empty.topRight, 0);
        EXPECT_EQ(empty.bottomLeft, 0);
        EXPECT_EQ(empty.bottomRight, 0);
    }
}

TEST(DiagonalGradient, MixesChannelByChannelWithinTheEnds) {
    const QColor start(253, 238, 221), end(250, 245, 236, 0);
    const struct {
        double position;
        QColor wanted;
    } cases[] = {
        {0, start}, {1, end}, {0.5, QColor::fromRgbF(251.5f / 255, 241.5f / 255, 228.5f / 255, 0.5f)},
        {-1, start}, {2, end},
    };
    for (const auto& c : cases) {
        const QColor mixed = mixedColor(start, end, c.position);
        EXPECT_NEAR(mixed.redF(), c.wanted.redF(), 1e-4) << c.position;
        EXPECT_NEAR(mixed.greenF(), c.wanted.greenF(), 1e-4) << c.position;
        EXPECT_NEAR(mixed.blueF(), c.wanted.blueF(), 1e-4) << c.position;
        EXPECT_NEAR(mixed.alphaF(), c.wanted.alphaF(), 1e-4) << c.position;
    }
}

// The loading indicator's arc moves on smoothly at every step of its animation, the step from
// its period's end back to its start included, and keeps its sweep between 10 and 300 degrees.
TEST(BusyArc, MovesSmoothlyRoundItsWholePeriodAndKeepsItsSweep) {
    const auto turn = [](double from, double to) {
        return std::abs(std::remainder(to - from, 360.0));
    };
    BusyArcAngles last = busyArcAngles(-1);
    for (int ms = 0; ms <= kBusyArcPeriodMs; ms += 1) {
        SCOPED_TRACE(ms);
        const BusyArcAngles now = busyArcAngles(ms);
        ASSERT_GE(now.sweep, 10 - 1e-9);
        ASSERT_LE(now.sweep, 300 + 1e-9);
        // A millisecond never moves either end of the arc by more than a few degrees.
        ASSERT_LT(turn(last.start, now.start), 3.0);
        ASSERT_LT(turn(last.start + last.sweep, now.start + now.sweep), 3.0);
        last = now;
    }
}

TEST(TabNotifier, StartsOnShopAndNotifiesOnlyOnChange) {
    TabNotifier tabs;
    QSignalSpy spy(&tabs, &TabNotifier::indexChanged);
    EXPECT_EQ(tabs.index(), TabNotifier::Shop);
    tabs.setIndex(TabNotifier::Shop);
    EXPECT_EQ(spy.count(), 0);
    tabs.setIndex(TabNotifier::Cart);
    tabs.setIndex(TabNotifier::Cart);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(tabs.index(), TabNotifier::Cart);
    tabs.setIndex(TabNotifier::Loyalty);
    EXPECT_EQ(spy.count(), 2);
}

TEST(TabNotifier, TabsMarkTheShownTab) {
    TabNotifier tabs;
    const auto selected = [&](int row) {
        return tabs.tabs()->data(tabs.tabs()->index(row), TabListModel::SelectedRole).toBool();
    };
    EXPECT_TRUE(selected(TabNotifier::Shop));
    tabs.setIndex(TabNotifier::Account);
    EXPECT_FALSE(selected(TabNotifier::Shop));
    EXPECT_TRUE(selected(TabNotifier::Account));
    EXPECT_EQ(tabs.tabs()->selectedIndex(), TabNotifier::Account);
}

}  // namespace
}  // namespace tk

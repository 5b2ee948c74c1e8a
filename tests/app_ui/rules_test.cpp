// SPDX-License-Identifier: MIT
// The rules behind the shared components and the frame: stepper enabling, badge colours, the
// Cart badge, the navigation icons, the theme's values and the tab selector.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>
#include <QSignalSpy>

#include "ui/components/widgets.h"
#include "ui/look/theme.h"
#include "ui/shell/tab_list_model.h"
#include "ui/shell/tab_notifier.h"

namespace tk {
namespace {

struct StepperCase {
    std::int64_t qty, min;
    bool minus, plus;
};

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

TEST(ProductBadgeRules, ColoursByExactText) {
    const struct {
        const char* badge;
        QColor colour;
    } cases[] = {
        {"sale", Palette::danger},  {"new", Palette::success}, {"limited", Palette::accent},
        {"Sale", Palette::accent},  {"NEW", Palette::accent},  {"", Palette::accent},
        {"sale ", Palette::accent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.badge);
        EXPECT_EQ(badgeColor(c.badge), c.colour);
    }
    EXPECT_EQ(WidgetRules::upperCase("limited"), "LIMITED");
    EXPECT_EQ(WidgetRules::badgeBackground("sale").rgb(), Palette::danger.rgb());
    EXPECT_NEAR(WidgetRules::badgeBackground("sale").alphaF(), 0.12, 0.005);
}

TEST(CartBadgeRules, ShowsTheWholeCountOnlyAboveZero) {
    EXPECT_FALSE(cartBadgeVisible(0));
    EXPECT_TRUE(cartBadgeVisible(1));
    EXPECT_EQ(cartBadgeText(7), "7");
    EXPECT_EQ(cartBadgeText(150), "150");  // no "99+" cap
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
    EXPECT_EQ(WidgetRules::wordmarkMarkup(), "Tovo<font color=\"#e07b28\">Kesta</font>");
}

TEST(Theme, RecoloursTheListedRolesWithThePalette) {
    const Theme t = buildTheme();
    EXPECT_EQ(t.primary, QColor(0xE0, 0x7B, 0x28));
    EXPECT_EQ(t.secondary, QColor(0xB8, 0x5A, 0x12));
    EXPECT_EQ(t.surface, Qt::white);
    EXPECT_EQ(t.onSurface, QColor(0x33, 0x26, 0x1D));
    EXPECT_EQ(t.error, QColor(0xC7, 0x4A, 0x3C));
    EXPECT_EQ(t.pageBackground, QColor(0xFA, 0xF5, 0xEC));
    EXPECT_EQ(t.bodyText, Palette::ink);

    EXPECT_EQ(t.appBar.background, Qt::white);
    EXPECT_EQ(t.appBar.foreground, Palette::ink);
    EXPECT_EQ(t.appBar.elevation, 0);
    EXPECT_EQ(t.appBar.border, QColor(0xEA, 0xDF, 0xD0));
    EXPECT_EQ(t.appBar.borderWidth, 1);

    EXPECT_EQ(t.navigationBar.background, Qt::white);
    EXPECT_EQ(t.navigationBar.indicator, QColor(0xFD, 0xEE, 0xDD));
    EXPECT_EQ(t.navigationBar.label, QColor(0x8A, 0x7A, 0x6C));
    EXPECT_EQ(t.navigationBar.labelSize, 12);
    EXPECT_EQ(t.navigationBar.labelWeight, 800);
    EXPECT_EQ(t.navigationBar.elevation, 0);

    EXPECT_EQ(t.card.background, Qt::white);
    EXPECT_EQ(t.card.radius, 14);
    EXPECT_EQ(t.card.border, Palette::line);
    EXPECT_EQ(t.card.elevation, 0);

    EXPECT_EQ(t.filledButton.background, Palette::accent);
    EXPECT_EQ(t.filledButton.foreground, Qt::white);
    EXPECT_EQ(t.filledButton.radius, 10);
    EXPECT_EQ(t.filledButton.labelSize, 15);
    EXPECT_EQ(t.filledButton.labelWeight, 800);
    EXPECT_EQ(t.outlinedButton.foreground, Palette::accentDeep);
    EXPECT_EQ(t.outlinedButton.border, Palette::line);
    EXPECT_EQ(t.outlinedButton.radius, 10);

    EXPECT_TRUE(t.textField.dense);
    EXPECT_EQ(t.textField.fill, Palette::paper);
    EXPECT_EQ(t.textField.border, Palette::line);
    EXPECT_EQ(t.textField.borderWidth, 1);
    EXPECT_EQ(t.textField.focusBorder, Palette::accent);
    EXPECT_EQ(t.textField.focusBorderWidth, 2);
    EXPECT_EQ(t.textField.radius, 10);

    EXPECT_EQ(t.divider.color, Palette::line);
    EXPECT_EQ(t.divider.thickness, 1);
    EXPECT_EQ(t.divider.space, 1);
    EXPECT_EQ(t.colourAnimationMs, 200);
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

// SPDX-License-Identifier: MIT
// The drawn height of every button's fill, of the step pills and the chips, their room inside
// their panel, and no text past the page's right edge, on every page a new customer meets, at
// 1280 x 720, at the narrowest window the app allows and at the smallest.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include <QFont>
#include <QQuickWindow>

#include "pages_fixture.h"
#include "quick_fixture.h"
#include "ui/look/text_scale.h"
#include "ui/look/window_size.h"

namespace tk::test {
namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
const QSize kNarrowestWindow{kMinimumWindowWidth, 720};

// What a control draws as its fill: its background item, or the item itself.
QQuickItem* fillOf(QQuickItem* control) {
    auto* background = control->property("background").value<QQuickItem*>();
    return background ? background : control;
}

struct Drawn {
    const char* what;
    std::function<QQuickItem*()> find;
    double height;      // of the drawn fill; kNone: the control's own height
    const char* panel;  // the QML type of the container the insets are measured in
    double left, right; // room between the fill and the container's edges; kNone: unchecked
};

void checkDrawn(const Drawn& c, QQuickItem* page) {
    SCOPED_TRACE(c.what);
    QQuickItem* control = c.find();
    ASSERT_NE(control, nullptr) << "not shown";
    const QRectF fill = sceneRect(fillOf(control));
    EXPECT_NEAR(fill.height(), std::isnan(c.height) ? control->height() : c.height, 0.01);
    EXPECT_NEAR(fill.top(), sceneRect(control).top(), 0.01) << "the fill is inset in its box";
    QQuickItem* container = c.panel ? enclosing(control, c.panel) : page;
    ASSERT_NE(container, nullptr) << "no enclosing " << (c.panel ? c.panel : "page");
    const QRectF outer = sceneRect(container);
    if (!std::isnan(c.left)) {
        EXPECT_NEAR(fill.left() - outer.left(), c.left, 0.51);
    }
    if (!std::isnan(c.right)) {
        EXPECT_NEAR(outer.right() - fill.right(), c.right, 0.51);
    }
    EXPECT_LE(fill.right(), sceneRect(page).right() + 0.01);
    // A button's label is read whole: drawn smaller if need be, never cut.
    auto* label = control->property("contentItem").value<QQuickItem*>();
    if (control->inherits("QQuickAbstractButton") && label && label->inherits("QQuickText")) {
        EXPECT_FALSE(label->property("truncated").toBool())
            << "the label is cut: " << label->property("text").toString().toStdString();
    }
}

// Every shown text of `page` ends inside the page's right edge, and every line height is
// the app's one reading (a fixed height, never a multiple of the font's own spacing). Every
// text but the colour emoji is drawn from glyphs made at the app's one size for them, so that
// each font has one set of glyphs, none drawn larger than it was made. A text field's hint is
// left as it is: it shares Qt's own size with the field's input, which has no such setting.
void checkTexts(QQuickItem* page) {
    const double edge = sceneRect(page).right();
    const int quality = textRenderQuality(page->window()->effectiveDevicePixelRatio());
    int texts = 0;
    findItem(page, [&](QQuickItem* item) {
        if (!item->isVisible() || !item->inherits("QQuickText") ||
            item->property("text").toString().isEmpty())
            return false;
        ++texts;
        QRectF drawn = sceneRect(item);
        // Text that does not fit its box still shows past it, unless elided or wrapped.
        const double painted = item->property("contentWidth").toReal() *
                               (drawn.width() / std::max(item->width(), 1e-9));
        if (item->property("horizontalAlignment").toInt() == Qt::AlignLeft && item->width() > 0)
            drawn.setWidth(std::max(drawn.width(), painted));
        EXPECT_LE(drawn.right(), edge + 0.5)
            << "text past the page's edge: " << item->property("text").toString().toStdString();
        if (item->property("lineHeightMode").toInt() == 0 /* ProportionalHeight */) {
            EXPECT_EQ(item->property("lineHeight").toReal(), 1.0)
                << "proportional line height: " << item->property("text").toString().toStdString();
        }
        if (!QString::fromLatin1(item->metaObject()->className()).startsWith("Emoji") &&
            !(item->parentItem() && item->parentItem()->inherits("QQuickTextInput"))) {
            const std::string text = item->property("text").toString().toStdString();
            EXPECT_EQ(item->property("renderTypeQuality").toInt(), quality)
                << "glyphs of a size of their own: " << text;
            EXPECT_LE(item->property("font").value<QFont>().pixelSize(), kLargestTextPixels)
                << "larger than its glyphs: " << text;
        }
        return false;
    });
    EXPECT_GT(texts, 0);
}

TEST_F(Pages, DrawnSizesAtTheUsualWindow) {
    const auto [products, config] = layoutCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(kUsualWindow, products, config));
    checkDrawnSizes();
}

TEST_F(Pages, DrawnSizesAtTheNarrowestWindow) {
    const auto [products, config] = layoutCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(kNarrowestWindow, products, config));
    checkDrawnSizes();
}

// The smallest window the app lets its host make: the app states it as its minimum, and every
// page is usable at that size.
TEST_F(Pages, DrawnSizesAtTheSmallestWindow) {
    const auto [products, config] = layoutCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(kSmallestWindow, products, config));
    EXPECT_EQ(_app->root()->property("minimumWidth").toInt(), kSmallestWindow.width());
    EXPECT_EQ(_app->root()->property("minimumHeight").toInt(), kSmallestWindow.height());
    ASSERT_EQ(_app->window().size(), kSmallestWindow);
    checkDrawnSizes();
}

}  // namespace

// The steps of a customer with a new profile: the Account tab and its empty history, the
// Shop tab, a product page, the cart, the three checkout steps, the success panel, the
// Account tab with the order and the Loyalty tab.
void Pages::checkDrawnSizes() {
    Pages& a = *this;
    const auto labelled = [&](const char* text) {
        return [&a, text] { return a.button(QString::fromUtf8(text)); };
    };
    const auto check = [&](const QString& shot, const std::vector<Drawn>& cases) {
        SCOPED_TRACE(shot.toStdString());
        ASSERT_NO_FATAL_FAILURE(a.awaitFrame());
        QQuickItem* page = a.shownPage();
        ASSERT_NE(page, nullptr);
        for (const Drawn& c : cases) checkDrawn(c, page);
        checkTexts(page);
        a.screenshot("page-" + shot);
    };

    // The Account tab of a new customer: the empty history block is as tall as its content,
    // its button inside it.
    a.showTab(TabNotifier::Account);
    {
        QQuickItem* block = a.accountPage().noOrders();
        ASSERT_NE(block, nullptr);
        QQuickItem* action = findItem(block, [](QQuickItem* item) {
            return item->inherits("QQuickAbstractButton") &&
                   item->property("text").toString() == "Go shopping";
        });
        ASSERT_NE(action, nullptr);
        EXPECT_LE(sceneRect(action).bottom(), sceneRect(block).bottom() - 16);
        auto* empty = block->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(empty, nullptr);
        EXPECT_LE(empty->property("contentHeight").toReal(), empty->height() + 0.01)
            << "the empty history scrolls inside its block";
    }
    check("account-empty", {
        {"Save profile", [&a] { return a.accountPage().saveProfile(); }, 46, "Panel", 16, 16},
        {"Open loyalty card", labelled("Open loyalty card →"), 44, "Panel", 16, 16},
        {"Reset demo data", [&a] { return a.accountPage().resetButton(); }, 44, "Panel", 16, 16},
    });

    // The Shop tab: tiles keep two columns.
    a.showTab(TabNotifier::Shop);
    {
        ASSERT_NE(a.shopPage().grid(), nullptr);
        std::vector<double> columns;
        for (QQuickItem* card : a.shopPage().shownCards()) {
            const double x = sceneRect(card).left();
            if (std::none_of(columns.begin(), columns.end(),
                             [x](double c) { return std::abs(c - x) < 1; }))
                columns.push_back(x);
        }
        EXPECT_EQ(columns.size(), 2u);
    }
    check("shop", {
        {"quick add", [&a] { return a.shopPage().quickAdd(); }, 32, "ProductCard", 12, 12},
        {"chip", [&a] { return a.shopPage().firstChip(); }, kNone, nullptr, 16, kNone},
    });

    // The product page of a badged product in a long category.
    a._navigation->openProduct("kettle");
    a.productPage().awaitBody();
    a.settle();
    check("product",
          {{"add to cart", [&a] { return a.productPage().addToCart(); }, 46, nullptr, kNone, 16}});

    // The cart.
    ASSERT_NO_FATAL_FAILURE(press(a.productPage().addToCart()));
    a._navigation->back();
    a.settle();
    a.showTab(TabNotifier::Cart);
    check("cart", {{"Proceed to checkout", [&a] { return a.cartPage().checkoutButton(); }, 48,
                    "OrderSummaryPanel", 16, 16}});

    // The checkout's steps.
    const CheckoutPageView checkout = a.checkoutPage();
    a._navigation->openCheckout();
    checkout.awaitStep(Step::Address);
    a.settle();
    const auto pill = [&](int index) {
        return [checkout, index]() -> QQuickItem* {
            QQuickItem* row = checkout.stepPills();
            if (!row) return nullptr;
            QList<QQuickItem*> pills;
            for (QQuickItem* child : row->childItems())
                if (child->isVisible() && child->inherits("QQuickRectangle")) pills.append(child);
            return index < pills.size() ? pills[index] : nullptr;
        };
    };
    check("checkout-address", {
        {"Continue to delivery", [checkout] { return checkout.continueButton(); }, 46, "Panel", 16,
         16},
        {"first step pill", pill(0), 34, nullptr, 16, kNone},
        {"last step pill", pill(2), 34, nullptr, kNone, 16},
    });
    // Each pill draws its step's place in the theme's colours: fill, line and text.
    const auto pillColours = [&](int index) {
        QQuickItem* item = pill(index)();
        if (!item || item->childItems().isEmpty()) return std::vector<QColor>();
        return std::vector<QColor>{
            item->property("color").value<QColor>(),
            item->property("border").value<QObject*>()->property("color").value<QColor>(),
            item->childItems().first()->property("color").value<QColor>()};
    };
    const auto theme = [&](const char* name) {
        return test::themeColour(*qmlEngine(checkout.stepPills()), name);
    };
    EXPECT_EQ(pillColours(0),
              (std::vector<QColor>{theme("cream"), theme("accent"), theme("accentDeep")}));
    EXPECT_EQ(pillColours(2), (std::vector<QColor>{QColor(Qt::transparent), theme("line"),
                                                   theme("muted")}));
    a.fillAddress("Ann Example", "Oulu", "Harbour Lane 7");
    ASSERT_NO_FATAL_FAILURE(press(checkout.continueButton()));
    checkout.awaitStep(Step::Delivery);
    EXPECT_EQ(pillColours(0),
              (std::vector<QColor>{theme("white"), theme("accent"), theme("accentDeep")}));
    check("checkout-delivery", {
        {"Back", labelled("← Back"), 46, "Panel", 16, kNone},
        {"Review", [checkout] { return checkout.reviewButton(); }, 46, "Panel", kNone, 16},
    });
    ASSERT_NO_FATAL_FAILURE(press(checkout.reviewButton()));
    checkout.awaitStep(Step::Review);
    check("checkout-review", {
        {"Back", labelled("← Back"), 46, "Panel", 16, kNone},
        {"Place order", [checkout] { return checkout.placeOrderButton(); }, 46, "Panel", kNone,
         16},
    });
    ASSERT_NO_FATAL_FAILURE(press(checkout.placeOrderButton()));
    checkout.awaitSuccessPanel();
    check("checkout-success", {
        {"View in account", [checkout] { return checkout.viewInAccount(); }, 46, "Panel", 16, 16},
        {"Keep shopping", [checkout] { return checkout.keepShopping(); }, 46, "Panel", 16, 16},
    });

    // The Account tab with the order, and the name the checkout saved.
    ASSERT_NO_FATAL_FAILURE(press(checkout.viewInAccount()));
    a.accountPage().awaitPage();
    a.settle();
    QQuickItem* name = a.accountPage().nameField();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("text").toString(), "Ann Example");
    check("account",
          {{"Save profile", [&a] { return a.accountPage().saveProfile(); }, 46, "Panel", 16, 16}});

    a.showTab(TabNotifier::Loyalty);
    check("loyalty", {});
}


}  // namespace tk::test

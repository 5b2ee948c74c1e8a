// SPDX-License-Identifier: MIT
// The shared components as QML: the stepper's enabled states, taps and keys, the badge's
// colours, the summary row's halves, prices, the top bar, the empty state and the bottom
// navigation bar with its Cart badge, the style's list row, and the theme's values.
#include <string>

#include <gtest/gtest.h>
#include <QAccessible>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "quick_fixture.h"
#include "ui/shell/shop_view.h"
#include "ui/shell/tab_notifier.h"

namespace tk {
namespace {

using test::QuickFixture;

// Reads the colour through Qt's property system, so one helper serves texts and rectangles alike.
// An item with no such property gives an invalid QColor, which shows up as a failed comparison,
// and the item itself must not be null.
QColor colourOf(QQuickItem* item) {
    return item->property("color").value<QColor>();
}
// Gives an empty string for an item that has no text property, so a lookup that lands on the wrong
// item shows up as a mismatch with the expected text.
QString textOf(QQuickItem* item) {
    return item->property("text").toString();
}

// The name as assistive tools would read it. An item without an accessible interface gives an
// empty string instead of a null dereference. Qt Quick Controls fill in their accessible details
// while accessibility is active, which main() switches on before the tests run.
QString accessibleName(QQuickItem* item) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(item);
    return node ? node->text(QAccessible::Name) : QString();
}

TEST(QtyStepperComponent, ShowsTheGivenQuantityAndEnabledStates) {
    QuickFixture fixture;
    // The quantity travels as text, so 9223372036854775807, the largest signed 64-bit integer,
    // must come out digit for digit. As a QML number it would be a double and lose its last
    // digits.
    const struct {
        const char* qtyText;
        bool minus, plus;
    } cases[] = {{"1", false, true}, {"99", true, false}, {"9223372036854775807", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qtyText);
        auto* stepper = fixture.create(QByteArray("QtyStepper { qtyText: \"") + c.qtyText +
                                       "\"; minusEnabled: " + (c.minus ? "true" : "false") +
                                       "; plusEnabled: " + (c.plus ? "true" : "false") + " }");
        ASSERT_NE(stepper, nullptr);
        auto* minus = QuickFixture::findNamed(stepper, "minus");
        auto* plus = QuickFixture::findNamed(stepper, "plus");
        EXPECT_EQ(minus->isEnabled(), c.minus);
        EXPECT_EQ(plus->isEnabled(), c.plus);
        // A button's icon is its contentItem, reached as a property because the control's C++
        // class is private to Qt. Its colour is checked apart from isEnabled(), since a button
        // could be disabled and still look active.
        const auto iconColour = [](QQuickItem* button) {
            return colourOf(button->property("contentItem").value<QQuickItem*>());
        };
        EXPECT_EQ(iconColour(minus), c.minus ? fixture.themeColour("accentDeep") : fixture.themeColour("line"));
        EXPECT_EQ(iconColour(plus), c.plus ? fixture.themeColour("accentDeep") : fixture.themeColour("line"));
        auto* qty = QuickFixture::findNamed(stepper, "qty");
        EXPECT_EQ(textOf(qty), c.qtyText);
        // A long quantity widens its slot instead of running under the plus button.
        EXPECT_GE(qty->width(), qty->implicitWidth());
        // A short quantity such as 1 must not shrink the slot below 34. The check before this one
        // would also pass for a slot just as wide as its digit.
        EXPECT_GE(qty->width(), 34);
    }
}

// The stepper only reports what was asked for: after a tap on minus its text is still 120, and
// whoever owns the quantity has to set the new one.
TEST(QtyStepperComponent, AsksForOneLessOrMoreAndNeverChangesItsOwnQuantity) {
    QuickFixture fixture;
    auto* stepper = fixture.create("QtyStepper { qtyText: \"120\"; plusEnabled: false }");
    ASSERT_NE(stepper, nullptr);
    // The signals are declared in QML and have no C++ member to point at, so the spies name them
    // by signature.
    QSignalSpy less(stepper, SIGNAL(decreased()));
    QSignalSpy more(stepper, SIGNAL(increased()));
    fixture.tap(QuickFixture::findNamed(stepper, "minus"));
    fixture.tap(QuickFixture::findNamed(stepper, "plus"));  // disabled: ignored
    EXPECT_EQ(less.count(), 1);
    EXPECT_EQ(more.count(), 0);
    EXPECT_EQ(stepper->property("qtyText").toString(), "120");
}

TEST(QtyStepperComponent, ButtonsAnswerSpaceAndEnterAndCarryNames) {
    QuickFixture fixture;
    auto* stepper = fixture.create(
        "QtyStepper { qtyText: \"5\"; decreaseName: \"Decrease quantity of Mug\"; "
        "increaseName: \"Increase quantity of Mug\" }");
    ASSERT_NE(stepper, nullptr);
    QSignalSpy more(stepper, SIGNAL(increased()));
    auto* plus = QuickFixture::findNamed(stepper, "plus");
    fixture.press(plus, Qt::Key_Space);
    fixture.press(plus, Qt::Key_Return);
    // Two keys must give exactly two signals. A button that answered both the press and the
    // release of a key would give more.
    EXPECT_EQ(more.count(), 2);
    EXPECT_TRUE(plus->activeFocusOnTab());
    EXPECT_EQ(accessibleName(plus), "Increase quantity of Mug");
    EXPECT_EQ(accessibleName(QuickFixture::findNamed(stepper, "minus")),
              "Decrease quantity of Mug");
    // The focus policy is compared as an int, the form in which the enum comes out of the
    // property. StrongFocus means that both Tab and a click give focus.
    EXPECT_EQ(plus->property("focusPolicy").toInt(), int(Qt::StrongFocus));
}

// To assistive tools the stepper is a spin box named for its product, whose value is the
// quantity and whose Increase and Decrease actions follow the buttons' enabling.
TEST(QtyStepperComponent, IsASpinBoxWithTheQuantityAsValue) {
    QuickFixture fixture;
    // The number in value is given apart from the text in qtyText: the text is what is drawn,
    // while the accessible value interface needs a number to report.
    auto* stepper = fixture.create(
        "QtyStepper { qtyText: \"99\"; value: 99; plusEnabled: false; "
        "accessibleName: \"Quantity of Mug\" }");
    ASSERT_NE(stepper, nullptr);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(stepper);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::SpinBox);
    EXPECT_EQ(node->text(QAccessible::Name), "Quantity of Mug");
    ASSERT_NE(node->valueInterface(), nullptr);
    EXPECT_EQ(node->valueInterface()->currentValue().toDouble(), 99.0);
    ASSERT_NE(node->actionInterface(), nullptr);
    QSignalSpy less(stepper, SIGNAL(decreased()));
    QSignalSpy more(stepper, SIGNAL(increased()));
    // The action is called on the stepper's own accessible node and not on the plus button, so
    // this checks the enabling on a path that taps and keys do not take.
    node->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());  // disabled
    node->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(more.count(), 0);
    EXPECT_EQ(less.count(), 1);
}

// The colour follows the exact text of the badge, case included: "sale" gets danger, while "Sale"
// looks the same once drawn in capitals but gets accent.
TEST(ProductBadgeComponent, ColoursTagAndTextByBadge) {
    QuickFixture fixture;
    const struct {
        const char* badge;
        const char* shown;
        QColor colour;
    } cases[] = {{"sale", "SALE", fixture.themeColour("danger")},
                 {"new", "NEW", fixture.themeColour("success")},
                 {"limited", "LIMITED", fixture.themeColour("accent")},
                 {"Sale", "SALE", fixture.themeColour("accent")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.badge);
        auto* badge = fixture.create(QByteArray("ProductBadge { badge: \"") + c.badge + "\" }");
        ASSERT_NE(badge, nullptr);
        auto* label = QuickFixture::findNamed(badge, "badgeLabel");
        // The text property keeps the badge as given. The capitals come from the drawing alone, so
        // they can only be seen through the width compared below.
        EXPECT_EQ(textOf(label), c.badge);
        // Drawn in capitals: as wide as the capitals written out.
        auto* capitals = fixture.create(QByteArray("ExactText { text: \"") + c.shown +
                                        "\"; size: 9.5; weight: Font.Black; lineHeight: 1.4 }");
        ASSERT_NE(capitals, nullptr);
        EXPECT_DOUBLE_EQ(label->implicitWidth(), capitals->implicitWidth());
        EXPECT_EQ(colourOf(label), c.colour);
        const QColor tag = colourOf(badge);
        // rgb() reports a colour as opaque, so this compares the hue of the tag with the label's
        // and leaves the tag's transparency to the next check.
        EXPECT_EQ(tag.rgb(), c.colour.rgb());
        // The tolerance leaves room for an alpha stored in 8 bits: 0.12 * 255 is 30.6, which
        // rounds to 31, and 31 / 255 is about 0.1216.
        EXPECT_NEAR(tag.alphaF(), 0.12, 0.005);
    }
}

TEST(CategoryPillComponent, DrawsTheCategoryInCapitals) {
    QuickFixture fixture;
    auto* pill = fixture.create("CategoryPill { category: \"Kitchen & dining\" }");
    // A second pill, given the capitals outright, serves as the ruler. Both have the same padding
    // and font, so equal widths mean that the first pill's mixed-case text is laid out as
    // capitals.
    auto* capitals = fixture.create("CategoryPill { category: \"KITCHEN & DINING\" }");
    ASSERT_NE(pill, nullptr);
    ASSERT_NE(capitals, nullptr);
    EXPECT_EQ(textOf(pill), "Kitchen & dining");
    EXPECT_DOUBLE_EQ(pill->implicitWidth(), capitals->implicitWidth());
}

TEST(SummaryRowComponent, SplitsTheRowIntoHalvesAfterTheGap) {
    QuickFixture fixture;
    auto* row = fixture.create("SummaryRow { width: 412; label: \"Subtotal\"; value: \"€12.00\" }");
    ASSERT_NE(row, nullptr);
    auto* label = QuickFixture::findNamed(row, "summaryLabel");
    auto* value = QuickFixture::findNamed(row, "summaryValue");
    // The 12 gap comes off before the row is halved: (412 - 12) / 2 = 200 for each half, and the
    // value's half begins at 200 + 12 = 212.
    EXPECT_DOUBLE_EQ(label->width(), 200);
    EXPECT_DOUBLE_EQ(value->x(), 212);  // starts just past the middle, after the 12 gap
    EXPECT_LT(value->width(), 200);     // as wide as its text
    EXPECT_EQ(colourOf(value), fixture.themeColour("ink"));
    EXPECT_EQ(colourOf(label), fixture.themeColour("muted"));
    EXPECT_EQ(label->property("font").value<QFont>().pixelSize(), 14);

    auto* longRow = fixture.create(
        "SummaryRow { width: 412; emphasis: true; valueColor: Theme.success; label: \"Total\";"
        " value: \"a value long enough to need more than one line in its half\" }");
    auto* longValue = QuickFixture::findNamed(longRow, "summaryValue");
    auto* emphasised = QuickFixture::findNamed(longRow, "summaryLabel");
    // A long value fills its half and wraps there. It must not grow past 200, where it would push
    // into the label's half.
    EXPECT_DOUBLE_EQ(longValue->width(), 200);
    EXPECT_GT(longValue->property("lineCount").toInt(), 1);
    EXPECT_EQ(longValue->property("horizontalAlignment").toInt(), int(Qt::AlignRight));
    EXPECT_EQ(colourOf(longValue), fixture.themeColour("success"));
    // valueColor reaches the value only. The label takes its colour from emphasis, which turns it
    // from muted to ink and raises its size from 14 to 16.
    EXPECT_EQ(colourOf(emphasised), fixture.themeColour("ink"));
    EXPECT_EQ(emphasised->property("font").value<QFont>().pixelSize(), 16);
    EXPECT_EQ(longValue->property("font").value<QFont>().pixelSize(), 17);
    // The row has to grow with the wrapped value, or the extra lines would run into whatever is
    // laid out below it.
    EXPECT_GE(longRow->implicitHeight(), longValue->implicitHeight());
}

TEST(PriceTextComponent, ShowsTheEarlierPriceStruckThroughOnlyWhenThereIsOne) {
    QuickFixture fixture;
    Product product;
    product.price = 19.5;
    product.oldPrice = 24.0;
    auto* price = fixture.create("PriceText { size: 15 }");
    ASSERT_NE(price, nullptr);
    price->setProperty("product", QVariant::fromValue(ProductView(product)));
    // Both items are looked up once and read again after the second product is set, so the earlier
    // price has to be hidden when it is absent, not destroyed.
    auto* old = QuickFixture::findNamed(price, "oldPrice");
    auto* current = QuickFixture::findNamed(price, "price");
    EXPECT_TRUE(old->isVisible());
    EXPECT_EQ(textOf(old), QString::fromUtf8("€24.00"));
    const QFont oldFont = old->property("font").value<QFont>();
    EXPECT_TRUE(oldFont.strikeOut());
    // The given size belongs to the current price. The earlier one is drawn smaller beside it, at
    // 12 for a size of 15.
    EXPECT_EQ(oldFont.pixelSize(), 12);
    EXPECT_EQ(textOf(current), QString::fromUtf8("€19.50"));
    EXPECT_EQ(current->property("font").value<QFont>().pixelSize(), 15);

    product.oldPrice.reset();
    // The view is set on the item again because assigning to a field of the C++ product emits no
    // signal, so no QML binding would notice the change.
    price->setProperty("product", QVariant::fromValue(ProductView(product)));
    EXPECT_FALSE(old->isVisible());
}

TEST(TkAppBarComponent, ShowsTitleAfterWordmarkAndOnlyGivenActions) {
    QuickFixture fixture;
    auto* bare = fixture.create("TkAppBar { width: 400; title: \"Shop\" }");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(textOf(QuickFixture::findNamed(bare, "appBarTitle")), QString::fromUtf8("  ·  Shop"));
    // With no actions given, the slot holds no child at all, not even an invisible placeholder.
    EXPECT_TRUE(QuickFixture::findNamed(bare, "appBarActions")->childItems().isEmpty());

    // An item written directly inside the bar becomes one of its actions: the tool button must end
    // up as a child of the slot, with nothing wrapped around it.
    auto* withAction = fixture.create(
        "TkAppBar { width: 400; title: \"Cart\"; ToolButton { objectName: \"action\" } }");
    auto* actions = QuickFixture::findNamed(withAction, "appBarActions");
    ASSERT_EQ(actions->childItems().size(), 1);
    EXPECT_EQ(actions->childItems()[0]->objectName(), "action");
}

// Every variant of the style's button draws its fill where the control puts a background:
// inside its insets (a text button keeps 6 above and below) and centred between them.
TEST(ButtonStyle, EveryVariantDrawsItsFillCentredInsideItsInsets) {
    QuickFixture fixture;
    const char* variants[] = {
        "Button { text: \"Save\"; highlighted: true }",
        "Button { text: \"Keep shopping\" }",
        "Button { text: \"Cancel\"; flat: true }",
        "Button { text: \"Menu\"; flat: true; display: AbstractButton.IconOnly; icon.name: \"menu\" }",
        "Button { text: \"Remove\"; display: AbstractButton.IconOnly; icon.name: \"close\" }",
    };
    for (const char* qml : variants) {
        SCOPED_TRACE(qml);
        auto* button = fixture.create(qml);
        ASSERT_NE(button, nullptr);
        auto* fill = button->property("background").value<QQuickItem*>();
        ASSERT_NE(fill, nullptr);
        // The room for the fill runs from the top inset to the height less the bottom inset. With
        // insets of 6, a button 48 high leaves 6 to 42, whose centre is 24.
        const double top = button->property("topInset").toDouble();
        const double bottom = button->height() - button->property("bottomInset").toDouble();
        EXPECT_GE(fill->y(), top);
        EXPECT_LE(fill->y() + fill->height(), bottom);
        // Lying inside the insets is not enough, as a fill smaller than its room could still stick
        // to one edge. The half pixel allows for a position rounded to whole pixels.
        EXPECT_NEAR(fill->y() + fill->height() / 2, (top + bottom) / 2, 0.5);
        // Across, the centre is taken from the full width without reading the side insets, so
        // those have to be equal for a fill to pass.
        EXPECT_NEAR(fill->x() + fill->width() / 2, button->width() / 2, 0.5);
    }
}

// The style's list row draws each state of its two variants in its frame: a plain row (the
// side menu's) has no fill at rest and the row cream while pressed, an outlined one (a delivery
// option) is a card in a line that keeps its fill while pressed; checked, either has the
// selected fill, an outlined one in an accent line; keyboard focus, not a click's, makes the
// line the ring.
// Return, Enter and Space press it.
TEST(ItemDelegateStyle, EachVariantDrawsItsStatesInItsFrameAndAnswersThePressKeys) {
    QuickFixture fixture;
    const QColor none(Qt::transparent);
    const struct {
        const char* qml;
        QColor rest, pressed, line;
        // A width of 0 stands for no line at all. The line's colour is then not compared, because
        // a border that is not drawn has no colour that matters.
        double lineWidth;
    } variants[] = {
        {"ItemDelegate { width: 200; height: 48 }", none, fixture.themeColour("pressedRowFill"),
         none, 0},
        {"ItemDelegate { width: 200; height: 48; outlined: true }",
         fixture.themeColour("cardBackground"), fixture.themeColour("cardBackground"),
         fixture.themeColour("line"),
         test::themeValue(fixture.engine(), "outlineWidth").toDouble()},
    };
    for (const auto& v : variants) {
        SCOPED_TRACE(v.qml);
        auto* row = fixture.create(v.qml);
        ASSERT_NE(row, nullptr);
        auto* frame = row->property("background").value<QQuickItem*>();
        ASSERT_NE(frame, nullptr);
        // The border is a grouped property, an object of its own inside the frame, so it takes two
        // property reads. Each call reads afresh and therefore sees the state of that moment.
        const auto border = [&](const char* name) {
            return frame->property("border").value<QObject*>()->property(name);
        };
        EXPECT_EQ(colourOf(frame), v.rest);
        EXPECT_EQ(border("width").toDouble(), v.lineWidth);
        if (v.lineWidth > 0) {
            EXPECT_EQ(border("color").value<QColor>(), v.line);
        }

        // The middle of the 200 by 48 row. Mouse events sent to the window need window
        // coordinates, hence the mapping from the row's own.
        const QPoint centre = row->mapToScene(QPointF(100, 24)).toPoint();
        // The press and the release are sent apart so that the held state can be looked at in
        // between. The colour is read straight after the press, so one still fading would not
        // match.
        QTest::mousePress(&fixture.window(), Qt::LeftButton, {}, centre);
        EXPECT_TRUE(row->property("down").toBool());
        EXPECT_EQ(colourOf(frame), v.pressed);
        QTest::mouseRelease(&fixture.window(), Qt::LeftButton, {}, centre);

        row->setProperty("checked", true);
        EXPECT_EQ(colourOf(frame), fixture.themeColour("selectedFill"));
        if (v.lineWidth > 0) {
            EXPECT_EQ(border("color").value<QColor>(), fixture.themeColour("accent"));
        }

        // A click's focus shows no ring (the accent line above); the keys' focus does.
        row->setFocus(false);
        // The spy starts only after the mouse click above, so the three clicks it counts come from
        // the three keys alone.
        QSignalSpy clicks(row, SIGNAL(clicked()));
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
            fixture.press(row, key);
        EXPECT_EQ(clicks.count(), 3);
        EXPECT_EQ(border("width").toDouble(),
                  test::themeValue(fixture.engine(), "focusLineWidth").toDouble());
        // The row is still checked here, so the ring has to win over the accent line of a checked
        // outlined row, and it has to appear on the plain row, which had no line before.
        EXPECT_EQ(border("color").value<QColor>(), fixture.themeColour("focusRing"));
    }
}

TEST(EmptyStateComponent, ShowsTheActionOnlyWhenGiven) {
    QuickFixture fixture;
    auto* plain = fixture.create(
        "EmptyState { width: 400; height: 600; emoji: \"📡\"; title: \"T\"; message: \"M\" }");
    ASSERT_NE(plain, nullptr);
    auto* slot = QuickFixture::findNamed(plain, "emptyStateAction");
    EXPECT_FALSE(slot->isVisible());
    // Hiding the slot is not enough: a hidden item can still report a height, and a layout built
    // on that height would keep an empty gap.
    EXPECT_EQ(slot->implicitHeight(), 0);

    auto* withAction = fixture.create(
        "EmptyState { width: 400; height: 600; title: \"T\"; message: \"M\";"
        " action: Component { Button { text: \"Try again\"; highlighted: true } } }");
    // The button has no object name, so it is found by its text. The type check is needed as well,
    // because an item inside the button that draws the label can carry the same text.
    auto* button = QuickFixture::find(withAction, [](QQuickItem* item) {
        return item->property("text").toString() == "Try again" &&
               item->inherits("QQuickAbstractButton");
    });
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->activeFocusOnTab());
    EXPECT_EQ(accessibleName(button), "Try again");
}

TEST(TextInputFieldComponent, FocusedBorderIsTwoWideAccentElseOneWideLine) {
    QuickFixture fixture;
    // The second field gives Tab somewhere to go when the focus leaves the first.
    auto* field = fixture.create(
        "Column { width: 300; TextInputField { width: 300; hint: \"Name\" }"
        " TextInputField { objectName: \"other\"; width: 300; hint: \"E-mail\" } }");
    ASSERT_NE(field, nullptr);
    // Both fields are built from the same component and so hold an input of this name. The
    // accessible name checked further down confirms that this one belongs to the first field.
    auto* input = QuickFixture::findNamed(field, "textInput");
    auto* frame = input->property("background").value<QQuickItem*>();
    const auto frameBorder = [&] { return frame->property("border").value<QObject*>(); };
    ASSERT_NE(frameBorder(), nullptr);
    EXPECT_EQ(colourOf(frame), fixture.themeColour("paper"));
    EXPECT_EQ(frameBorder()->property("width").toDouble(), 1);
    EXPECT_EQ(frameBorder()->property("color").value<QColor>(), fixture.themeColour("line"));

    fixture.tap(input);
    ASSERT_TRUE(input->hasActiveFocus());
    EXPECT_EQ(frameBorder()->property("width").toDouble(), 2);
    EXPECT_EQ(frameBorder()->property("color").value<QColor>(), fixture.themeColour("accent"));
    EXPECT_EQ(accessibleName(input), "Name");

    QTest::keyClick(&fixture.window(), Qt::Key_Tab);  // on to the next field
    EXPECT_FALSE(input->hasActiveFocus());
    EXPECT_EQ(frameBorder()->property("width").toDouble(), 1);
}

TEST(TextInputFieldComponent, AnErrorKeepsItsDangerBorderWhileTheInputIsFocused) {
    QuickFixture fixture;
    auto* field = fixture.create(
        "TextInputField { width: 300; hint: \"City\"; errorText: \"Required\" }");
    ASSERT_NE(field, nullptr);
    auto* input = QuickFixture::findNamed(field, "textInput");
    auto* frame = input->property("background").value<QQuickItem*>();
    // The border object belongs to the frame and stays the same through every state, so one
    // pointer is enough to watch its colour and width change.
    auto* border = frame->property("border").value<QObject*>();
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->property("color").value<QColor>(), fixture.themeColour("danger"));
    fixture.tap(input);
    ASSERT_TRUE(input->hasActiveFocus());
    EXPECT_EQ(border->property("color").value<QColor>(), fixture.themeColour("danger"));
    // Error and focus are shown by different means: the error decides the colour and the focus
    // decides the width. A focused field in error is therefore danger and 2 wide.
    EXPECT_EQ(border->property("width").toDouble(), 2);
    // Once the error has gone the focus shows in accent again.
    field->setProperty("errorText", QString());
    // The input still has the focus and an empty error text counts as no error, so the colour must
    // change without another tap.
    EXPECT_EQ(border->property("color").value<QColor>(), fixture.themeColour("accent"));
}

// GoogleTest builds a new object of this class for each test, so every test starts with its own
// QuickFixture.
class NavigationBarComponent : public ::testing::Test {
protected:
    // Finds a destination by its position, written as text: "0" is the first and "1" is Cart. Text
    // that is not a number converts to 0 and would quietly match the first destination.
    QQuickItem* destination(QQuickItem* bar, const char* name) {
        return QuickFixture::find(bar, [&](QQuickItem* item) {
            // The validity check matters for position 0: a missing property gives an invalid
            // QVariant, whose toInt() is 0, so any button without an index would otherwise pass
            // for the first destination.
            return item->inherits("QQuickAbstractButton") && item->property("index").isValid() &&
                   item->property("index").toInt() == QString(name).toInt();
        });
    }
    QuickFixture fixture;
};

TEST_F(NavigationBarComponent, CartBadgeShowsTheGivenCountWhenVisible) {
    auto* bar = fixture.create("NavigationBar { width: 400 }");
    ASSERT_NE(bar, nullptr);
    auto* cart = destination(bar, "1");
    // The lookup starts at the Cart destination and not at the bar, because the other destinations
    // hold an item of the same name that stays hidden.
    auto* badge = QuickFixture::findNamed(cart, "cartBadge");
    auto* count = QuickFixture::findNamed(cart, "cartBadgeText");
    EXPECT_FALSE(badge->isVisible());
    bar->setProperty("cartBadgeVisible", true);  // only the Cart destination has a badge
    EXPECT_FALSE(QuickFixture::findNamed(destination(bar, "0"), "cartBadge")->isVisible());
    for (const char* n : {"3", "150", "9223372036854775807"}) {
        bar->setProperty("cartBadgeText", n);
        EXPECT_TRUE(badge->isVisible());
        EXPECT_EQ(textOf(count), n);
        // The badge has to widen with its text, from one digit up to the 19 digits of the largest
        // signed 64-bit integer.
        EXPECT_GE(badge->width(), count->width());
        EXPECT_EQ(colourOf(count), fixture.themeColour("white"));
        EXPECT_EQ(colourOf(badge), fixture.themeColour("accent"));
    }
}

TEST_F(NavigationBarComponent, ChoosingADestinationSetsTheTabSelectorOnce) {
    auto* bar = fixture.create("NavigationBar { width: 400 }");
    ASSERT_NE(bar, nullptr);
    // Asks the engine for the very instance that its QML uses, so the spy sees the changes made by
    // the bar. An unregistered type has no instance, which the assertion below catches.
    auto* tabs = fixture.engine().singletonInstance<TabNotifier*>(
        qmlTypeId("TovoKesta", 1, 0, "TabNotifier"));
    ASSERT_NE(tabs, nullptr);
    QSignalSpy changes(tabs, &TabNotifier::indexChanged);

    auto* cart = destination(bar, "1");
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(accessibleName(cart), "Cart");
    fixture.tap(cart);
    EXPECT_EQ(tabs->index(), 1);
    fixture.tap(cart);  // the selected destination again
    // Two taps but one change: the first moves the index to 1, and the second sets what is already
    // there and must not signal again.
    EXPECT_EQ(changes.count(), 1);
    // The second tap must not uncheck the destination either, as it would with a plain toggle
    // button.
    EXPECT_TRUE(cart->property("checked").toBool());

    fixture.press(destination(bar, "3"), Qt::Key_Enter);
    EXPECT_EQ(tabs->index(), 3);
    // Choosing another destination unchecks Cart, so the bar shows a single selection that follows
    // the index.
    EXPECT_FALSE(cart->property("checked").toBool());
}

TEST_F(NavigationBarComponent, TabWalksThroughTheDestinationsInOrder) {
    auto* bar = fixture.create("NavigationBar { width: 400 }");
    ASSERT_NE(bar, nullptr);
    // The walk needs a known start. From the first destination, three presses of Tab must reach
    // the second, third and fourth, with no other focusable item between them.
    destination(bar, "0")->forceActiveFocus(Qt::TabFocusReason);
    for (const char* next : {"1", "2", "3"}) {
        QTest::keyClick(&fixture.window(), Qt::Key_Tab);
        EXPECT_TRUE(destination(bar, next)->hasActiveFocus()) << next;
    }
}

// The expected values are written out here and not taken from the theme, since other tests compare
// items with the theme's own values and would still pass if a value there changed. A deliberate
// change of the palette has to be made here too.
TEST(ThemeValues, RecoloursTheListedRolesWithThePalette) {
    QuickFixture fixture;
    const auto colour = [&](const char* name) { return fixture.themeColour(name); };
    // A value that does not convert to a number reads as 0. No expectation below is 0, so such a
    // value fails its check.
    const auto number = [&](const char* name) {
        return test::themeValue(fixture.engine(), name).toDouble();
    };
    const QColor accent(0xE0, 0x7B, 0x28), accentDeep(0xB8, 0x5A, 0x12),
        ink(0x33, 0x26, 0x1D), line(0xEA, 0xDF, 0xD0), paper(0xFA, 0xF5, 0xEC);
    EXPECT_EQ(colour("primary"), accent);
    EXPECT_EQ(colour("accentDeep"), accentDeep);
    EXPECT_EQ(colour("danger"), QColor(0xC7, 0x4A, 0x3C));
    EXPECT_EQ(colour("success"), QColor(0x3D, 0x8B, 0x5F));
    EXPECT_EQ(colour("pageBackground"), paper);
    EXPECT_EQ(colour("bodyText"), ink);

    EXPECT_EQ(colour("appBarBackground"), Qt::white);
    EXPECT_EQ(colour("appBarForeground"), ink);
    EXPECT_EQ(colour("appBarBorder"), line);
    EXPECT_EQ(number("appBarBorderWidth"), 1);

    EXPECT_EQ(colour("navigationBackground"), Qt::white);
    EXPECT_EQ(colour("navigationIndicator"), QColor(0xFD, 0xEE, 0xDD));
    EXPECT_EQ(colour("navigationLabel"), QColor(0x8A, 0x7A, 0x6C));
    EXPECT_EQ(number("navigationLabelSize"), 12);
    // Font weights are plain numbers in the theme; 800 is the value of Font.ExtraBold.
    EXPECT_EQ(number("navigationLabelWeight"), 800);

    EXPECT_EQ(colour("cardBackground"), Qt::white);
    EXPECT_EQ(number("cardRadius"), 14);
    EXPECT_EQ(colour("cardBorder"), line);
    EXPECT_EQ(number("cardBorderWidth"), 1);

    EXPECT_EQ(colour("filledButtonBackground"), accent);
    EXPECT_EQ(colour("filledButtonForeground"), Qt::white);
    EXPECT_EQ(number("controlRadius"), 10);
    EXPECT_EQ(number("focusLineWidth"), 2);
    EXPECT_EQ(number("buttonLabelSize"), 15);
    EXPECT_EQ(number("buttonLabelWeight"), 800);
    EXPECT_EQ(colour("outlinedButtonForeground"), accentDeep);
    EXPECT_EQ(colour("outlinedButtonBorder"), line);

    EXPECT_EQ(number("textFieldHeight"), 40);  // dense
    EXPECT_EQ(colour("textFieldFill"), paper);
    EXPECT_EQ(colour("textFieldBorder"), line);
    EXPECT_EQ(number("textFieldBorderWidth"), 1);
    EXPECT_EQ(colour("textFieldFocusBorder"), accent);

    EXPECT_EQ(colour("dividerColor"), line);
    EXPECT_EQ(number("dividerThickness"), 1);
    EXPECT_EQ(number("dividerSpace"), 1);
    EXPECT_EQ(number("colourAnimationMs"), 200);
}

}  // namespace
}  // namespace tk

int main(int argc, char** argv) {
    // The application object has to exist before any window or item is made and must outlive them
    // all, so it is created ahead of the tests and lives until main() returns. It also takes Qt's
    // own options out of the arguments before GoogleTest reads the rest.
    QGuiApplication app(argc, argv);
    QAccessible::setActive(true);  // as with a screen reader running
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

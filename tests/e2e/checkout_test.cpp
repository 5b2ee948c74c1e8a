// SPDX-License-Identifier: MIT
// The checkout end to end: the real app under Xvfb, driven through its QML by mouse and
// keyboard, with the preferences file checked afterwards.
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QQuickItem>
#include <QTimer>

#include <nlohmann/json.hpp>

#include "frames.h"
#include "shop_session.h"
#include "tk_engine.h"

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>

namespace tk::e2e {
namespace {

// 500 points reach Silver (5 %) in the sample tiers.
const std::pair<std::string, std::string> kSilverHistory = {
    "tk-orders",
    R"([{"id":"TK-OLD1","date":"2025-03-05T10:00:00.000Z","shippingLabel":"Express",)"
    R"("lines":[{"slug":"camp-mug","name":"Camp Mug","emoji":"🍵","price":12.5,"qty":1}],)"
    R"("subtotal":12.5,"total":500.0,"pointsEarned":500}])"};
// €40.00.
const std::pair<std::string, std::string> kFourBeans = {"tk-cart", R"({"house-beans":4})"};

using Field = test::CheckoutPageView::Field;
using Row = test::OrderSummaryView::Row;
using Step = test::CheckoutPageView::Step;

class CheckoutFlow : public ShopSession {
protected:
    // Fills a valid address with the mouse and goes on to the delivery step.
    void fillAddressAndContinue() {
        typeInto(checkout().input(Field::Name), "Ann");
        typeInto(checkout().input(Field::City), "Oulu");
        typeInto(checkout().input(Field::Street), "Main St 1");
        click(checkout().continueButton());
        ASSERT_TRUE(awaitStep(Step::Delivery));
    }

    void placeWithStandardDelivery() {
        ASSERT_NO_FATAL_FAILURE(fillAddressAndContinue());
        // The option tiles are delegates of a list: clicked once they are there.
        click(checkout().option("standard", test::Shown::Soon));
        click(checkout().reviewButton());
        ASSERT_TRUE(awaitStep(Step::Review));
        click(checkout().placeOrderButton());
    }

    bool awaitStep(Step step) const {
        return await([&] { return checkout().step(step) != nullptr; });
    }

    void awaitSuccess() {
        ASSERT_TRUE(await([&] { return checkout().successPanel() != nullptr; }))
            << "the success panel did not show";
    }

    void awaitClosed() {
        ASSERT_TRUE(await([&] { return checkout().page() == nullptr; }))
            << "the checkout did not close";
    }
};

TEST_F(CheckoutFlow, EmptyCartOffersTheWayBackToTheShop) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    ASSERT_NO_FATAL_FAILURE(showTab(1));
    ASSERT_NO_FATAL_FAILURE(openCheckout());
    withText("Nothing to check out");
    withText("Your cart is empty — the till stays quiet.");
    EXPECT_EQ(checkout().stepPills(), nullptr);

    click(withText("Back to shop"));
    ASSERT_NO_FATAL_FAILURE(awaitClosed());
    EXPECT_EQ(shownTab(), 0);
}

TEST_F(CheckoutFlow, RequiredFieldsKeepTheAddressStepUntilFilled) {
    seedPrefs({{"tk-cart", R"({"house-beans":1})"}});
    ASSERT_NO_FATAL_FAILURE(openShop());
    ASSERT_NO_FATAL_FAILURE(openCheckout());
    const test::CheckoutPageView page = checkout();
    const std::pair<Field, const char*> fields[] = {
        {Field::Name, "name"}, {Field::Email, "e-mail"}, {Field::City, "city"},
        {Field::Street, "street"}};
    for (const auto& [field, what] : fields) {
        SCOPED_TRACE(what);
        EXPECT_EQ(page.error(field), "");
        // The e-mail keyboard only for the e-mail; automatic correction off everywhere.
        QQuickItem* input = page.input(field);
        ASSERT_NE(input, nullptr);
        const int hints = input->property("inputMethodHints").toInt();
        EXPECT_EQ(bool(hints & Qt::ImhEmailCharactersOnly), field == Field::Email);
        EXPECT_TRUE(hints & Qt::ImhNoPredictiveText);
    }
    screenshot("checkout-1-address");

    // The errors take room kept for them: nothing below moves, so a click aimed at a field
    // lands in it.
    const auto fieldTops = [&] {
        std::vector<qreal> tops;
        for (const auto& [field, what] : fields)
            tops.push_back(page.input(field)->mapToScene({0, 0}).y());
        return tops;
    };
    const std::vector<qreal> topsBefore = fieldTops();
    click(page.continueButton());
    ASSERT_TRUE(test::awaitFrame(*_shop->quickWindow(), std::chrono::seconds(5)));
    EXPECT_EQ(fieldTops(), topsBefore) << "the fields moved when their errors showed";
    // The first field in error has the focus, and is heard with its error.
    EXPECT_EQ(focused(), page.input(Field::Name));
    EXPECT_EQ(page.error(Field::Name), "Required");
    EXPECT_EQ(page.error(Field::Email), "");
    EXPECT_EQ(page.error(Field::City), "Required");
    EXPECT_EQ(page.error(Field::Street), "Required");

    // Spaces only are blank too.
    typeInto(page.input(Field::Name), "   ");
    typeInto(page.input(Field::City), "  ");
    typeInto(page.input(Field::Street), " ");
    click(page.continueButton());
    EXPECT_NE(page.step(Step::Address), nullptr);
    EXPECT_EQ(page.error(Field::Name), "Required");
    EXPECT_EQ(page.error(Field::Street), "Required");
    screenshot("checkout-1-address-errors");

    // The error follows the typing at once.
    typeInto(page.input(Field::City), "O");
    EXPECT_EQ(page.error(Field::City), "");
    press(Qt::Key_Backspace);
    EXPECT_EQ(page.error(Field::City), "Required");

    typeInto(page.input(Field::Name), "Ann ");
    typeInto(page.input(Field::City), "Oulu");
    typeInto(page.input(Field::Street), "Main St 1");
    click(page.continueButton());
    ASSERT_TRUE(await([&] { return page.step(Step::Delivery) != nullptr; }));
    // The blank e-mail is stored empty, the name trimmed.
    EXPECT_TRUE(await([&] {
        const auto profile = storedPref("tk-profile");
        return profile && profile->find(R"("name":"Ann","email":"")") != std::string::npos;
    })) << storedPref("tk-profile").value_or("<none>");
}

TEST_F(CheckoutFlow, OrderInTheFivePercentTierIsStoredAndShownInTheAccount) {
    seedPrefs({kSilverHistory, kFourBeans});
    ASSERT_NO_FATAL_FAILURE(openShop());
    ASSERT_NO_FATAL_FAILURE(showTab(1));
    ASSERT_NO_FATAL_FAILURE(openCheckout());
    ASSERT_NO_FATAL_FAILURE(fillAddressAndContinue());
    EXPECT_EQ(summary().value(Row::Delivery), "Free");
    EXPECT_EQ(summary().value(Row::Total), "€38.00");
    EXPECT_EQ(summary().value(Row::Discount), "\u2212€2.00");

    // The second option changes the summary at once.
    click(checkout().option("standard"));
    EXPECT_EQ(summary().value(Row::Delivery), "€4.90");
    EXPECT_EQ(summary().value(Row::Total), "€42.90");
    screenshot("checkout-2-delivery");

    click(checkout().reviewButton());
    ASSERT_TRUE(awaitStep(Step::Review));
    EXPECT_EQ(checkout().reviewAddress()->property("text").toString(),
              "Ann \u00B7 Main St 1, Oulu \u00B7 Standard");
    screenshot("checkout-3-review");
    click(checkout().placeOrderButton());
    ASSERT_NO_FATAL_FAILURE(awaitSuccess());
    screenshot("checkout-4-success");

    const auto orders = nlohmann::ordered_json::parse(storedPref("tk-orders").value_or("[]"));
    ASSERT_EQ(orders.size(), 2u);
    const auto& order = orders[0];
    EXPECT_EQ(order["subtotal"], 40.0);
    EXPECT_EQ(order["discountPct"], 5);
    EXPECT_EQ(order["discount"], 2.0);
    EXPECT_EQ(order["shipping"], 4.9);
    EXPECT_EQ(order["shippingLabel"], "Standard");
    EXPECT_EQ(order["total"], 42.9);
    EXPECT_EQ(order["pointsEarned"], 43);
    EXPECT_EQ(order["address"].dump(),
              R"({"name":"Ann","email":"","city":"Oulu","street":"Main St 1"})");
    EXPECT_EQ(storedPref("tk-cart"), "{}");
    const QString id = QString::fromStdString(order["id"].get<std::string>());
    EXPECT_EQ(checkout().placedMessage()->property("text").toString(),
              "Order " + id + " is saved in your account history.");
    EXPECT_EQ(checkout().placedPoints()->property("text").toString(), "+43 loyalty points earned");

    click(checkout().viewInAccount());
    ASSERT_NO_FATAL_FAILURE(awaitClosed());
    EXPECT_EQ(shownTab(), 2);
    // The history's first card is the top one on screen (a new order's card is made after
    // the others, so it is not the first in the item tree).
    QQuickItem* first = nullptr;
    for (QQuickItem* item : account().shownOrderIds()) {
        if (!first || item->mapToScene({0, 0}).y() < first->mapToScene({0, 0}).y()) first = item;
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->property("text").toString(), id);
    screenshot("account-two-orders");
}

// The preferences file replaced by a folder while the shop runs: the order cannot be stored,
// and the success panel, which takes the focus, says so to the eye and to assistive tools.
TEST_F(CheckoutFlow, AnOrderThisDeviceCouldNotKeepIsNotReportedAsSaved) {
    seedPrefs({kFourBeans});
    ASSERT_NO_FATAL_FAILURE(openShop());
    ASSERT_NO_FATAL_FAILURE(showTab(1));
    ASSERT_NO_FATAL_FAILURE(openCheckout());
    ASSERT_NO_FATAL_FAILURE(fillAddressAndContinue());
    click(checkout().reviewButton());
    ASSERT_TRUE(awaitStep(Step::Review));
    // The profile saved on the way is on disk by now; the file then gives way to a folder.
    ASSERT_TRUE(await([&] { return storedPref("tk-profile")->find("Ann") != std::string::npos; }));
    ASSERT_TRUE(QFile::remove(prefsFile()));
    ASSERT_TRUE(QDir().mkdir(prefsFile()));
    click(checkout().placeOrderButton());
    ASSERT_NO_FATAL_FAILURE(awaitSuccess());
    screenshot("checkout-4-not-saved");

    const QString message = checkout().placedMessage()->property("text").toString();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Order TK-"))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral(
        " could not be saved on this device. The shop keeps trying while it is open.")))
        << message.toStdString();
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(focused());
    ASSERT_NE(spoken, nullptr);
    // Heard with the panel's heading and the points earned.
    EXPECT_TRUE(spoken->text(QAccessible::Name).startsWith(QStringLiteral("Order placed! ") + message))
        << spoken->text(QAccessible::Name).toStdString();
}

TEST_F(CheckoutFlow, BackAfterPlacingShowsTheEmptyCartTab) {
    seedPrefs({kFourBeans});
    ASSERT_NO_FATAL_FAILURE(openShop());
    ASSERT_NO_FATAL_FAILURE(showTab(1));
    EXPECT_EQ(cartBadgeCount(), 4);
    ASSERT_NO_FATAL_FAILURE(openCheckout());
    ASSERT_NO_FATAL_FAILURE(placeWithStandardDelivery());
    ASSERT_NO_FATAL_FAILURE(awaitSuccess());

    click(frame().backButton());
    ASSERT_NO_FATAL_FAILURE(awaitClosed());
    EXPECT_EQ(shownTab(), 1);
    EXPECT_EQ(cartBadgeCount(), 0);
}

TEST_F(CheckoutFlow, KeepShoppingShowsTheShopTab) {
    seedPrefs({kFourBeans});
    ASSERT_NO_FATAL_FAILURE(openShop());
    ASSERT_NO_FATAL_FAILURE(showTab(1));
    ASSERT_NO_FATAL_FAILURE(openCheckout());
    ASSERT_NO_FATAL_FAILURE(placeWithStandardDelivery());
    ASSERT_NO_FATAL_FAILURE(awaitSuccess());
    click(checkout().keepShopping());
    ASSERT_NO_FATAL_FAILURE(awaitClosed());
    EXPECT_EQ(shownTab(), 0);
}

TEST_F(CheckoutFlow, TheWholeCheckoutWorksFromTheKeyboard) {
    seedPrefs({kFourBeans});
    ASSERT_NO_FATAL_FAILURE(openShop());
    ASSERT_NO_FATAL_FAILURE(showTab(1));
    ASSERT_NO_FATAL_FAILURE(openCheckout());
    const auto focusIs = [&](QQuickItem* item) {
        return await([&] { return item && focused() == item; }, 5'000);
    };

    const test::CheckoutPageView page = checkout();
    ASSERT_TRUE(focusIs(page.input(Field::Name))) << "the name input does not start with the focus";
    type("Ann");
    press(Qt::Key_Tab);
    ASSERT_TRUE(focusIs(page.input(Field::Email)));
    press(Qt::Key_Tab);
    ASSERT_TRUE(focusIs(page.input(Field::City)));
    type("Oulu");
    press(Qt::Key_Tab);
    ASSERT_TRUE(focusIs(page.input(Field::Street)));
    type("Main St 1");
    press(Qt::Key_Return);  // the last field presses the step button
    ASSERT_TRUE(awaitStep(Step::Delivery));

    // The options are one stop of the tab chain; the arrow keys move the choice.
    ASSERT_TRUE(focusIs(page.option("pickup")));
    press(Qt::Key_Down);
    ASSERT_TRUE(focusIs(page.option("standard")));
    press(Qt::Key_Down);
    ASSERT_TRUE(focusIs(page.option("express")));
    EXPECT_EQ(summary().value(Row::Delivery), "€9.90");
    press(Qt::Key_Up);
    ASSERT_TRUE(focusIs(page.option("standard")));
    EXPECT_EQ(summary().value(Row::Delivery), "€4.90");
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    ASSERT_TRUE(focusIs(page.reviewButton()));
    press(Qt::Key_Return);
    ASSERT_TRUE(awaitStep(Step::Review));

    ASSERT_TRUE(focusIs(page.placeOrderButton()));
    press(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(awaitSuccess());
    // The success panel, with the order number, first; then its buttons.
    ASSERT_TRUE(focusIs(page.successPanel()));
    press(Qt::Key_Tab);
    ASSERT_TRUE(focusIs(page.viewInAccount()));
    press(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(awaitClosed());
    EXPECT_EQ(shownTab(), 2);
    EXPECT_TRUE(storedPref("tk-orders").value_or("").find(R"("shippingLabel":"Standard")") !=
                std::string::npos);
}

// The shop of the process that runs RestartKeepsAnOrderPlacedJustBeforeClosing: it uses that
// test's home folder and catalogue server, which reach it through the environment.
class CheckoutRestart : public ShopSession {
protected:
    // Deliberately empty: the base SetUp would start another server and overwrite the environment
    // inherited from the parent process. As a result _server stays null and prefsFile() points
    // into this fixture's own unused folder, so storedPref cannot be used here.
    void SetUp() override {}
};

TEST_F(CheckoutRestart, DISABLED_PlaceOrderAndCloseAtOnce) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    ASSERT_NO_FATAL_FAILURE(openCheckout());
    typeInto(checkout().input(Field::Name), "Ann");
    typeInto(checkout().input(Field::City), "Oulu");
    typeInto(checkout().input(Field::Street), "Main St 1");
    click(checkout().continueButton());
    ASSERT_TRUE(await([&] { return checkout().step(Step::Delivery) != nullptr; }));
    click(checkout().reviewButton());
    ASSERT_TRUE(await([&] { return checkout().step(Step::Review) != nullptr; }));
    click(checkout().placeOrderButton());
    // Closed right after the press, as the host closes: the loop ends at its next turn.
    QTimer::singleShot(0, [] { tk_loop_quit(0); });
    EXPECT_EQ(tk_loop_run(), 0);
}

TEST_F(CheckoutFlow, RestartKeepsAnOrderPlacedJustBeforeClosing) {
    seedPrefs({kFourBeans});
    // Xvfb starts afresh when its last client leaves; holding a connection keeps the display
    // there for the second shop.
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr),
                                                              XCloseDisplay);
    ASSERT_NE(display, nullptr);
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QStringLiteral("/proc/self/exe"),
              {QStringLiteral("--gtest_also_run_disabled_tests"),
               QStringLiteral("--gtest_filter=CheckoutRestart.DISABLED_PlaceOrderAndCloseAtOnce")});
    ASSERT_TRUE(run.waitForFinished(90'000));
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(run.exitCode(), 0) << "the first run failed";

    ASSERT_NO_FATAL_FAILURE(openShop());
    EXPECT_EQ(cartBadgeCount(), 0);
    ASSERT_NO_FATAL_FAILURE(showTab(2));
    QQuickItem* first = account().shownOrderIds().value(0);
    ASSERT_NE(first, nullptr);
    const auto orders = nlohmann::json::parse(storedPref("tk-orders").value_or("[]"));
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(first->property("text").toString().toStdString(), orders[0]["id"]);
    EXPECT_EQ(storedPref("tk-cart"), "{}");
}

}  // namespace
}  // namespace tk::e2e

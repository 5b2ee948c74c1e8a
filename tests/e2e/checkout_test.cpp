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

class CheckoutFlow : public ShopSession {
protected:
    // The value a summary row shows.
    QString valueOf(const char* rowName) const {
        QQuickItem* row = named(QString::fromLatin1(rowName));
        return row ? row->property("value").toString() : QStringLiteral("<none>");
    }

    // Fills a valid address with the mouse and goes on to the delivery step.
    void fillAddressAndContinue() {
        typeInto(inputOf("nameField"), "Ann");
        typeInto(inputOf("cityField"), "Oulu");
        typeInto(inputOf("streetField"), "Main St 1");
        click(named("continueButton"));
        ASSERT_TRUE(await([&] { return _shop->visibleNamed("deliveryStep") != nullptr; }));
    }

    void placeWithStandardDelivery() {
        ASSERT_NO_FATAL_FAILURE(fillAddressAndContinue());
        // The option tiles are delegates of a list: clicked once they are there.
        ASSERT_TRUE(await([&] { return _shop->visibleNamed("shipOption_standard") != nullptr; }));
        click(named("shipOption_standard"));
        click(named("reviewButton"));
        ASSERT_TRUE(await([&] { return _shop->visibleNamed("reviewStep") != nullptr; }));
        click(named("placeOrderButton"));
    }

    void awaitSuccess() {
        ASSERT_TRUE(await([&] { return _shop->visibleNamed("successPanel") != nullptr; }))
            << "the success panel did not show";
    }

    void awaitClosed() {
        ASSERT_TRUE(await([&] { return checkoutPage() == nullptr; }))
            << "the checkout did not close";
    }
};

TEST_F(CheckoutFlow, EmptyCartOffersTheWayBackToTheShop) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    ASSERT_NO_FATAL_FAILURE(showTab(1));
    ASSERT_NO_FATAL_FAILURE(openCheckout());
    withText("Nothing to check out");
    withText("Your cart is empty — the till stays quiet.");
    EXPECT_EQ(_shop->visibleNamed("stepPills"), nullptr);

    click(withText("Back to shop"));
    ASSERT_NO_FATAL_FAILURE(awaitClosed());
    EXPECT_EQ(shownTab(), 0);
}

TEST_F(CheckoutFlow, RequiredFieldsKeepTheAddressStepUntilFilled) {
    seedPrefs({{"tk-cart", R"({"house-beans":1})"}});
    ASSERT_NO_FATAL_FAILURE(openShop());
    ASSERT_NO_FATAL_FAILURE(openCheckout());
    const QStringList fields{"nameField", "emailField", "cityField", "streetField"};
    for (const QString& field : fields) {
        EXPECT_EQ(errorOf(field), "") << field.toStdString();
        // The e-mail keyboard only for the e-mail; automatic correction off everywhere.
        QQuickItem* input = inputOf(field);
        ASSERT_NE(input, nullptr);
        const int hints = input->property("inputMethodHints").toInt();
        EXPECT_EQ(bool(hints & Qt::ImhEmailCharactersOnly), field == "emailField")
            << field.toStdString();
        EXPECT_TRUE(hints & Qt::ImhNoPredictiveText) << field.toStdString();
    }
    screenshot("checkout-1-address");

    // The errors take room kept for them: nothing below moves, so a click aimed at a field
    // lands in it.
    const auto fieldTops = [&] {
        std::vector<qreal> tops;
        for (const QString& field : fields) tops.push_back(inputOf(field)->mapToScene({0, 0}).y());
        return tops;
    };
    const std::vector<qreal> topsBefore = fieldTops();
    click(named("continueButton"));
    ASSERT_TRUE(test::awaitFrame(*_shop->quickWindow(), std::chrono::seconds(5)));
    EXPECT_EQ(fieldTops(), topsBefore) << "the fields moved when their errors showed";
    // The first field in error has the focus, and is heard with its error.
    EXPECT_EQ(focused(), inputOf("nameField"));
    EXPECT_EQ(errorOf("nameField"), "Required");
    EXPECT_EQ(errorOf("emailField"), "");
    EXPECT_EQ(errorOf("cityField"), "Required");
    EXPECT_EQ(errorOf("streetField"), "Required");

    // Spaces only are blank too.
    typeInto(inputOf("nameField"), "   ");
    typeInto(inputOf("cityField"), "  ");
    typeInto(inputOf("streetField"), " ");
    click(named("continueButton"));
    EXPECT_NE(_shop->visibleNamed("addressStep"), nullptr);
    EXPECT_EQ(errorOf("nameField"), "Required");
    EXPECT_EQ(errorOf("streetField"), "Required");
    screenshot("checkout-1-address-errors");

    // The error follows the typing at once.
    typeInto(inputOf("cityField"), "O");
    EXPECT_EQ(errorOf("cityField"), "");
    press(Qt::Key_Backspace);
    EXPECT_EQ(errorOf("cityField"), "Required");

    typeInto(inputOf("nameField"), "Ann ");
    typeInto(inputOf("cityField"), "Oulu");
    typeInto(inputOf("streetField"), "Main St 1");
    click(named("continueButton"));
    ASSERT_TRUE(await([&] { return _shop->visibleNamed("deliveryStep") != nullptr; }));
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
    EXPECT_EQ(valueOf("summaryDelivery"), "Free");
    EXPECT_EQ(valueOf("summaryTotal"), "€38.00");
    EXPECT_EQ(valueOf("summaryDiscount"), "\u2212€2.00");

    // The second option changes the summary at once.
    click(named("shipOption_standard"));
    EXPECT_EQ(valueOf("summaryDelivery"), "€4.90");
    EXPECT_EQ(valueOf("summaryTotal"), "€42.90");
    screenshot("checkout-2-delivery");

    click(named("reviewButton"));
    ASSERT_TRUE(await([&] { return _shop->visibleNamed("reviewStep") != nullptr; }));
    EXPECT_EQ(named("reviewAddress")->property("text").toString(),
              "Ann \u00B7 Main St 1, Oulu \u00B7 Standard");
    screenshot("checkout-3-review");
    click(named("placeOrderButton"));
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
    EXPECT_EQ(named("placedMessage")->property("text").toString(),
              "Order " + id + " is saved in your account history.");
    EXPECT_EQ(named("placedPoints")->property("text").toString(), "+43 loyalty points earned");

    click(named("viewInAccount"));
    ASSERT_NO_FATAL_FAILURE(awaitClosed());
    EXPECT_EQ(shownTab(), 2);
    // The history's first card is the top one on screen (a new order's card is made after
    // the others, so it is not the first in the item tree).
    QQuickItem* first = nullptr;
    _shop->findVisible([&](QQuickItem* item) {
        if (item->objectName() == "orderId" &&
            (!first || item->mapToScene({0, 0}).y() < first->mapToScene({0, 0}).y()))
            first = item;
        return false;
    });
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
    click(named("reviewButton"));
    ASSERT_TRUE(await([&] { return _shop->visibleNamed("reviewStep") != nullptr; }));
    // The profile saved on the way is on disk by now; the file then gives way to a folder.
    ASSERT_TRUE(await([&] { return storedPref("tk-profile")->find("Ann") != std::string::npos; }));
    ASSERT_TRUE(QFile::remove(prefsFile()));
    ASSERT_TRUE(QDir().mkdir(prefsFile()));
    click(named("placeOrderButton"));
    ASSERT_NO_FATAL_FAILURE(awaitSuccess());
    screenshot("checkout-4-not-saved");

    const QString message = named("placedMessage")->property("text").toString();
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

    click(named("backButton"));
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
    click(named("keepShopping"));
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

    ASSERT_TRUE(focusIs(inputOf("nameField"))) << "the name input does not start with the focus";
    type("Ann");
    press(Qt::Key_Tab);
    ASSERT_TRUE(focusIs(inputOf("emailField")));
    press(Qt::Key_Tab);
    ASSERT_TRUE(focusIs(inputOf("cityField")));
    type("Oulu");
    press(Qt::Key_Tab);
    ASSERT_TRUE(focusIs(inputOf("streetField")));
    type("Main St 1");
    press(Qt::Key_Return);  // the last field presses the step button
    ASSERT_TRUE(await([&] { return _shop->visibleNamed("deliveryStep") != nullptr; }));

    // The options are one stop of the tab chain; the arrow keys move the choice.
    ASSERT_TRUE(focusIs(named("shipOption_pickup")));
    press(Qt::Key_Down);
    ASSERT_TRUE(focusIs(named("shipOption_standard")));
    press(Qt::Key_Down);
    ASSERT_TRUE(focusIs(named("shipOption_express")));
    EXPECT_EQ(valueOf("summaryDelivery"), "€9.90");
    press(Qt::Key_Up);
    ASSERT_TRUE(focusIs(named("shipOption_standard")));
    EXPECT_EQ(valueOf("summaryDelivery"), "€4.90");
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    ASSERT_TRUE(focusIs(named("reviewButton")));
    press(Qt::Key_Return);
    ASSERT_TRUE(await([&] { return _shop->visibleNamed("reviewStep") != nullptr; }));

    ASSERT_TRUE(focusIs(named("placeOrderButton")));
    press(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(awaitSuccess());
    // The success panel, with the order number, first; then its buttons.
    ASSERT_TRUE(focusIs(named("successPanel")));
    press(Qt::Key_Tab);
    ASSERT_TRUE(focusIs(named("viewInAccount")));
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
    void SetUp() override {}
};

TEST_F(CheckoutRestart, DISABLED_PlaceOrderAndCloseAtOnce) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    ASSERT_NO_FATAL_FAILURE(openCheckout());
    typeInto(inputOf("nameField"), "Ann");
    typeInto(inputOf("cityField"), "Oulu");
    typeInto(inputOf("streetField"), "Main St 1");
    click(named("continueButton"));
    ASSERT_TRUE(await([&] { return _shop->visibleNamed("deliveryStep") != nullptr; }));
    click(named("reviewButton"));
    ASSERT_TRUE(await([&] { return _shop->visibleNamed("reviewStep") != nullptr; }));
    click(named("placeOrderButton"));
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
    QQuickItem* first = named("orderId");
    ASSERT_NE(first, nullptr);
    const auto orders = nlohmann::json::parse(storedPref("tk-orders").value_or("[]"));
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(first->property("text").toString().toStdString(), orders[0]["id"]);
    EXPECT_EQ(storedPref("tk-cart"), "{}");
}

}  // namespace
}  // namespace tk::e2e

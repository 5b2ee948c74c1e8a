// SPDX-License-Identifier: MIT
// The Account tab end to end: the profile, the history and the reset behind its dialog, in
// the real app under Xvfb.
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "shop_session.h"

namespace tk::e2e {
namespace {

// Drives the Account tab through a seeded shop session and checks both what the page shows and
// what is left in stored preferences. The fixture writes a profile, two orders and a cart before a
// test opens the shop, so the app starts with that data. One test reads the page as loaded. The
// other dismisses the reset dialog three ways, comparing page and storage with the seed after
// each, then confirms the reset and checks what was wiped and what stayed.
class AccountTab : public ShopSession {
protected:
    void SetUp() override {
        ShopSession::SetUp();
        // The expected figures come from this data: 300 + 250 points give the 550 shown, and
        // TK-TWO is dated a day after TK-ONE, so it must be listed first.
        seedPrefs({{"tk-profile", R"({"name":"Ann","email":"ann@example.com","card":"111122223333"})"},
                   {"tk-orders",
                    R"([{"id":"TK-TWO","date":"2025-03-06T10:00:00.000Z","pointsEarned":300,)"
                    R"("total":300.0,"discount":2.5},)"
                    R"({"id":"TK-ONE","date":"2025-03-05T10:00:00.000Z","pointsEarned":250,)"
                    R"("total":250.0,"lines":[{"slug":"camp-mug","name":"Camp Mug",)"
                    R"("emoji":"🍵","price":12.5,"qty":1}]}])"},
                   {"tk-cart", R"({"camp-mug":2})"}});
    }

    // The text a profile field holds.
    static QString textOf(QQuickItem* field) {
        return field ? field->property("text").toString() : QStringLiteral("<none>");
    }
    bool dialogShown() const { return _shop->visibleWithText("Reset demo data?") != nullptr; }

    void openDialog() {
        click(account().resetButton());
        // Waits for the opened state as well as the visible text, so that no key or click is sent
        // too early. A failed assertion leaves only this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(await([&] { return dialogShown() && account().resetConfirmationOpened(); }))
            << "the dialog did not open";
    }
    void awaitDialogClosed() {
        ASSERT_TRUE(await([&] { return !dialogShown(); })) << "the dialog did not close";
    }

    // Everything a reset would change is as seeded.
    void expectUnchanged() {
        EXPECT_EQ(textOf(account().nameField()), "Ann");
        EXPECT_EQ(account().points(), "550");
        EXPECT_NE(storedPref("tk-orders"), std::nullopt);
        EXPECT_EQ(storedPref("tk-cart"), R"({"camp-mug":2})");
        // An absent profile becomes "", where the search finds nothing, so a lost profile fails
        // here too.
        EXPECT_NE(storedPref("tk-profile").value_or("").find("111122223333"), std::string::npos);
    }
};

TEST_F(AccountTab, ShowsTheProfileLoyaltyAndHistoryNewestFirst) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    ASSERT_NO_FATAL_FAILURE(showTab(2));
    const test::AccountPageView page = account();
    EXPECT_EQ(textOf(page.nameField()), "Ann");
    EXPECT_EQ(textOf(page.emailField()), "ann@example.com");
    EXPECT_EQ(page.tierName(), "Silver");
    EXPECT_EQ(page.points(), "550");
    ASSERT_FALSE(page.shownOrderIds().isEmpty());
    EXPECT_EQ(page.shownOrderIds().first()->property("text").toString(), "TK-TWO");
    // TK-TWO's discount of 2.5 appears with two decimals, after a minus sign (U+2212) rather than
    // a hyphen.
    EXPECT_EQ(page.firstOrderPoints()->property("text").toString(),
              "+300 points \u00B7 loyalty discount \u2212€2.50");
    EXPECT_EQ(page.noOrders(), nullptr);

    scrollIntoView(page.demoDataPanel());
    screenshot("account-history");

    click(withText("Open loyalty card →"));
    EXPECT_TRUE(await([&] { return shownTab() == 3; }));
}

TEST_F(AccountTab, CancelEscapeAndATapOutsideChangeNothingAndResetWipes) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    ASSERT_NO_FATAL_FAILURE(showTab(2));
    // Checked once before any dialog, so that later matches show the seed survived the dismissal.
    ASSERT_NO_FATAL_FAILURE(expectUnchanged());

    ASSERT_NO_FATAL_FAILURE(openDialog());
    withText("This wipes the cart, order history, profile and loyalty points from this device. "
             "The web shop keeps its own copy.");
    screenshot("account-reset-dialog");
    click(withText("Cancel"));
    ASSERT_NO_FATAL_FAILURE(awaitDialogClosed());
    ASSERT_NO_FATAL_FAILURE(expectUnchanged());

    ASSERT_NO_FATAL_FAILURE(openDialog());
    press(Qt::Key_Escape);
    ASSERT_NO_FATAL_FAILURE(awaitDialogClosed());
    ASSERT_NO_FATAL_FAILURE(expectUnchanged());
    // The focus is back on the button that opened the dialog.
    EXPECT_TRUE(await([&] { return test::AccountPageView::isResetButton(focused()); }, 5'000))
        << "the focus is on " << (focused() ? focused()->objectName().toStdString() : "nothing");

    ASSERT_NO_FATAL_FAILURE(openDialog());
    // Window coordinates near the left edge, so that the click lands beside the dialog and not on
    // one of its items.
    QTest::mouseClick(_shop->quickWindow(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 300));
    ASSERT_NO_FATAL_FAILURE(awaitDialogClosed());
    ASSERT_NO_FATAL_FAILURE(expectUnchanged());

    // From the keyboard: the dialog opens on Cancel; Tab, then Enter on Reset.
    ASSERT_NO_FATAL_FAILURE(openDialog());
    EXPECT_TRUE(await([&] { return focused() && focused()->property("text") == "Cancel"; }));
    press(Qt::Key_Tab);
    // Return goes to whichever item has the focus, so the move to Reset must be seen before the
    // key is pressed.
    EXPECT_TRUE(await([&] { return focused() && focused()->property("text") == "Reset"; }));
    press(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(awaitDialogClosed());
    EXPECT_TRUE(await([&] { return account().noOrders() != nullptr; }));
    EXPECT_EQ(textOf(account().nameField()), "");
    EXPECT_EQ(textOf(account().emailField()), "");
    EXPECT_EQ(account().points(), "0");
    EXPECT_EQ(account().tierName(), "Bronze");
    EXPECT_EQ(shownTab(), 2);
    EXPECT_EQ(cartBadgeCount(), 0);
    EXPECT_EQ(storedPref("tk-orders"), std::nullopt);
    EXPECT_EQ(storedPref("tk-cart"), std::nullopt);
    // The fallback contains the card number, so a missing profile fails: it must still be stored,
    // without that number.
    EXPECT_EQ(storedPref("tk-profile").value_or("111122223333").find("111122223333"),
              std::string::npos);
    // The cached catalogue documents outlive the reset, which clears only the shopper's own data.
    EXPECT_NE(storedPref("tk-cache-products.json"), std::nullopt);
    EXPECT_NE(storedPref("tk-cache-config.json"), std::nullopt);
    screenshot("account-after-reset");

    click(withText("Go shopping"));
    EXPECT_TRUE(await([&] { return shownTab() == 0; }));
}

}  // namespace
}  // namespace tk::e2e

// SPDX-License-Identifier: MIT
// Catalogue names and typed texts shown as written on every page (never read as markup), and no
// request besides the catalogue's.
#include <string>
#include <vector>

#include <QTcpSocket>
#include <QTest>

#include "pages_fixture.h"

namespace tk::test {
namespace {

TEST_F(Pages, CatalogueAndTypedTextsShowAsWrittenWithNoOtherRequest) {
    ConnectionRecorder images;
    const std::string image =
        R"(<img src="http://127.0.0.1:)" + std::to_string(images.serverPort()) + R"(/x.png">Mug)";
    const std::vector<std::string> names = {"<b>Bold</b> Kettle", "Tea &lt;3", image};
    // Every other catalogue label a page shows: a category (on the chip, and on the tiles'
    // pills, which draw it in capitals), a tier and the delivery options.
    const std::string category = "<i>Kit</i>chen";
    const QString tier = "<u>Bronze</u> &amp; co";
    const QString pickUp = "<s>Store</s> pick-up", standard = "<big>Standard</big>";
    Json products = Json::array();
    for (std::size_t i = 0; i < names.size(); ++i)
        products.push_back(product("p" + std::to_string(i), names[i], category, 5.0));
    Json labels = config({category});
    labels["tiers"][0]["name"] = tier.toStdString();
    labels["shipping"][0]["label"] = pickUp.toStdString();
    labels["shipping"][1]["label"] = standard.toStdString();
    ASSERT_NO_FATAL_FAILURE(open(kUsualWindow, products, labels,
                                 {{"tk-cart", R"({"p0":1,"p1":1,"p2":1})"}}));

    // Every shown text that holds one of `wanted` shows it as plain text; each is shown.
    const auto checkShown = [&](const char* where, const std::vector<QString>& wanted) {
        SCOPED_TRACE(where);
        ASSERT_NO_FATAL_FAILURE(awaitFrame());
        QQuickItem* page = shownPage();
        ASSERT_NE(page, nullptr);
        for (const QString& text : wanted) {
            int shown = 0;
            findItem(page, [&](QQuickItem* item) {
                if (item->isVisible() && item->inherits("QQuickText") &&
                    item->property("text").toString().contains(text)) {
                    ++shown;
                    EXPECT_EQ(item->property("textFormat").toInt(), 0 /* PlainText */)
                        << item->property("text").toString().toStdString();
                }
                return false;
            });
            EXPECT_GT(shown, 0) << text.toStdString() << " is not shown";
        }
        screenshot(QString("plain-") + where);
    };
    std::vector<QString> all;
    for (const std::string& name : names) all.push_back(QString::fromStdString(name));

    std::vector<QString> shopTexts = all;
    shopTexts.push_back(QString::fromStdString(category));  // the chip and the tiles' pills
    checkShown("shop", shopTexts);
    _navigation->openProduct("p2");
    productPage().awaitBody();
    settle();
    checkShown("product", {all[2]});
    _navigation->back();
    settle();
    showTab(TabNotifier::Cart);
    checkShown("cart", all);

    ASSERT_NO_FATAL_FAILURE(reachReview("<u>Ann</u>", "<i>Oulu</i>", "Main St 1", [&] {
        checkShown("delivery", {pickUp, standard});
    }));
    checkShown("review", {all[0], all[1], all[2], "<i>Oulu</i>", pickUp});
    press(checkoutPage().placeOrderButton());
    press(checkoutPage().viewInAccount(Shown::Soon));
    accountPage().awaitPage();
    settle();
    checkShown("account", {all[0], all[1], all[2]});
    showTab(TabNotifier::Loyalty);
    checkShown("loyalty", {"<U>ANN</U>", tier, tier.toUpper()});

    // A connection of the test's own comes after any the pages made while they were drawn,
    // frames ago: once it is counted, a request of the app's would have been too.
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, images.serverPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return images.connections >= 1; }, 10'000));
    EXPECT_EQ(images.connections, 1) << "a catalogue name made the app fetch an image";
    // The two catalogue documents, and nothing else.
    EXPECT_LE(_catalogue.connections, 2);
}

}  // namespace
}  // namespace tk::test

// SPDX-License-Identifier: MIT
// The text fields as assistive tools read them: every text query of every field answered at
// once, with the typed text.
#include <algorithm>
#include <string>
#include <vector>

#include <QAccessible>
#include <QElapsedTimer>

#include "pages_fixture.h"

namespace tk::test {
namespace {

// Every text input that shows in `root`.
std::vector<QQuickItem*> shownInputs(QQuickItem* root) {
    std::vector<QQuickItem*> inputs;
    for (QQuickItem* input : findItems(root, [](QQuickItem* item) {
             return item->isVisible() && item->inherits("QQuickTextInput");
         }))
        inputs.push_back(input);
    return inputs;
}

// Asks every field for its pieces at, before and after every offset, in range and past both
// ends, with every boundary: each answer comes back at once (a hang stops the case through the
// hang watchdog with its stacks) and is part of the typed text, never the hint.
void checkTextQueries(QQuickItem* input, qint64& slowestMs) {
    const QString typed = input->property("text").toString();
    SCOPED_TRACE(input->property("placeholderText").toString().toStdString() + " holding \"" +
                 typed.toStdString() + "\"");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(input);
    ASSERT_NE(iface, nullptr);
    QAccessibleTextInterface* text = iface->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, -1), typed);
    EXPECT_EQ(text->characterCount(), typed.size());
    const auto length = int(typed.size());
    for (const auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                                QAccessible::LineBoundary, QAccessible::NoBoundary}) {
        for (int offset = -2; offset <= length + 2; ++offset) {
            int start = -9, end = -9;
            QElapsedTimer clock;
            clock.start();
            const QString at = text->textAtOffset(offset, boundary, &start, &end);
            const QString before = text->textBeforeOffset(offset, boundary, &start, &end);
            const QString after = text->textAfterOffset(offset, boundary, &start, &end);
            slowestMs = std::max(slowestMs, clock.elapsed());
            for (const QString& piece : {at, before, after})
                EXPECT_TRUE(typed.contains(piece)) << piece.toStdString();
            EXPECT_TRUE(0 <= start && start <= end && end <= length) << start << " " << end;
        }
        int start = -9, end = -9;
        text->attributes(0, &start, &end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, length) << "the attribute run leaves typed text out";
    }
    // At the caret after the last character, the line is the whole typed line.
    int start = -9, end = -9;
    EXPECT_EQ(text->textAtOffset(length, QAccessible::LineBoundary, &start, &end), typed);
}

TEST_F(Pages, EveryFieldAnswersEveryTextQueryWithItsTypedText) {
    const auto [products, config] = layoutCatalogue();
    ASSERT_NO_FATAL_FAILURE(open(kUsualWindow, products, config, {{"tk-cart", R"({"beans":2})"}}));
    qint64 slowestMs = 0;
    // The address form, typed into in part, and the Account's profile.
    ASSERT_NO_FATAL_FAILURE(openCheckout());
    checkoutPage().fill(Field::City, "Oulu");
    checkoutPage().fill(Field::Street, "Harbour Lane 7 ");
    const auto checkout = shownInputs(checkoutPage().page());
    ASSERT_EQ(checkout.size(), 4u);
    for (QQuickItem* input : checkout) ASSERT_NO_FATAL_FAILURE(checkTextQueries(input, slowestMs));
    _navigation->back();
    settle();
    showTab(TabNotifier::Account);
    accountPage().nameInput()->setProperty("text", "Väinö 🛒");
    const auto account = shownInputs(accountPage().page());
    ASSERT_EQ(account.size(), 2u);
    for (QQuickItem* input : account) ASSERT_NO_FATAL_FAILURE(checkTextQueries(input, slowestMs));
    // Far below a hang, far above a slow machine's answer.
    EXPECT_LT(slowestMs, 2'000);
}

}  // namespace
}  // namespace tk::test

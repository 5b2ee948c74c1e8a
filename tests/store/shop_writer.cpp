// SPDX-License-Identifier: MIT
// The crash test's writer: shop_writer FILE. Runs the crash script's steps on a shop store kept
// in FILE until it is killed, and prints each step's number once its writes have finished.
// The first run stores the seeded orders; a later run goes on after the step the file holds.
#include <cstdio>
#include <memory>

#include <QCoreApplication>

#include "crash_steps.h"
#include "platform/prefs_store.h"
#include "run_task.h"

using tk::platform::PrefsStore;
using tk::test::runTask;

namespace {

QCoro::Task<std::shared_ptr<PrefsStore>> ready(std::shared_ptr<PrefsStore> prefs) {
    co_return prefs;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: shop_writer FILE\n");
        return 2;
    }
    const tk::Shop shop = tk::crash::crashShop();
    auto prefs = runTask(PrefsStore::open(argv[1]));
    tk::ShopStore store([prefs] { return ready(prefs); });
    runTask(store.load());
    if (store.orders().empty() && store.cartCount() == 0) {
        runTask(prefs->setString("tk-orders", tk::crash::seedOrdersText()));
        runTask(store.load());
    }

    const auto state = tk::crash::stateOf(store, shop);
    const auto done = tk::crash::stepOf(state);
    if (!done) {
        std::fprintf(stderr, "the stored state was never written: %s\n",
                     tk::crash::describe(state).c_str());
        return 1;
    }
    for (std::int64_t step = *done + 1;; ++step) {
        runTask(tk::crash::runStep(store, shop, step));
        std::printf("%lld\n", static_cast<long long>(step));
        std::fflush(stdout);
    }
}

#pragma once
// A preferences file in a temporary folder for one test, with helpers to seed it, to read
// back what the store wrote, and to run the store's coroutines to completion.
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <QEventLoop>
#include <QTemporaryDir>
#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include "catalog.h"
#include "store.h"

namespace tk::testing {

// Runs a task on a nested event loop until it completes; returns its result or rethrows its
// exception. (QCoro::waitFor would never return from a task that throws.)
template <class T>
T run(QCoro::Task<T> task) {
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    auto waiter = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
            } else {
                result.emplace(co_await task);
            }
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto waiting = waiter();
    if (!done) loop.exec();
    if (error) std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>) return std::move(*result);
}

class PrefsFileTest : public ::testing::Test {
protected:
    std::filesystem::path file() const;

    // Writes the preferences file holding these keys and texts, in this order.
    void seed(const std::vector<std::pair<std::string, std::string>>& values);
    // Writes the preferences file as the given raw text.
    void seedRaw(const std::string& text);

    // The text under `key` as it lies in the file on disk now; none when absent.
    std::optional<std::string> stored(const std::string& key) const;

    // A store whose preference store is opened on file().
    std::unique_ptr<ShopStore> makeStore() const;

    // A store that has loaded from file().
    std::unique_ptr<ShopStore> loadedStore() const;

private:
    QTemporaryDir _dir;
};

// The system clock in milliseconds since the epoch, the clock the store reads.
qint64 nowMillis();

// Products a (10.0), b (5.0), c (2.5, no emoji); tiers bronze 0 (0 %), silver 100 (5 %),
// gold 1000 (10 %).
Shop smallShop();

}  // namespace tk::testing

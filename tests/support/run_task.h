// SPDX-License-Identifier: MIT
#pragma once
// Runs QCoro tasks to completion from plain (non-coroutine) test code, on the test thread's
// event loop.
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

#include <QCoreApplication>
#include <QCoro/QCoroTask>

namespace tk::test {

// The process's application object. Makes a QCoreApplication on first use when the test
// program has not made an application of its own.
QCoreApplication& ensureApplication();

namespace detail {

template <typename T>
using Outcome = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

// Shared between the waiting test and the task, so a task that outlives a timed-out wait still
// writes into live memory.
template <typename T>
struct Settlement {
    std::optional<Outcome<T>> result;
    std::exception_ptr failure;
    bool done = false;
    std::function<void()> wake;
};

// Runs the event loop until `done` is set or `limit` has passed; false on time-out.
bool spinUntil(const bool& done, std::function<void()>& wake, std::chrono::milliseconds limit);

template <typename T>
QCoro::Task<> settle(QCoro::Task<T> task, std::shared_ptr<Settlement<T>> settlement) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            settlement->result.emplace();
        } else {
            settlement->result.emplace(co_await std::move(task));
        }
    } catch (...) {
        settlement->failure = std::current_exception();
    }
    settlement->done = true;
    if (settlement->wake) {
        settlement->wake();
    }
}

}  // namespace detail

// Runs the event loop until `task` has finished, then gives its result or throws its failure.
// Throws std::runtime_error when it has not finished within `limit`.
template <typename T>
T runTask(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    ensureApplication();
    auto settlement = std::make_shared<detail::Settlement<T>>();
    detail::settle(std::move(task), settlement);
    if (!detail::spinUntil(settlement->done, settlement->wake, limit)) {
        throw std::runtime_error("the task did not finish in time");
    }
    if (settlement->failure) {
        std::rethrow_exception(settlement->failure);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*settlement->result);
    }
}

}  // namespace tk::test

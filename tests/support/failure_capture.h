#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <optional>

namespace mirelo::test {

// Runs `call` and hands back what it threw; a call that throws nothing fails the test.
template <typename Call>
std::exception_ptr failureOf(Call call) {
    try {
        call();
    } catch (...) {
        return std::current_exception();
    }
    ADD_FAILURE() << "expected a failure";
    return nullptr;
}

// The failure as an `Expected`, or none (with a test failure naming what it was instead).
template <typename Expected>
std::optional<Expected> caught(const std::exception_ptr& failure) {
    if (!failure) {
        return std::nullopt;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const Expected& expected) {
        return expected;
    } catch (const std::exception& other) {
        ADD_FAILURE() << "unexpected failure: " << other.what();
    } catch (...) {
        ADD_FAILURE() << "unexpected non-standard failure";
    }
    return std::nullopt;
}

}  // namespace mirelo::test

// Checks the type and the reason of an expected error.
#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <string>

namespace korvel::test {

// Runs `step` and checks that it throws E whose reason contains `needle`.
template <class E>
void expectError(const std::function<void()>& step, const std::string& needle) {
    try {
        step();
        ADD_FAILURE() << "no error; expected one mentioning " << needle;
    } catch (const E& e) {
        EXPECT_NE(std::string(e.what()).find(needle), std::string::npos)
            << "reason: " << e.what() << "\nexpected to contain: " << needle;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "wrong error type, reason: " << e.what();
    }
}

}  // namespace korvel::test

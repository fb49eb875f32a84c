#pragma once
// A small test runner for the Windows host's tests (no GoogleTest for mingw here). Each case
// runs in order; the last line printed is "N passed, N failed".

#include <functional>
#include <sstream>
#include <string>

namespace brevola::wintests {

struct TestCase {
    const char* name;
    std::function<void()> body;
};

bool registerTest(const char* name, std::function<void()> body);
// Records a failed check of the running test.
void fail(const char* file, int line, const std::string& what);
int runAllTests(const std::string& filter);

template <class A, class B>
std::string describe(const A& actual, const B& expected) {
    std::ostringstream out;
    out << "got [" << actual << "], expected [" << expected << "]";
    return out.str();
}

}  // namespace brevola::wintests

#define WT_CONCAT2(a, b) a##b
#define WT_CONCAT(a, b) WT_CONCAT2(a, b)

#define TEST_CASE(name)                                                          \
    static void WT_CONCAT(testBody_, __LINE__)();                                \
    static const bool WT_CONCAT(testRegistered_, __LINE__) =                     \
        ::brevola::wintests::registerTest(name, WT_CONCAT(testBody_, __LINE__)); \
    static void WT_CONCAT(testBody_, __LINE__)()

#define CHECK(condition)                                               \
    do {                                                               \
        if (!(condition))                                              \
            ::brevola::wintests::fail(__FILE__, __LINE__, #condition); \
    } while (0)

#define CHECK_EQ(actual, expected)                                                              \
    do {                                                                                        \
        const auto& wtActual = (actual);                                                        \
        const auto& wtExpected = (expected);                                                    \
        if (!(wtActual == wtExpected))                                                          \
            ::brevola::wintests::fail(__FILE__, __LINE__,                                       \
                                      #actual " == " #expected ": " +                           \
                                          ::brevola::wintests::describe(wtActual, wtExpected)); \
    } while (0)

// Stops the running test after a failed check that later checks depend on.
#define REQUIRE(condition)                                             \
    do {                                                               \
        if (!(condition)) {                                            \
            ::brevola::wintests::fail(__FILE__, __LINE__, #condition); \
            return;                                                    \
        }                                                              \
    } while (0)

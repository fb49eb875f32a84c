/*
 * Collects test cases as static initialisers register them, then runs those whose name contains
 * the filter and reports through the exit code. CHECK and REQUIRE call fail(), which raises a
 * counter that runAllTests resets before a case and reads after it, so a case with several failed
 * checks counts as one failure.
 */
#include "test_runner.h"

#include <windows.h>

#include <cstdio>
#include <exception>
#include <vector>

namespace brevola::wintests {

namespace {

std::vector<TestCase>& allTests() {
    // A local static is built on first use, so it exists whichever test file registers first.
    static std::vector<TestCase> tests;
    return tests;
}

int failuresOfCurrent = 0;

}  // namespace

bool registerTest(const char* name, std::function<void()> body) {
    allTests().push_back({name, std::move(body)});
    // The result gives TEST_CASE's static bool an initialiser, which is what makes the call happen
    // before wmain.
    return true;
}

void fail(const char* file, int line, const std::string& what) {
    ++failuresOfCurrent;
    std::printf("    %s:%d: %s\n", file, line, what.c_str());
    std::fflush(stdout);
}

int runAllTests(const std::string& filter) {
    int passed = 0, failed = 0;
    for (const auto& test : allTests()) {
        if (!filter.empty() && std::string(test.name).find(filter) == std::string::npos)
            continue;
        failuresOfCurrent = 0;
        std::printf("[ RUN  ] %s\n", test.name);
        std::fflush(stdout);
        const ULONGLONG started = GetTickCount64();
        try {
            test.body();
        } catch (const std::exception& e) {
            fail(__FILE__, __LINE__, std::string("uncaught exception: ") + e.what());
        } catch (...) {
            fail(__FILE__, __LINE__, "uncaught exception");
        }
        std::printf("[ %s ] %s (%llu ms)\n", failuresOfCurrent ? "FAIL" : " OK ", test.name,
                    GetTickCount64() - started);
        (failuresOfCurrent ? failed : passed)++;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    std::fflush(stdout);
    return failed == 0 ? 0 : 1;
}

}  // namespace brevola::wintests

int wmain(int argc, wchar_t** argv) {
    std::string filter;
    if (argc > 1) {
        for (const wchar_t* c = argv[1]; *c; ++c) filter.push_back(static_cast<char>(*c));
    }
    return brevola::wintests::runAllTests(filter);
}

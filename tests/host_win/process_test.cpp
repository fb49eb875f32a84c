// Runs brevola.exe itself (beside this test program) with the engine's test build.

#include "test_runner.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Cuts the program's own path after its last slash and appends the name. With no slash, npos + 1
// wraps to 0 and the bare name is returned.
std::wstring besideMe(const wchar_t* name) {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, n);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + name;
}

// A program that could not be started or ran too long leaves finished false and exitCode 0, so
// check finished too: the code alone would look like success.
struct RunResult {
    bool finished = false;
    DWORD exitCode = 0;
};

// Starts brevola.exe with the given arguments and engine environment, waits at most 30 s.
RunResult runHost(const std::wstring& arguments, const wchar_t* mode, bool close,
                  const std::wstring& argumentsFile) {
    // The child inherits this process's environment, so the settings must be in place before
    // CreateProcessW. A null value removes the variable.
    SetEnvironmentVariableW(L"BREVOLA_TEST_ENGINE", mode);
    SetEnvironmentVariableW(L"BREVOLA_TEST_CLOSE_AFTER_FIRST_FRAME", close ? L"1" : nullptr);
    SetEnvironmentVariableW(L"BREVOLA_TEST_ARGS_FILE",
                            argumentsFile.empty() ? nullptr : argumentsFile.c_str());
    const std::wstring exe = besideMe(L"brevola.exe");
    // The program path is quoted so that a folder name with spaces stays one argument. The string
    // is not const because CreateProcessW may write to its command line buffer.
    std::wstring commandLine = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    RunResult result;
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        return result;
    }
    if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0) {
        result.finished = true;
        GetExitCodeProcess(process.hProcess, &result.exitCode);
    } else {
        // The 99 is not copied into the result; the caller sees finished as false.
        TerminateProcess(process.hProcess, 99);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    for (const wchar_t* name : {L"BREVOLA_TEST_ENGINE", L"BREVOLA_TEST_CLOSE_AFTER_FIRST_FRAME",
                                L"BREVOLA_TEST_ARGS_FILE"}) {
        SetEnvironmentVariableW(name, nullptr);
    }
    return result;
}

// Binary mode keeps line ends as written, so the text can be compared byte for byte. A file that
// cannot be opened reads as an empty string.
std::string readFile(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

TEST_CASE("program: exits with 1 when the engine has no view or does not start") {
    for (const wchar_t* mode : {L"noview", L"noengine"}) {
        const auto run = runHost(L"", mode, false, L"");
        CHECK(run.finished);
        CHECK_EQ(run.exitCode, DWORD{1});
    }
}

TEST_CASE("program: exits with 0 when its window is closed; the app gets the arguments as UTF-8") {
    struct Case {
        std::wstring arguments;
        std::string received;
    };
    // The app writes one line per argument. Quotes group words and are gone on arrival: "a b" is
    // one line. An argument that cannot be converted keeps its place as an empty line.
    const Case cases[] = {
        {L"", ""},
        {L"\u00FCn\u00EF \"a b\" \u65E5\u672C --x=1",
         "\xC3\xBCn\xC3\xAF\na b\n\xE6\x97\xA5\xE6\x9C\xAC\n--x=1\n"},
        {L"before x\xD800 after", "before\n\nafter\n"},  // cannot be converted: the empty text
    };
    const std::wstring file = besideMe(L"received-arguments.txt");
    for (const auto& c : cases) {
        // Removes the file of the previous case, so old text cannot be taken for this run's.
        DeleteFileW(file.c_str());
        const auto run = runHost(c.arguments, L"", true, file);
        CHECK(run.finished);
        CHECK_EQ(run.exitCode, DWORD{0});
        CHECK_EQ(readFile(file), c.received);
    }
    DeleteFileW(file.c_str());
}

/*
 * Splits the process command line the way Windows does and converts each argument from UTF-16 to
 * UTF-8.
 */
#include "command_line.h"

#include <windows.h>

#include <shellapi.h>

namespace brevola::host {

std::string WideToUtf8(const wchar_t* text) {
    if (!text)
        return {};
    int length = 0;
    while (length < 32767 && text[length] != L'\0') ++length;
    if (length == 0)
        return {};
    // The length leaves out the terminating zero, so size does too. For example, "é" is one unit
    // and gives a size of 2.
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, nullptr, 0,
                                         nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string utf8(static_cast<size_t>(size), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, utf8.data(), size, nullptr,
                            nullptr) != size) {
        return {};
    }
    return utf8;
}

std::vector<std::string> CommandLineArgumentsUtf8() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments)
        return {};
    std::vector<std::string> result;
    // Starts at 1 to skip the program name. Failed conversions are kept as empty texts, so later
    // arguments keep their positions.
    for (int i = 1; i < count; ++i) result.push_back(WideToUtf8(arguments[i]));
    LocalFree(arguments);
    return result;
}

}  // namespace brevola::host

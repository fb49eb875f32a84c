/*
 * Fetches the system's text for an error code and copies it out before the system's buffer is
 * released.
 */
#include "win_error_text.h"

#include <windows.h>

namespace brevola::host {

std::u16string SystemMessageText(int32_t code) {
    wchar_t* buffer = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the function stores a pointer, so it is given the
    // pointer's address under a cast. Inserts are ignored because no arguments are supplied for
    // them.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
        reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::u16string text;
    if (length != 0 && buffer)
        text.assign(reinterpret_cast<const char16_t*>(buffer), length);
    if (buffer)
        LocalFree(buffer);
    return text;
}

}  // namespace brevola::host

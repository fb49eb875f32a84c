#pragma once
// The failures the recognition pipeline throws.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

namespace brevola::host {

// No recognition engine could be made for the user's languages nor for "en-US".
class NoOcrLanguage : public std::exception {
public:
    const char* what() const noexcept override { return "no OCR language"; }
};

// A failed Windows call. The description is the one that came with the error, if any, and
// descriptionCode the code it was given for (it may belong to an earlier failure).
class HResultError : public std::runtime_error {
public:
    explicit HResultError(int32_t code, std::u16string description = {})
        : HResultError(code, std::move(description), code) {}
    HResultError(int32_t code, std::u16string description, int32_t descriptionCode)
        : std::runtime_error(codeText(code)),
          _code(code),
          _descriptionCode(descriptionCode),
          _description(std::move(description)) {}

    int32_t code() const { return _code; }
    int32_t descriptionCode() const { return _descriptionCode; }
    const std::u16string& description() const { return _description; }

private:
    static std::string codeText(int32_t code) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "HRESULT 0x%08X", static_cast<uint32_t>(code));
        return buffer;
    }

    int32_t _code;
    int32_t _descriptionCode;
    std::u16string _description;
};

}  // namespace brevola::host

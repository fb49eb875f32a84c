/*
 * Checks that the host window sets its title bar attribute from the user's AppsUseLightTheme
 * registry value, both on creation and when the colour-change message arrives. A recording
 * function stands in for the attribute setter and logs to attributeCalls, which the tests clear
 * before they create a window. The registry value must be written before that too, as creation
 * already acts on it.
 */
#include "host_test_support.h"
#include "test_runner.h"
#include "win32_window.h"

#include <optional>
#include <vector>

using namespace brevola;
using namespace brevola::wintests;

namespace {

constexpr wchar_t kKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

struct AttributeCall {
    HWND window;
    DWORD attribute;
    BOOL value;
};
std::vector<AttributeCall> attributeCalls;

HRESULT recordAttribute(HWND window, DWORD attribute, const void* value, DWORD size) {
    // A value of the wrong size is logged as -1, which equals neither TRUE nor FALSE and so fails
    // the comparison.
    attributeCalls.push_back(
        {window, attribute, size == sizeof(BOOL) ? *static_cast<const BOOL*>(value) : -1});
    return S_OK;
}

void setThemeValue(DWORD type, const void* data, DWORD size) {
    // REG_NONE serves here as the request to delete the value, not as a type to store.
    if (type == REG_NONE) {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"AppsUseLightTheme");
    } else {
        RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"AppsUseLightTheme", type, data, size);
    }
}

void setThemeDword(DWORD value) {
    setThemeValue(REG_DWORD, &value, sizeof value);
}

}  // namespace

TEST_CASE("title bar: dark only for AppsUseLightTheme 0; unchanged unless a 32-bit value") {
    const DWORD zero = 0, one = 1, two = 2;
    // Zero in another type: a reader that ignored the registry type would take it for the dark
    // setting.
    const ULONGLONG wide = 0;
    const wchar_t text[] = L"0";
    struct Case {
        const char* name;
        DWORD type;
        const void* data;
        DWORD size;
        // Empty means that the setter must not be called at all.
        std::optional<BOOL> dark;
    };
    const Case cases[] = {
        {"0", REG_DWORD, &zero, sizeof zero, TRUE},
        {"1", REG_DWORD, &one, sizeof one, FALSE},
        {"2", REG_DWORD, &two, sizeof two, FALSE},
        {"text", REG_SZ, text, sizeof text, std::nullopt},
        {"64-bit", REG_QWORD, &wide, sizeof wide, std::nullopt},
        {"4 bytes, not a DWORD", REG_BINARY, &zero, sizeof zero, std::nullopt},
        {"missing", REG_NONE, nullptr, 0, std::nullopt},
    };
    host::SetWindowAttributeSetter(recordAttribute);
    for (const auto& c : cases) {
        ScopedEngineSettings settings;
        setThemeValue(c.type, c.data, c.size);
        attributeCalls.clear();
        bool created = false;
        auto window = makeHostWindow(&created);
        REQUIRE(created);
        if (c.dark) {
            CHECK_EQ(attributeCalls.size(), size_t{1});
            if (!attributeCalls.empty()) {
                CHECK_EQ(attributeCalls[0].window, window->WindowHandle());
                CHECK_EQ(attributeCalls[0].attribute, DWORD{20});
                CHECK_EQ(attributeCalls[0].value, *c.dark);
            }
        } else {
            CHECK(attributeCalls.empty());
        }
        // The checks print their expressions but not the case, so its name is added when the
        // number of calls is wrong.
        if (!(c.dark ? attributeCalls.size() == 1 : attributeCalls.empty())) {
            std::printf("    (case %s)\n", c.name);
        }
    }
    setThemeValue(REG_NONE, nullptr, 0);
    host::SetWindowAttributeSetter(nullptr);
}

TEST_CASE("title bar: follows a change of the system setting at the colour-change message") {
    host::SetWindowAttributeSetter(recordAttribute);
    ScopedEngineSettings settings;
    setThemeDword(0);
    attributeCalls.clear();
    bool created = false;
    auto window = makeHostWindow(&created);
    REQUIRE(created);
    setThemeDword(1);
    SendMessageW(window->WindowHandle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    // One call from creation with the value 0, one from the message with 1. SendMessageW returns
    // after the window has handled it, so no pumping is needed.
    REQUIRE(attributeCalls.size() == 2);
    CHECK_EQ(attributeCalls[0].value, TRUE);
    CHECK_EQ(attributeCalls[1].value, FALSE);
    setThemeValue(REG_NONE, nullptr, 0);
    host::SetWindowAttributeSetter(nullptr);
}

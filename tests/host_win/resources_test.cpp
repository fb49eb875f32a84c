// Reads back the resources linked into brevola.exe.

#include "test_runner.h"

#include <windows.h>

#include <cstring>
#include <set>
#include <string>

namespace {

std::wstring hostPath() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, n);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + L"brevola.exe";
}

// Copies the bytes, so the result stays valid after FreeLibrary. A resource that is not found
// gives an empty string; callers that read structures out of it must check the size first.
std::string resourceBytes(HMODULE module, const wchar_t* name, const wchar_t* type) {
    HRSRC found = FindResourceW(module, name, type);
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(module, found);
    const auto* data = static_cast<const char*>(LockResource(loaded));
    return data ? std::string(data, SizeofResource(module, found)) : std::string();
}

#pragma pack(push, 2)
struct GroupIconHeader {
    WORD reserved, type, count;
};
// Packing to 2 makes this 14 bytes, as stored in the resource; with default alignment the DWORD
// would pad it to 16 and entries after the first would be read from the wrong place.
struct GroupIconEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

std::string versionString(const std::string& block, const wchar_t* name) {
    void* value = nullptr;
    UINT length = 0;
    // The block name is the language and code page in hex: 0409 and 04e4, which is 1252. It must
    // agree with the Translation pair checked in the version test.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0)
        return {};
    std::string text;
    for (const wchar_t* c = static_cast<const wchar_t*>(value); *c; ++c) {
        // Keeps the low byte of each character, which is enough for the ASCII values compared
        // here.
        text.push_back(static_cast<char>(*c));
    }
    return text;
}

}  // namespace

TEST_CASE("resources: icon group 101 holds ten 32-bit images from 16 to 256 pixels") {
    // Opened as data, so none of the program's code runs.
    HMODULE module = LoadLibraryExW(hostPath().c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    REQUIRE(module != nullptr);
    const std::string group = resourceBytes(module, MAKEINTRESOURCEW(101), RT_GROUP_ICON);
    REQUIRE(group.size() >= sizeof(GroupIconHeader));
    GroupIconHeader header;
    std::memcpy(&header, group.data(), sizeof header);
    CHECK_EQ(header.type, WORD{1});
    REQUIRE(header.count == 10);
    REQUIRE(group.size() >= sizeof header + 10 * sizeof(GroupIconEntry));
    std::set<unsigned> sizes;
    for (int i = 0; i < 10; ++i) {
        GroupIconEntry entry;
        // Entries follow the 6-byte header directly: the first is at offset 6, the second at 20.
        // They are copied out because those offsets need not suit the alignment of a DWORD.
        std::memcpy(&entry, group.data() + sizeof header + i * sizeof entry, sizeof entry);
        // A byte cannot hold 256, so the icon format stores that width as 0.
        const unsigned size = entry.width == 0 ? 256 : entry.width;
        CHECK_EQ(entry.width, entry.height);
        CHECK_EQ(entry.bitCount, WORD{32});
        sizes.insert(size);
        // The image itself: a PNG, or a bitmap of 32 bits per pixel at this size.
        const std::string image = resourceBytes(module, MAKEINTRESOURCEW(entry.id), RT_ICON);
        // Ties the directory to the image it names; a missing image reads as empty and does not
        // match the recorded size.
        REQUIRE(image.size() == entry.bytes);
        if (image.compare(0, 4, "\x89PNG") != 0) {
            BITMAPINFOHEADER bitmap;
            std::memcpy(&bitmap, image.data(), sizeof bitmap);
            CHECK_EQ(bitmap.biBitCount, WORD{32});
            // Only the width is compared: in an icon's bitmap the header height counts the colour
            // and mask rows together, twice the image size.
            CHECK_EQ(static_cast<unsigned>(bitmap.biWidth), size);
        }
    }
    // Ten entries and ten different sizes: a duplicate would leave the set one short and fail
    // here.
    CHECK(sizes == (std::set<unsigned>{16, 20, 24, 32, 40, 48, 64, 96, 128, 256}));
    FreeLibrary(module);
}

TEST_CASE("resources: the manifest asks for asInvoker, PerMonitorV2 and Windows 10") {
    HMODULE module = LoadLibraryExW(hostPath().c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    REQUIRE(module != nullptr);
    const std::string manifest = resourceBytes(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
    CHECK(manifest.find("level=\"asInvoker\"") != std::string::npos);
    CHECK(manifest.find("uiAccess=\"false\"") != std::string::npos);
    // The brackets demand that this be the element's whole text; a list such as "PerMonitorV2,
    // PerMonitor" would not match.
    CHECK(manifest.find(">PerMonitorV2<") != std::string::npos);
    CHECK(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}") != std::string::npos);
    FreeLibrary(module);
}

TEST_CASE("resources: the version block says 9.9.6+4943 and names the program") {
    const std::wstring path = hostPath();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    REQUIRE(size > 0);
    std::string block(size, '\0');
    REQUIRE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));

    // VerQueryValueW hands out pointers into block, so block must outlive fixed and translation.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    REQUIRE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    CHECK_EQ(fixed->dwFileVersionMS, DWORD((9u << 16) | 9u));
    // Each half holds 16 bits: 6 and 4943 pack to 0x0006134F. A build number above 65535 would not
    // fit.
    CHECK_EQ(fixed->dwFileVersionLS, DWORD((6u << 16) | 4943u));
    CHECK_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    CHECK_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);

    const struct {
        const wchar_t* name;
        const char* value;
    } strings[] = {
        {L"FileVersion", "9.9.6+4943"},  {L"ProductVersion", "9.9.6+4943"},
        {L"FileDescription", "Brevola"}, {L"ProductName", "Brevola"},
        {L"InternalName", "brevola"},    {L"OriginalFilename", "brevola.exe"},
    };
    for (const auto& s : strings) CHECK_EQ(versionString(block, s.name), std::string(s.value));

    WORD* translation = nullptr;
    REQUIRE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                           reinterpret_cast<void**>(&translation), &length));
    CHECK_EQ(translation[0], WORD{0x0409});
    CHECK_EQ(translation[1], WORD{1252});
}

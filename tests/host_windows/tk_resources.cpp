// SPDX-License-Identifier: MIT
// Test helper for the wine tests: records the resources of a program as Windows reads them.
//   tk_resources.exe <program>
// Lines: "version file=a.b.c.d product=a.b.c.d", "translation <language> <code page>",
// "string <name>=<value>" for each version text, "icon_group <id> count=<n> sizes=<list>"
// and "manifest <text on one line>". Exit code 0, or 2 when the program cannot be read.
#include <windows.h>

#include <string>
#include <vector>

#include "test_record.h"

namespace {

// With length -1 the text must be null-terminated, and the measured size counts that terminator,
// which is then popped: L"ab" measures 3 bytes and returns 2. An explicit length adds no
// terminator, so nothing is popped.
std::string _utf8(const wchar_t* text, int length = -1) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, result.data(), size, nullptr, nullptr);
    if (length == -1 && !result.empty()) result.pop_back();
    return result;
}

std::string _version(DWORD high, DWORD low) {
    return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." +
           std::to_string(HIWORD(low)) + "." + std::to_string(LOWORD(low));
}

// Returns false only when the version block itself cannot be read, which ends the program with
// code 2. A value missing inside the block just leaves out its line.
bool _recordVersionBlock(const wchar_t* program) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(program, &ignored);
    if (size == 0) return false;
    std::vector<char> block(size);
    if (!GetFileVersionInfoW(program, 0, size, block.data())) return false;

    // Each query points this into the block's own memory, so the block must outlive every use and
    // nothing here is freed.
    void* value = nullptr;
    UINT length = 0;
    if (VerQueryValueW(block.data(), L"\\", &value, &length)) {
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        recordLine("version file=" + _version(fixed->dwFileVersionMS, fixed->dwFileVersionLS) +
                   " product=" + _version(fixed->dwProductVersionMS, fixed->dwProductVersionLS));
    }
    // The length is in bytes: one language and code page pair is two WORDs, hence 4. Further pairs
    // are not recorded.
    if (VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length) &&
        length >= 4) {
        const auto* pair = static_cast<const WORD*>(value);
        recordLine("translation " + std::to_string(pair[0]) + " " + std::to_string(pair[1]));
    }
    for (const wchar_t* name : {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName",
                                L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
        // The table name is the language and code page in hex, 0x0409 and 0x04e4 (1033 and 1252).
        // It is fixed, not built from the translation read above.
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
        if (VerQueryValueW(block.data(), path.c_str(), &value, &length) && length > 0) {
            recordLine("string " + _utf8(name) + "=" + _utf8(static_cast<const wchar_t*>(value)));
        }
    }
    return true;
}

void _recordIconGroup(HMODULE module, WORD id) {
    const HRSRC found =
        FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    if (found == nullptr) return;
    // The resource memory belongs to the module and stays valid until wmain calls FreeLibrary.
    const auto* group = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    // A 6-byte header (reserved, type, count), then 14-byte entries starting with width.
    const WORD count = *reinterpret_cast<const WORD*>(group + 4);
    std::string sizes;
    for (WORD i = 0; i < count; ++i) {
        // Entry 1 starts at byte 20. A byte cannot hold 256, so a width of 0 stands for it.
        const BYTE width = group[6 + 14 * i];
        if (i != 0) sizes += ',';
        sizes += std::to_string(width == 0 ? 256 : width);
    }
    recordLine("icon_group " + std::to_string(id) + " count=" + std::to_string(count) +
               " sizes=" + sizes);
}

void _recordManifest(HMODULE module) {
    const HRSRC found =
        FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    if (found == nullptr) return;
    const auto* text = static_cast<const char*>(LockResource(LoadResource(module, found)));
    // Resource text has no terminator, so its length comes from the resource size.
    std::string manifest(text, SizeofResource(module, found));
    // Keeps the manifest on one record line; a CR LF pair becomes two spaces.
    for (char& c : manifest) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    recordLine("manifest " + manifest);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 3;
    if (!_recordVersionBlock(argv[1])) return 2;
    // Mapped as data, the program's resources can be read without running any of its code.
    const HMODULE module =
        LoadLibraryExW(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr) return 2;
    _recordIconGroup(module, 101);
    _recordManifest(module);
    FreeLibrary(module);
    return 0;
}

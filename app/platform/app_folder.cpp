// SPDX-License-Identifier: MIT
#include "platform/app_folder.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>  // first: the headers below build on it

#include <knownfolders.h>
#include <shlobj.h>
#else
#include <dlfcn.h>
#include <pwd.h>
#include <unistd.h>
#endif

namespace tk::platform {
namespace {

// Works out the app's data folder and creates it. appDataFolder takes the user's data root and the
// host program's names, lets appFolderFor clean and join them, then checks the length before
// touching the disk. Names travel as UTF-8 and become paths only through fromUtf8. The Windows and
// other branches supply the same two functions, hostNames and roamingDataFolder, so the joining
// code is shared.
constexpr std::size_t kMaxFolderNameChars = 255;
constexpr std::size_t kMaxFolderPathChars = 260;

std::filesystem::path fromUtf8(std::string_view text) {
    // A path built from char8_t text is read as UTF-8 on every platform; plain char text would be
    // read in the native narrow encoding, which on Windows is often a different code page.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string toUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

bool isContinuationByte(char c) {
    // UTF-8 bytes after the first of a sequence have the form 10xxxxxx, so counting the other
    // bytes counts characters.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Cuts UTF-8 text after `limit` characters, never inside a multi-byte sequence.
std::string_view firstCharacters(std::string_view text, std::size_t limit) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cut falls at the start of the first character over the limit: for "aéb" and limit 2,
        // b is the third character and starts at byte 3, so both bytes of é are kept.
        if (!isContinuationByte(text[i]) && seen++ == limit) return text.substr(0, i);
    }
    return text;
}

// Length of a path as the system counts it: UTF-16 code units on Windows, characters elsewhere.
std::size_t pathLength(const std::filesystem::path& path) {
#ifdef _WIN32
    return path.native().size();
#else
    const std::string& text = path.native();
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !isContinuationByte(c); }));
#endif
}

bool isForbiddenInFolderName(char c) {
    return std::string_view(R"(<>:"/\|?*)").find(c) != std::string_view::npos;
}

bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::optional<std::string> cleanedOrNone(const std::optional<std::string>& name) {
    if (!name) return std::nullopt;
    std::string cleaned = cleanFolderName(*name);
    // A name made only of dots or white space cleans to nothing and counts as missing, so the
    // caller's fallback applies.
    if (cleaned.empty()) return std::nullopt;
    return cleaned;
}

#ifdef _WIN32

std::string wideToUtf8(const wchar_t* text, int length) {
    if (length <= 0) return {};
    // The first call only measures and the second converts. An explicit length means that no
    // terminator is counted or written.
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, nullptr, 0,
                                         nullptr, nullptr);
    if (size <= 0) return {};
    std::string result(static_cast<std::size_t>(size), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, result.data(), size,
                            nullptr, nullptr) != size) {
        return {};
    }
    return result;
}

std::filesystem::path hostProgramPath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        // A full buffer means that the path was cut off, so only a length below the buffer's size
        // is accepted. The buffer doubles from 260 until it has reached at least 32768 characters,
        // after which the path is given up as empty.
        if (length < buffer.size())
            return std::filesystem::path(std::wstring(buffer.data(), length));
        if (buffer.size() >= 32768) return {};
        buffer.resize(buffer.size() * 2);
    }
}

// One entry of the program's string version information, for US English and the given
// code page; none when the block or the entry is missing or empty.
std::optional<std::string> versionString(const std::vector<char>& block, const wchar_t* codePage,
                                         const wchar_t* entry) {
    const std::wstring query = std::wstring(L"\\StringFileInfo\\0409") + codePage + L"\\" + entry;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), query.c_str(), &value, &length) || value == nullptr ||
        length == 0) {
        return std::nullopt;
    }
    const auto* text = static_cast<const wchar_t*>(value);
    std::wstring_view view(text, length);
    // The reported length can include the terminator, which must not end up in a folder name.
    if (const auto end = view.find(L'\0'); end != std::wstring_view::npos)
        view = view.substr(0, end);
    if (view.empty()) return std::nullopt;
    return wideToUtf8(view.data(), static_cast<int>(view.size()));
}

std::optional<std::string> versionName(const std::vector<char>& block, const wchar_t* entry) {
    if (auto name = versionString(block, L"04e4", entry)) return name;
    return versionString(block, L"04b0", entry);
}

#else

std::optional<std::string> exportedName(const char* symbol) {
    // The symbol's address is used as the text itself, so the host must export a character array;
    // a pointer variable would have its own bytes read as text.
    const auto* text = static_cast<const char*>(dlsym(RTLD_DEFAULT, symbol));
    if (text == nullptr) return std::nullopt;
    return std::string(text);
}

std::filesystem::path homeFolder() {
    // An empty HOME counts as unset, and the user database is asked instead.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return {};
}

#endif

}  // namespace

#ifdef _WIN32

HostNames hostNames() {
    HostNames names;
    const std::filesystem::path program = hostProgramPath();
    // Set before the version lookups, so that every early return below still leaves the fallback
    // for the product name.
    names.programStem = toUtf8(program.stem());
    if (program.empty()) return names;

    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
    if (size == 0) return names;
    std::vector<char> block(size);
    if (!GetFileVersionInfoW(program.c_str(), 0, size, block.data())) return names;
    names.company = versionName(block, L"CompanyName");
    names.product = versionName(block, L"ProductName");
    return names;
}

std::filesystem::path roamingDataFolder() {
    PWSTR folder = nullptr;
    std::filesystem::path result;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder))) {
        result = std::filesystem::path(folder);
    }
    // Freed on failure as well; a null pointer is allowed here.
    CoTaskMemFree(folder);
    return result;
}

#else

HostNames hostNames() {
    HostNames names;
    names.company = exportedName("tovokesta_company_name");
    names.product = exportedName("tovokesta_product_name");
    std::error_code error;
    // If the link cannot be read, the error overload gives an empty path instead of throwing, and
    // the stem is empty.
    names.programStem = toUtf8(std::filesystem::read_symlink("/proc/self/exe", error).stem());
    return names;
}

std::filesystem::path roamingDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        std::filesystem::path folder(xdg);
        // A relative value is ignored, since it would make the folder depend on the current
        // directory.
        if (folder.is_absolute()) return folder;
    }
    std::filesystem::path home = homeFolder();
    if (home.empty()) return {};
    return home / ".local" / "share";
}

#endif

// Replacement comes first, then trimming, then the cut: "A/B: Co. " becomes "A_B_ Co. ", loses the
// space, then the dot, and ends as "A_B_ Co".
std::string cleanFolderName(std::string_view name) {
    std::string cleaned(name);
    for (char& c : cleaned) {
        if (isForbiddenInFolderName(c)) c = '_';
    }
    while (!cleaned.empty() && isWhiteSpace(cleaned.back())) cleaned.pop_back();
    while (!cleaned.empty() && cleaned.back() == '.') cleaned.pop_back();
    return std::string(firstCharacters(cleaned, kMaxFolderNameChars));
}

std::filesystem::path appFolderFor(const std::filesystem::path& roaming, const HostNames& names) {
    std::filesystem::path folder = roaming;
    // Cleaning has replaced slashes and colons, so a company name adds exactly one level and
    // cannot act as an absolute path, which /= would let replace the root.
    if (const auto company = cleanedOrNone(names.company)) folder /= fromUtf8(*company);
    const auto product = cleanedOrNone(names.product);
    folder /= fromUtf8(product ? *product : names.programStem);
    return folder;
}

std::optional<std::filesystem::path> appDataFolder() {
    const std::filesystem::path roaming = roamingDataFolder();
    if (roaming.empty()) return std::nullopt;
    std::filesystem::path folder = appFolderFor(roaming, hostNames());
    // Checked before anything is created, so a refused path leaves no folders behind. The whole
    // path counts, root included.
    if (pathLength(folder) > kMaxFolderPathChars) return std::nullopt;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The return value of create_directories is no test, as it is false for a folder that already
    // exists; the error code and the folder's presence decide.
    if (error || !std::filesystem::is_directory(folder, error)) return std::nullopt;
    return folder;
}

}  // namespace tk::platform

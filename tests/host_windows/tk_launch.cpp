// Test helper for the wine tests: starts a program with a command line that no shell can
// pass, such as one holding an unpaired surrogate, and returns its exit code.
//   tk_launch.exe <program> [argument ...]
// Each argument is quoted when it holds a blank; the text \uXXXX (four hex digits) in an
// argument becomes that UTF-16 code unit.
#include <windows.h>

#include <string>

namespace {

std::wstring _unescape(const std::wstring& text) {
    std::wstring result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, L"\\u") == 0 && i + 6 <= text.size()) {
            result += static_cast<wchar_t>(std::stoul(text.substr(i + 2, 4), nullptr, 16));
            i += 5;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::wstring _quoted(const std::wstring& argument) {
    return argument.find(L' ') == std::wstring::npos && !argument.empty()
               ? argument
               : L"\"" + argument + L"\"";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 3;
    std::wstring commandLine = _quoted(argv[1]);
    for (int i = 2; i < argc; ++i) commandLine += L" " + _quoted(_unescape(argv[i]));

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(argv[1], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return 4;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 4;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

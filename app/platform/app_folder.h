// SPDX-License-Identifier: MIT
#pragma once
// Where the application keeps its files: the user's roaming application-data folder, then
// a company folder and a product folder named after the host program's version information.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tk::platform {

// The names the host program carries: on Windows its string version information
// (language 0409, code page 04e4, else 04b0); on Linux the two C strings the host exports
// as `tovokesta_company_name` and `tovokesta_product_name`.
struct HostNames {
    std::optional<std::string> company;  // raw, not yet cleaned
    std::optional<std::string> product;
    std::string programStem;  // the host program's file name without extension
};

HostNames hostNames();

// Folder-name cleaning: < > : " / \ | ? * become '_', trailing white space then trailing dots
// are removed, the result is cut to 255 characters (code points, never inside a UTF-8
// sequence). Empty means missing.
std::string cleanFolderName(std::string_view name);

// Windows: the RoamingAppData known folder. Linux: $XDG_DATA_HOME, else ~/.local/share.
std::filesystem::path roamingDataFolder();

// roaming / company / product (company left out when missing, product replaced by the
// program stem when missing).
std::filesystem::path appFolderFor(const std::filesystem::path& roaming, const HostNames& names);

// The app folder for this process, created with its parents on first use. None when its
// path exceeds 260 characters (UTF-16 code units on Windows) or it cannot be created.
std::optional<std::filesystem::path> appDataFolder();

}  // namespace tk::platform

// SPDX-License-Identifier: MIT
#pragma once
// A folder of the test's own under the system's temporary folder, removed with everything in
// it when the TempDir goes away.
#include <filesystem>
#include <string>
#include <string_view>

#include <QTemporaryDir>

namespace tk::test {

class TempDir {
public:
    TempDir();  // throws std::runtime_error when the folder cannot be made

    const std::filesystem::path& path() const { return _path; }

    // Writes `bytes` to the file `relative` inside the folder (making parent folders), replacing
    // what was there, and gives the file's full path. Throws when the file cannot be written.
    std::filesystem::path write(const std::filesystem::path& relative,
                                std::string_view bytes) const;

private:
    QTemporaryDir _dir;
    std::filesystem::path _path;
};

// The whole content of a file; throws when it cannot be read.
std::string readFile(const std::filesystem::path& file);

}  // namespace tk::test

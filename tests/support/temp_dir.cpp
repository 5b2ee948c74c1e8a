// SPDX-License-Identifier: MIT
#include "temp_dir.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tk::test {

// Makes a uniquely named folder, then writes test files below it; a separate function reads a file
// back whole. Both directions use binary mode, so bytes such as \r\n come back unchanged, and
// failures to make, write or open are thrown.
TempDir::TempDir() : _dir(QDir::tempPath() + QStringLiteral("/tovokesta-test-XXXXXX")) {
    if (!_dir.isValid()) {
        throw std::runtime_error("cannot make a temporary folder: " +
                                 _dir.errorString().toStdString());
    }
    _path = std::filesystem::path(_dir.path().toStdString());
}

std::filesystem::path TempDir::write(const std::filesystem::path& relative,
                                     std::string_view bytes) const {
    const std::filesystem::path file = _path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may reach the disk only here, so the stream is checked after closing: a full
    // disk can show up this late.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    return file;
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tk::test

// SPDX-License-Identifier: MIT
#pragma once
// A real HTTPS catalogue server on loopback for tests: nginx, started through
// scripts/catalog-server with a certificate authority of its own, serving a temporary document
// folder that the test fills. Started by the constructor, stopped by the destructor.
#include <filesystem>
#include <string>
#include <string_view>

#include <QUrl>

#include "core/api.h"
#include "temp_dir.h"

namespace tk::test {

class LocalCatalogServer {
public:
    // The server's state and document folders lie in `folder` (relative) inside a temporary
    // folder of the server's own. Throws std::runtime_error when the server does not start.
    explicit LocalCatalogServer(const std::filesystem::path& folder = {});
    ~LocalCatalogServer();
    LocalCatalogServer(const LocalCatalogServer&) = delete;
    LocalCatalogServer& operator=(const LocalCatalogServer&) = delete;

    // Serves `bytes` as /tovokesta/data/<name> from now on.
    void writeDocument(const std::string& name, std::string_view bytes) const;

    const QUrl& baseUrl() const { return _baseUrl; }  // https://127.0.0.1:PORT/tovokesta
    const std::filesystem::path& caFile() const { return _caFile; }  // PEM

    // This server's address, trusting this server's authority: ready for an Api.
    CatalogServer catalogServer() const;

    // The server's certificate (for 127.0.0.1 and localhost, issued by caFile()) and key, for
    // test servers of other kinds that must pass as trusted.
    std::filesystem::path certificateFile() const;
    std::filesystem::path keyFile() const;

private:
    TempDir _dir;
    std::filesystem::path _root;  // _dir's path followed by the folder
    QUrl _baseUrl;
    std::filesystem::path _caFile;
};

}  // namespace tk::test

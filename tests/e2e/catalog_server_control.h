// SPDX-License-Identifier: MIT
#pragma once
// The local HTTPS catalogue server (scripts/catalog-server) under a test's control: it can be
// stopped and started again on the same address, as a real server goes down and comes back.
#include <QString>

namespace tk::e2e {

class CatalogServerControl {
public:
    // Serves the files of `docRoot`; the server's state (certificates, logs) goes to `stateDir`.
    CatalogServerControl(QString stateDir, QString docRoot);
    ~CatalogServerControl();  // stops the server
    CatalogServerControl(const CatalogServerControl&) = delete;
    CatalogServerControl& operator=(const CatalogServerControl&) = delete;

    // Starts the server; after the first start, on the port it had. Throws std::runtime_error
    // when it does not start.
    void start();
    void stop();

    // Known after the first start: https://127.0.0.1:PORT/tovokesta and the authority's PEM file.
    const QString& baseUrl() const { return _baseUrl; }
    const QString& caFile() const { return _caFile; }

private:
    QString _stateDir;
    QString _docRoot;
    QString _port = QStringLiteral("0");
    QString _baseUrl;
    QString _caFile;
};

}  // namespace tk::e2e

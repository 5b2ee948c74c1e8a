// SPDX-License-Identifier: MIT
#include "local_catalog_server.h"

#include <stdexcept>

#include <QProcess>
#include <QSslCertificate>

namespace tk::test {
namespace {

// Runs a web server for one test by calling an external script, once to start it and once to stop
// it, with the same state folder both times. The constructor makes the document folder first, then
// keeps the two lines the script prints: the base URL and the certificate file. Documents written
// later go into that same folder.
const QString kScript = QStringLiteral(TOVOKESTA_CATALOG_SERVER_SCRIPT);

// Runs the server script and gives its output lines; throws with its error output on failure.
QStringList _runScript(const QStringList& arguments) {
    QProcess process;
    process.start(kScript, arguments);
    // The wait is also false when the script could not be started; the exit code counts only after
    // a normal exit.
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        throw std::runtime_error("catalog-server " + arguments.join(u' ').toStdString() +
                                 " failed: " + process.readAllStandardError().toStdString());
    }
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

QString _native(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

}  // namespace

LocalCatalogServer::LocalCatalogServer(const std::filesystem::path& folder)
    : _root(_dir.path() / folder) {
    std::filesystem::create_directories(_root / "docs");
    const QStringList lines =
        _runScript({QStringLiteral("start"), _native(_root / "state"), _native(_root / "docs")});
    // Empty parts are dropped when the output is split, so the newline at the end does not count
    // as a third line.
    if (lines.size() != 2) {
        throw std::runtime_error("catalog-server start gave unexpected output: " +
                                 lines.join(u'|').toStdString());
    }
    _baseUrl = QUrl(lines[0]);
    _caFile = lines[1].toStdString();
}

LocalCatalogServer::~LocalCatalogServer() {
    // An exception leaving a destructor would end the whole test program. The script runs before
    // _dir is destroyed, so the state folder still exists.
    try {
        _runScript({QStringLiteral("stop"), _native(_root / "state")});
    } catch (const std::exception&) {
        // Nothing left to do: the test's own checks have already run.
    }
}

void LocalCatalogServer::writeDocument(const std::string& name, std::string_view bytes) const {
    // TempDir::write() wants a path relative to its own folder: with the folder "a", this gives
    // a/docs/<name>.
    _dir.write(std::filesystem::relative(_root, _dir.path()) / "docs" / name, bytes);
}

CatalogServer LocalCatalogServer::catalogServer() const {
    return CatalogServer{_baseUrl, QSslCertificate::fromPath(_native(_caFile), QSsl::Pem)};
}

std::filesystem::path LocalCatalogServer::certificateFile() const {
    return _root / "state" / "server.crt";
}

std::filesystem::path LocalCatalogServer::keyFile() const {
    return _root / "state" / "server.key";
}

}  // namespace tk::test

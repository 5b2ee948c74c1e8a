// SPDX-License-Identifier: MIT
#include "catalog_server_control.h"

#include <stdexcept>
#include <utility>

#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace tk::e2e {
namespace {

// Starts and stops a catalogue server by running a script and waiting for it; a failed launch, a
// 60-second timeout, a crash or a non-zero exit code becomes an exception with the script's error
// output.
QStringList _runScript(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(TOVOKESTA_CATALOG_SERVER_SCRIPT), arguments);
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        throw std::runtime_error("catalog-server " + arguments.join(u' ').toStdString() +
                                 " failed: " + process.readAllStandardError().toStdString());
    }
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace

CatalogServerControl::CatalogServerControl(QString stateDir, QString docRoot)
    : _stateDir(std::move(stateDir)), _docRoot(std::move(docRoot)) {}

CatalogServerControl::~CatalogServerControl() {
    // An exception leaving a destructor would end the process.
    try {
        stop();
    } catch (const std::exception&) {
        // The server's folder goes away with the test; nothing else to do.
    }
}

void CatalogServerControl::start() {
    // After a first start _port holds the port found in the base URL, so a later start passes the
    // same one.
    const QStringList lines = _runScript({QStringLiteral("start"), _stateDir, _docRoot, _port});
    // Exactly two non-empty lines are accepted: base URL, then CA file.
    if (lines.size() != 2) {
        throw std::runtime_error("catalog-server start gave: " + lines.join(u'|').toStdString());
    }
    _baseUrl = lines[0];
    _caFile = lines[1];
    _port = QString::number(QUrl(_baseUrl).port());
}

void CatalogServerControl::stop() {
    _runScript({QStringLiteral("stop"), _stateDir});
}

}  // namespace tk::e2e

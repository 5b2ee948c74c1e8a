// SPDX-License-Identifier: MIT
#include "platform/folder_owner.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDebug>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QSet>
#include <QSysInfo>
#include <QThread>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace tk::platform {
namespace {

constexpr const char* kLockFileName = "instance.lock";
// What a later start sends, and what the owner answers once it has asked for its window.
constexpr QByteArrayView kShowRequest = "show\n";
constexpr QByteArrayView kShownAnswer = "shown\n";
// How long a later start tries to reach the owner: the owner listens only just after taking
// the lock, so the first attempts may come too early.
constexpr int kHandOverMs = 5000;
constexpr int kAnswerMs = 3000;

QString _toQString(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

// Asks the owner of the socket `name` to show its window; true once it answered so.
bool _handOver(const QString& name) {
#if defined(_WIN32)
    // The start the user just made may bring a window to the front; the owner may only when
    // this process lets it.
    AllowSetForegroundWindow(ASFW_ANY);
#endif
    const QDeadlineTimer deadline(kHandOverMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(int(std::max<qint64>(deadline.remainingTime(), 1)))) {
            socket.write(kShowRequest.data(), kShowRequest.size());
            QByteArray answer;
            const QDeadlineTimer answering(kAnswerMs);
            while (!answer.endsWith('\n') && !answering.hasExpired() &&
                   socket.waitForReadyRead(int(std::max<qint64>(answering.remainingTime(), 1)))) {
                answer += socket.readAll();
            }
            return answer == kShownAnswer;
        }
        QThread::msleep(50);
    }
    return false;
}

// Reads a later start's request: one short line. Whatever it is, the connection then ends.
void _answer(QLocalSocket& socket, const std::function<void()>& onShowRequest) {
    if (!socket.canReadLine() && socket.bytesAvailable() < qint64(kShowRequest.size())) return;
    if (socket.readLine(kShowRequest.size() + 1) == kShowRequest) {
        if (onShowRequest) onShowRequest();
        socket.write(kShownAnswer.data(), kShownAnswer.size());
    }
    socket.disconnectFromServer();
}

// Whether the lock that someone holds names this very process. The copy that wrote it has died
// and this process has been given its id since: QLockFile takes a lock whose process runs for
// a live one, and no live copy can have this process's id. Wine gives the processes of every
// new wineserver the same ids again, so a copy killed there leaves such a lock for the next.
// The lock files that the owners alive in this process hold.
QSet<QString>& _heldHere() {
    static QSet<QString> held;
    return held;
}

bool _namesThisProcess(const QLockFile& lock, const QString& file) {
    if (_heldHere().contains(file)) return false;  // an owner in this process holds it
    qint64 pid = 0;
    QString host;
    QString app;
    return lock.error() == QLockFile::LockFailedError && lock.getLockInfo(&pid, &host, &app) &&
           pid == QCoreApplication::applicationPid() && host == QSysInfo::machineHostName();
}

// Whether the lock that someone holds was left by a copy that died, beyond what QLockFile
// itself finds (it takes a lock whose process id names a running process for a live one).
bool _leftByACopyThatDied(const QLockFile& lock, const QString& file) {
    if (_namesThisProcess(lock, file)) return true;
#if defined(_WIN32)
    // A live owner keeps its lock file open, without letting others delete it; only once its
    // process has ended can the file be removed. An id in the file may meanwhile name another
    // process, one whose name Qt cannot read, which it then takes for a live owner (wine).
    return lock.error() == QLockFile::LockFailedError && !_heldHere().contains(file);
#else
    return false;
#endif
}

}  // namespace

FolderOwner::FolderOwner() = default;
FolderOwner::~FolderOwner() {
    if (_lock) _heldHere().remove(_lock->fileName());
}

QString FolderOwner::serverName(const std::filesystem::path& folder) {
    const QByteArray digest = QCryptographicHash::hash(
        _toQString(std::filesystem::absolute(folder).lexically_normal()).toUtf8(),
        QCryptographicHash::Sha256);
    return QStringLiteral("tovokesta-") + QString::fromLatin1(digest.toHex().left(32));
}

FolderOwner::Claim FolderOwner::claim(const std::filesystem::path& folder,
                                      std::function<void()> onShowRequest) {
    const QString file = _toQString(folder / kLockFileName);
    auto lock = std::make_unique<QLockFile>(file);
    // A live owner's lock never goes stale with age; only its process's end makes it stale.
    lock->setStaleLockTime(0);
    const QString name = serverName(folder);
    if (!lock->tryLock(0) && _leftByACopyThatDied(*lock, file) && lock->removeStaleLockFile()) {
        lock->tryLock(0);
    }
    if (!lock->isLocked()) {
        if (lock->error() == QLockFile::LockFailedError) {
            return Claim{_handOver(name) ? Outcome::HandedOver : Outcome::Unanswered, nullptr};
        }
        // No lock can be made here (a read-only folder): nothing this copy writes could land
        // anyway, so it runs without one.
        qWarning() << "Cannot lock the data folder" << _toQString(folder) << ":" << lock->error();
        lock.reset();
    }
    std::unique_ptr<FolderOwner> owner(new FolderOwner);
    if (lock) _heldHere().insert(file);
    owner->_lock = std::move(lock);
    owner->_listen(name, std::move(onShowRequest));
    return Claim{Outcome::Owned, std::move(owner)};
}

void FolderOwner::_listen(const QString& name, std::function<void()> onShowRequest) {
    _server = std::make_unique<QLocalServer>();
    // A socket file left by a copy that died would block the name; this copy holds the lock, so
    // no live copy listens there.
    QLocalServer::removeServer(name);
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!_server->listen(name)) {
        qWarning() << "Cannot listen for later starts on" << name << ":" << _server->errorString();
        return;
    }
    QObject::connect(_server.get(), &QLocalServer::newConnection, _server.get(),
                     [server = _server.get(), onShowRequest = std::move(onShowRequest)] {
                         while (QLocalSocket* socket = server->nextPendingConnection()) {
                             QObject::connect(socket, &QLocalSocket::disconnected, socket,
                                              &QObject::deleteLater);
                             QObject::connect(
                                 socket, &QLocalSocket::readyRead, socket,
                                 [socket, onShowRequest] { _answer(*socket, onShowRequest); });
                         }
                     });
}

}  // namespace tk::platform

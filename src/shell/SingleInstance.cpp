/*
 * Keeps one program per user and data folder. TakeLock tries the lock file without waiting. When
 * another program holds it, TakeLock connects to that program's local socket and sends the raise
 * request, waiting up to a second for each of the connection, the write and the answer. Listen,
 * called once the lock is held, clears a stale socket and answers requests by calling BringToFront
 * and replying. The socket name joins the user id with a hash of the data folder, so users and
 * folders do not collide.
 */
#include "shell/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace {

constexpr int AnswerWaitMs = 1000;

} // namespace

TSingleInstance::TSingleInstance(const QString& DataFolder)
    : v_DataFolder(DataFolder), v_Lock(QDir(DataFolder).filePath(QStringLiteral("Ventorama.lock")))
{
    // A running program keeps its lock however long it runs; only a dead one loses it.
    v_Lock.setStaleLockTime(0);
}

TSingleInstance::~TSingleInstance() = default;

QString TSingleInstance::ServerName(const QString& DataFolder)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    // The first 16 hex digits of the SHA-256 of the absolute path, giving a name such as
    // "ventorama-1000-" followed by those digits in the runtime or temp folder.
    const QByteArray key = QCryptographicHash::hash(QDir(DataFolder).absolutePath().toUtf8(),
                                                    QCryptographicHash::Sha256)
                               .toHex()
                               .left(16);
    return QDir(folder).filePath(
        QStringLiteral("ventorama-%1-%2").arg(getuid()).arg(QString::fromLatin1(key)));
}

bool TSingleInstance::TakeLock()
{
    if (v_Lock.tryLock(0))
        return true;
    QLocalSocket socket;
    socket.connectToServer(ServerName(v_DataFolder));
    if (socket.waitForConnected(AnswerWaitMs)) {
        socket.write(RaiseRequest);
        socket.waitForBytesWritten(AnswerWaitMs);
        // The answer is waited for but not read; the result is false either way.
        socket.waitForReadyRead(AnswerWaitMs);
    }
    return false;
}

void TSingleInstance::Listen(std::function<void()> BringToFront)
{
    const QString name = ServerName(v_DataFolder);
    // We hold the lock: a socket left there is a dead program's.
    QLocalServer::removeServer(name);
    v_Server = std::make_unique<QLocalServer>();
    // Only the same user can connect.
    v_Server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(v_Server.get(), &QLocalServer::newConnection, this, [this, BringToFront] {
        // Takes every pending connection, since one signal can stand for several.
        while (QLocalSocket* socket = v_Server->nextPendingConnection()) {
            // Each socket frees itself when the other side disconnects.
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, socket, [socket, BringToFront] {
                // Compared without the newline, so the request is recognised whatever line end
                // follows "raise".
                if (!socket->readAll().contains(RaiseRequest.trimmed()))
                    return;
                BringToFront();
                socket->write(RaiseReply);
            });
        }
    });
    v_Server->listen(name);
}

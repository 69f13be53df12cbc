#pragma once

#include <QLockFile>
#include <QObject>

#include <functional>
#include <memory>

class QLocalServer;

// One running program per user and data folder: a lock file in the data folder names the
// running program, and a local socket in the user's runtime folder lets a second start
// ask it to come to the front. A lock left by a program that died is taken over.
class TSingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit TSingleInstance(const QString& DataFolder);
    ~TSingleInstance() override;

    // Takes the lock; false when another program holds it, which has then been asked to
    // come to the front (or could not be reached).
    bool TakeLock();
    // Serves the requests of later starts with BringToFront.
    void Listen(std::function<void()> BringToFront);

    // Where the socket of the program for DataFolder listens.
    static QString ServerName(const QString& DataFolder);
    static inline const QByteArray RaiseRequest = "raise\n";
    static inline const QByteArray RaiseReply = "raised\n";

private:
    QString v_DataFolder;
    QLockFile v_Lock;
    std::unique_ptr<QLocalServer> v_Server;
};

/*
 * Checks that a data folder is held by one program at a time. TSingleInstance objects are tested
 * directly: the holder of a folder's lock listens, a refused second attempt brings it forward, and
 * a lock in another folder is separate. TProgramStarts then runs the real executable with its XDG
 * folders inside a temporary home, and reads the lock file's pid to see which process holds the
 * folder.
 */
#include "OnlineTestSupport.h"
#include "shell/SingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(SingleInstance, ASecondHolderIsRefusedAndAsksTheFirstToComeForward)
{
    QTemporaryDir folder;
    TSingleInstance first(folder.path());
    ASSERT_TRUE(first.TakeLock());
    bool broughtForward = false;
    // The flag is set only by this callback, so ServeUntil polls until the refused second attempt
    // reaches the listener.
    first.Listen([&] { broughtForward = true; });

    TSingleInstance second(folder.path());
    EXPECT_FALSE(second.TakeLock());
    EXPECT_TRUE(ServeUntil([&] { return broughtForward; }));

    TSingleInstance elsewhere(QDir(folder.path()).filePath(QStringLiteral("other")));
    // The subfolder is created after the object is built but before TakeLock is called.
    QDir().mkpath(QDir(folder.path()).filePath(QStringLiteral("other")));
    EXPECT_TRUE(elsewhere.TakeLock()) << "another data folder is another program";
}

// The real program, started as a person starts it, on folders of its own.
class TProgramStarts : public ::testing::Test
{
protected:
    TProgramStarts()
    {
        QDir(v_Home.path()).mkpath(QStringLiteral("run"));
        // Owner-only access on the runtime folder is what the XDG specification asks of
        // XDG_RUNTIME_DIR.
        QFile::setPermissions(v_Home.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        v_Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        v_Environment.insert(QStringLiteral("XDG_CONFIG_HOME"), v_Home.filePath("config"));
        v_Environment.insert(QStringLiteral("XDG_DATA_HOME"), v_Home.filePath("data"));
        v_Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), v_Home.filePath("run"));
    }

    std::unique_ptr<QProcess> Start()
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(v_Environment);
        process->start(QStringLiteral(VENTORAMA_BIN_DIR "/Ventorama"), {});
        EXPECT_TRUE(process->waitForStarted(30000));
        return process;
    }

    // The process that holds the lock of the data folder, 0 when none does.
    qint64 LockHolder() const
    {
        // getLockInfo reads the pid stored in the file even when that process has died, so after a
        // kill this still names the dead program until another start replaces it.
        QLockFile lock(v_Home.filePath(QStringLiteral("data/NordClima/Ventorama/Ventorama.lock")));
        qint64 pid = 0;
        QString host;
        QString program;
        return lock.getLockInfo(&pid, &host, &program) ? pid : 0;
    }

    QTemporaryDir v_Home;
    QProcessEnvironment v_Environment = QProcessEnvironment::systemEnvironment();
};

TEST_F(TProgramStarts, ASecondStartEndsAtOnceAndADeadProgramsLockIsTakenOver)
{
    std::unique_ptr<QProcess> first = Start();
    ASSERT_TRUE(ServeUntil([&] { return LockHolder() == first->processId(); }));
    // A system entry such as a socket in the runtime folder shows the first program is listening
    // before the second is started.
    ASSERT_TRUE(ServeUntil([&] {
        return !QDir(v_Home.filePath("run"))
                    .entryList(QDir::System | QDir::NoDotAndDotDot)
                    .isEmpty();
    })) << "the first program listens";

    std::unique_ptr<QProcess> second = Start();
    ASSERT_TRUE(second->waitForFinished(30000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_EQ(LockHolder(), first->processId());

    // kill gives the program no chance to release its lock, so the file left behind names a dead
    // holder for the third start to take over.
    first->kill();
    ASSERT_TRUE(first->waitForFinished(30000));
    std::unique_ptr<QProcess> third = Start();
    EXPECT_TRUE(ServeUntil([&] { return LockHolder() == third->processId(); }))
        << "the dead program's lock is taken over";
    EXPECT_EQ(third->state(), QProcess::Running);
    third->kill();
    third->waitForFinished(30000);
}

} // namespace

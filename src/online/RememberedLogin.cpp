#include "online/RememberedLogin.h"

#include "foundation/SettingsManager.h"

#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace {

constexpr int KeyringWaitMs = 5000;
const QString PasswordKey = QStringLiteral("Password");

// Runs a keyring job to its end; whether it succeeded.
bool RunJob(QKeychain::Job& Job)
{
    Job.setAutoDelete(false);
    Job.setInsecureFallback(false);
    Job.setKey(PasswordKey);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&Job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(KeyringWaitMs, &loop, &QEventLoop::quit);
    Job.start();
    if (!finished)
        loop.exec();
    return finished && Job.error() == QKeychain::NoError;
}

} // namespace

QString TRememberedLogin::GetEmail()
{
    return TSettingsManager::GetKey(Section, QStringLiteral("Mail"), {});
}

void TRememberedLogin::SetEmail(const QString& EMail)
{
    TSettingsManager::SetKey(Section, QStringLiteral("Mail"), EMail.trimmed());
}

QString TRememberedLogin::GetPassword()
{
    QKeychain::ReadPasswordJob job(KeychainService);
    return RunJob(job) ? job.textData() : QString();
}

bool TRememberedLogin::SetPassword(const QString& Password)
{
    if (Password.isEmpty()) {
        QKeychain::DeletePasswordJob job(KeychainService);
        return RunJob(job);
    }
    QKeychain::WritePasswordJob job(KeychainService);
    job.setTextData(Password);
    return RunJob(job);
}

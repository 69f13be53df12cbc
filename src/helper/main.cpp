// Helper: puts the downloaded new version of Ventorama in place of the old one in its own
// folder, then starts it. Started by Ventorama, which has just ended; no arguments.
#include "helper/HelperRenew.h"

#include <QCoreApplication>
#include <QSettings>
#include <QThread>

#include <iostream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Lets the window program end and release its file.
    QThread::msleep(1000);
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope,
                             QStringLiteral("NordClima"), QStringLiteral("Ventorama"));
    try {
        HelperRenew::Run(QCoreApplication::applicationDirPath(), settings);
    } catch (const HelperRenew::TRenewError& error) {
        std::cout << error.GetKind() << ": " << error.what() << std::endl;
        return 1;
    }
    return 0;
}

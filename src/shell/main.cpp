#include "shell/MainUI.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("NordClima"));
    QApplication::setApplicationName(QStringLiteral("Ventorama"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    TFrm_Ventorama window;
    window.show();
    window.StartDatabases();
    return app.exec();
}

/*
 * Sets the application's identity, the Fusion style and the style sheet from the resource. It also
 * wraps every event delivery, so that a std::exception escaping a handler is reported instead of
 * leaving the event loop. The report goes to a function-local static handler set by
 * SetLastResortHandler, or to a warning when none is set.
 */
#include "shell/VentoramaApplication.h"

#include <QDebug>
#include <QFile>
#include <QIcon>

#include <exception>

namespace {

TVentoramaApplication::TErrorHandler& LastResort()
{
    static TVentoramaApplication::TErrorHandler handler;
    return handler;
}

} // namespace

TVentoramaApplication::TVentoramaApplication(int& Argc, char** Argv) : QApplication(Argc, Argv)
{
    setOrganizationName(QStringLiteral("NordClima"));
    setApplicationName(QStringLiteral("Ventorama"));
    // The desktop matches the window to its menu entry and icon by these.
    setDesktopFileName(QStringLiteral("io.ventorama.Ventorama"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("io.ventorama.Ventorama")));
    setStyle(QStringLiteral("Fusion"));
    Q_INIT_RESOURCE(ventorama);
    QFile styleSheet(QStringLiteral(":/ventorama.qss"));
    // A missing or unreadable style sheet silently leaves the default look.
    if (styleSheet.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(styleSheet.readAll()));
}

bool TVentoramaApplication::notify(QObject* Receiver, QEvent* Event)
{
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const std::exception& error) {
        const QString message = QString::fromUtf8(error.what());
        // An empty handler means none was set, so the message goes to qWarning.
        if (LastResort())
            LastResort()(message);
        else
            qWarning().noquote() << message;
    }
    // After a caught exception the event counts as not handled.
    return false;
}

void TVentoramaApplication::SetLastResortHandler(TErrorHandler Handler)
{
    LastResort() = std::move(Handler);
}

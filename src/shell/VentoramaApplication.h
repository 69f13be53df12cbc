#pragma once

#include <QApplication>

#include <functional>

// The application object: an exception that a handler let through to the event loop goes
// to the last-resort handler (the main window's error panel) instead of ending the program.
class TVentoramaApplication : public QApplication
{
    Q_OBJECT

public:
    using TErrorHandler = std::function<void(const QString& Message)>;

    TVentoramaApplication(int& Argc, char** Argv);

    bool notify(QObject* Receiver, QEvent* Event) override;

    // Who shows such an error; without one it goes to the standard error output.
    static void SetLastResortHandler(TErrorHandler Handler);
};

#pragma once

#include <QString>

#include <functional>

class QWidget;
class TScreenServices;

// The file dialogs of exported projects ("*.exp"), and the export or import itself.
class TExportDialog
{
public:
    // Runs an export or import on a thread of its own, with the busy cursor, while Screen
    // and the command list wait (the window still repaints). Afterwards, on this thread, a
    // failure's message goes to the error strip and Done hears whether it succeeded.
    static void Run(TScreenServices& Services, QWidget* Screen, std::function<void()> Work,
                    std::function<void(bool Succeeded)> Done = {});
    // The file to write an export to, with the extension added; empty when cancelled.
    static QString AskExportFile(QWidget* Parent);
    // The export file to import; empty when cancelled.
    static QString AskImportFile(QWidget* Parent);
};

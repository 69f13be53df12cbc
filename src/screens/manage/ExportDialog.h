#pragma once

#include <QString>

#include <functional>

class QWidget;
class TScreenServices;

// The file dialogs of exported projects ("*.exp"), and the export or import itself.
class TExportDialog
{
public:
    // Runs an export or import with the busy cursor; a failure's message goes to the
    // error strip. Whether it succeeded.
    static bool Run(TScreenServices& Services, const std::function<void()>& Work);
    // The file to write an export to, with the extension added; empty when cancelled.
    static QString AskExportFile(QWidget* Parent);
    // The export file to import; empty when cancelled.
    static QString AskImportFile(QWidget* Parent);
};

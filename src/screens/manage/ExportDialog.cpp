/*
 * Shows the open and save dialogs for exported project files and runs an export or import on a
 * worker thread. Run disables the screen and the command list, sets the busy cursor, and starts a
 * QThread. The worker and the finished handler share one message string. Once the thread finishes,
 * the handler runs in the screen's thread, restores the interface, reports any failure and then
 * calls Done.
 */
#include "screens/manage/ExportDialog.h"

#include "foundation/BaseMsg.h"
#include "widgets/ScreenServices.h"
#include "widgets/ShortMessage.h"

#include <QApplication>
#include <QFileDialog>
#include <QThread>

#include <memory>

namespace {

// Both file dialogs use the same filter, so saving and opening offer the same "*.exp" files.
QString Filter()
{
    return TBaseMsg::GetUnicodeString(53) + QStringLiteral(" (*.exp)");
}

} // namespace

QString TExportDialog::AskExportFile(QWidget* Parent)
{
    QFileDialog dialog(Parent, TBaseMsg::GetUnicodeString(54), QString(), Filter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("exp"));
    // selectedFiles().value(0) gives an empty string rather than failing if the list were empty. A
    // cancelled dialog also gives an empty string.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString TExportDialog::AskImportFile(QWidget* Parent)
{
    return QFileDialog::getOpenFileName(Parent, TBaseMsg::GetUnicodeString(55), QString(),
                                        Filter());
}

void TExportDialog::Run(TScreenServices& Services, QWidget* Screen, std::function<void()> Work,
                        std::function<void(bool Succeeded)> Done)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Screen->setEnabled(false);
    Services.EnableCommands(false);
    // The worker writes this shared string and the finished handler reads it afterwards. Both
    // lambdas hold a copy of the pointer, so the string outlives whichever of them ends first. An
    // empty string means the work succeeded.
    auto failure = std::make_shared<QString>();
    QThread* thread = QThread::create([Work = std::move(Work), failure] {
        try {
            Work();
        } catch (const std::exception& error) {
            *failure = QString::fromUtf8(error.what());
        }
    });
    // Screen is the connection's context, so the handler runs in Screen's thread and is dropped if
    // Screen is destroyed first.
    QObject::connect(thread, &QThread::finished, Screen,
                     [thread, failure, Screen, &Services, Done = std::move(Done)] {
                         // deleteLater rather than delete, because the handler is still running
                         // inside the thread object's finished signal.
                         thread->deleteLater();
                         QApplication::restoreOverrideCursor();
                         Screen->setEnabled(true);
                         Services.EnableCommands(true);
                         if (!failure->isEmpty()) {
                             Services.ErrorStrip().ShowText(*failure);
                             Services.ErrorStrip().show();
                         }
                         // Done is optional. It is called after the interface is enabled again, so
                         // it may start other commands.
                         if (Done)
                             Done(failure->isEmpty());
                     });
    thread->start();
}

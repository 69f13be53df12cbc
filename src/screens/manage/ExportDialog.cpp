#include "screens/manage/ExportDialog.h"

#include "foundation/BaseMsg.h"
#include "widgets/ScreenServices.h"
#include "widgets/ShortMessage.h"

#include <QApplication>
#include <QFileDialog>

namespace {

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
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString TExportDialog::AskImportFile(QWidget* Parent)
{
    return QFileDialog::getOpenFileName(Parent, TBaseMsg::GetUnicodeString(55), QString(),
                                        Filter());
}

bool TExportDialog::Run(TScreenServices& Services, const std::function<void()>& Work)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        Work();
    } catch (const std::exception& error) {
        QApplication::restoreOverrideCursor();
        Services.ErrorStrip().ShowText(QString::fromUtf8(error.what()));
        Services.ErrorStrip().show();
        return false;
    }
    QApplication::restoreOverrideCursor();
    return true;
}

/*
 * Registers one adapter with TFormTranslation that passes the item texts of combo boxes, list
 * widgets and tab widgets, and the name filters of file dialogs, through the given term.
 */
#include "widgets/WidgetTranslation.h"

#include "foundation/FormTranslation.h"

#include <QComboBox>
#include <QFileDialog>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

bool TranslateLists(QObject* object, const TFormTranslation::TTerm& term)
{
    // Empty texts stay as they are and are never passed to term.
    const auto translated = [&](const QString& text) { return text.isEmpty() ? text : term(text); };
    if (auto* combo = qobject_cast<QComboBox*>(object)) {
        // Blocking signals keeps renamed items from raising change signals in the form.
        const QSignalBlocker blocker(combo);
        for (int i = 0; i < combo->count(); ++i)
            combo->setItemText(i, translated(combo->itemText(i)));
        return true;
    }
    if (auto* list = qobject_cast<QListWidget*>(object)) {
        const QSignalBlocker blocker(list);
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setText(translated(list->item(i)->text()));
        return true;
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(object)) {
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabText(i, translated(tabs->tabText(i)));
        return true;
    }
    if (auto* dialog = qobject_cast<QFileDialog*>(object)) {
        QStringList filters = dialog->nameFilters();
        for (QString& filter : filters)
            filter = translated(filter);
        dialog->setNameFilters(filters);
        return true;
    }
    return false;
}

} // namespace

void RegisterWidgetTranslation()
{
    // A static local is initialised on the first call only, so repeated calls add the adapter just
    // once.
    static const bool registered = [] {
        TFormTranslation::AddListAdapter(TranslateLists);
        return true;
    }();
    Q_UNUSED(registered);
}

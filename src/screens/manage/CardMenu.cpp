/*
 * A popup menu with four actions, built once, one per TCommand. Each action's position equals its
 * command value, and its trigger emits CommandChosen with that value. ShowBeside sets the hover
 * help and the captions again before every popup, so the current language shows without rebuilding
 * the menu.
 */
#include "screens/manage/CardMenu.h"

#include "foundation/BaseMsg.h"
#include "widgets/Caption.h"

namespace {

// The order must match TCommand, because Captions[command] and actions().at(command) are both
// indexed by the enum value.
const char* const Captions[] = {"Edit", "Copy", "Export", "Delete"};

} // namespace

TCardMenu::TCardMenu(const char* Name, const std::array<int, 4>& HelpMsgNrs, QWidget* Parent)
    : QMenu(Parent), v_HelpMsgNrs(HelpMsgNrs)
{
    setObjectName(QString::fromLatin1(Name));
    for (int command = Edit; command <= Delete; ++command) {
        QAction* action = addAction(Caption(QString::fromLatin1(Captions[command])));
        connect(action, &QAction::triggered, this,
                [this, command] { Q_EMIT CommandChosen(static_cast<TCommand>(command)); });
    }
}

void TCardMenu::ShowBeside(const QWidget* Card)
{
    DefineShortHelp();
    // Captions in the language of the moment: the menu is made once.
    for (int command = Edit; command <= Delete; ++command)
        actions().at(command)->setText(Caption(QString::fromLatin1(Captions[command])));
    // The point lies 8 pixels right of Card's right edge, at its top, and is mapped to screen
    // coordinates for popup.
    popup(Card->mapToGlobal(QPoint(Card->width() + 8, 0)));
}

void TCardMenu::DefineShortHelp()
{
    for (int command = Edit; command <= Delete; ++command)
        actions().at(command)->setStatusTip(
            v_HelpMsgNrs[command] ? TBaseMsg::GetUnicodeString(v_HelpMsgNrs[command]) : QString());
}

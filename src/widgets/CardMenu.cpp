/*
 * Pop-up menu of card commands, built once from (command, help message number) pairs with one
 * action per pair in list order, so the action at index i belongs to v_Items[i]. Choosing an item
 * emits CommandChosen, and ShowBeside refreshes help and captions before each popup.
 */
#include "widgets/CardMenu.h"

#include "foundation/BaseMsg.h"
#include "foundation/Caption.h"

namespace {

// Indexed by TCommand value, so its order must follow the enum, Edit 0 to Delete 3.
const char* const Captions[] = {"Edit", "Copy", "Export", "Delete"};

QString CommandCaption(TCardMenu::TCommand Command)
{
    return Caption(QString::fromLatin1(Captions[Command]));
}

} // namespace

TCardMenu::TCardMenu(const char* Name, std::vector<TItem> Items, QWidget* Parent)
    : QMenu(Parent), v_Items(std::move(Items))
{
    setObjectName(QString::fromLatin1(Name));
    for (const auto& [command, helpMsgNr] : v_Items) {
        QAction* action = addAction(CommandCaption(command));
        // Before C++20 a structured binding cannot be captured, hence the init-capture copy of
        // command.
        connect(action, &QAction::triggered, this,
                [this, command = command] { Q_EMIT CommandChosen(command); });
    }
}

void TCardMenu::ShowBeside(const QWidget* Card)
{
    DefineShortHelp();
    // Captions in the language of the moment: the menu is made once.
    for (std::size_t i = 0; i < v_Items.size(); ++i)
        actions().at(static_cast<int>(i))->setText(CommandCaption(v_Items[i].first));
    popup(Card->mapToGlobal(QPoint(Card->width() + 8, 0)));
}

void TCardMenu::DefineShortHelp()
{
    for (std::size_t i = 0; i < v_Items.size(); ++i) {
        // A number of 0 clears the status tip.
        const int helpMsgNr = v_Items[i].second;
        actions()
            .at(static_cast<int>(i))
            ->setStatusTip(helpMsgNr ? TBaseMsg::GetUnicodeString(helpMsgNr) : QString());
    }
}

QAction* TCardMenu::Action(TCommand Command) const
{
    for (std::size_t i = 0; i < v_Items.size(); ++i)
        if (v_Items[i].first == Command)
            return actions().at(static_cast<int>(i));
    return nullptr;
}

#pragma once

#include <QMenu>

#include <utility>
#include <vector>

// The menu beside a card or a tree row: some of Edit, Copy, Export, Delete.
class TCardMenu : public QMenu
{
    Q_OBJECT

public:
    enum TCommand
    {
        Edit,
        Copy,
        Export,
        Delete
    };
    // A command of the menu with its hover help (0: none).
    using TItem = std::pair<TCommand, int>;

    TCardMenu(const char* Name, std::vector<TItem> Items, QWidget* Parent);

    // Shows the menu 8 to the right of Card, at its top, kept on the screen.
    void ShowBeside(const QWidget* Card);
    void DefineShortHelp();
    // The menu's item of Command; nullptr when the menu has none.
    QAction* Action(TCommand Command) const;

Q_SIGNALS:
    void CommandChosen(TCommand Command);

private:
    std::vector<TItem> v_Items;
};

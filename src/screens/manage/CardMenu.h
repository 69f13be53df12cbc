#pragma once

#include <QMenu>

#include <array>

// The menu beside a client's or a project's card: Edit, Copy, Export, Delete.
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

    // The hover help of each command, in command order (0: none).
    TCardMenu(const char* Name, const std::array<int, 4>& HelpMsgNrs, QWidget* Parent);

    // Shows the menu 8 to the right of Card, at its top, kept on the screen.
    void ShowBeside(const QWidget* Card);
    void DefineShortHelp();

Q_SIGNALS:
    void CommandChosen(TCommand Command);

private:
    std::array<int, 4> v_HelpMsgNrs;
};

class TFrm_ClientMenu : public TCardMenu
{
    Q_OBJECT

public:
    explicit TFrm_ClientMenu(QWidget* Parent) : TCardMenu("ClientMenu", {0, 159, 163, 161}, Parent)
    {
    }
};

class TFrm_ProjectMenu : public TCardMenu
{
    Q_OBJECT

public:
    explicit TFrm_ProjectMenu(QWidget* Parent)
        : TCardMenu("ProjectMenu", {325, 320, 326, 323}, Parent)
    {
    }
};

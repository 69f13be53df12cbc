#pragma once

#include <QFrame>

class QLabel;
class QPushButton;
class QToolButton;

// A card of a list of clients or projects: its name (a button that chooses it), a menu
// button, and "More information" that unfolds the details below the name.
class TCard : public QFrame
{
    Q_OBJECT

public:
    explicit TCard(QWidget* Parent = nullptr);

    // Long names are elided; the full name is the tool tip and the accessible name.
    void Show(const QString& Name, const QString& Details, bool Selected);
    void SetExpanded(bool Expanded);
    bool IsExpanded() const { return v_Expanded; }
    void SetHelp(const QString& NameHelp, const QString& MenuHelp, const QString& MoreHelp,
                 const QString& LessHelp);
    QString Name() const { return v_Name; }

    static constexpr int CardWidth = 170;
    static constexpr int CardHeight = 75;

Q_SIGNALS:
    void Chosen();
    void MenuWanted();
    void ExpandWanted(bool Expanded);

private:
    void ShowExpander();

    QPushButton* Btn_Name = nullptr;
    QToolButton* Btn_Menu = nullptr;
    QPushButton* Btn_More = nullptr;
    QLabel* Lbl_Details = nullptr;
    QString v_Name;
    QString v_MoreHelp;
    QString v_LessHelp;
    bool v_Expanded = false;
};

#pragma once

#include <QWidget>

#include <vector>

class QGridLayout;
class QRadioButton;
class QScrollArea;
class TCard;

// A list of cards that wrap into rows as the width allows, with the choice of sorting on
// name or on date. The cards are kept and reused from one showing to the next.
class TCardList : public QWidget
{
    Q_OBJECT

public:
    struct TEntry
    {
        QString Name;
        QString Details;
        bool Selected = false;
    };

    explicit TCardList(QWidget* Parent = nullptr);

    bool IsAlphabetical() const;
    // One card per entry, in order; every card folded.
    void Display(const std::vector<TEntry>& Entries);
    int Count() const { return v_Shown; }
    TCard* Card(int Index) const { return v_Cards.at(Index); }
    void SetSortHelp(const QString& ByName, const QString& ByDate);

    // Cards are laid out at this pitch: 170 wide plus 20 to the right.
    static constexpr int CardPitch = 190;

Q_SIGNALS:
    void SortChanged();
    void Chosen(int Index);
    void MenuWanted(int Index);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TCard* CardFor(int Index);
    void Expand(int Index, bool Expanded);
    void Relayout();

    QRadioButton* RB_Alphabetical = nullptr;
    QRadioButton* RB_Historycal = nullptr;
    QScrollArea* v_Scroll = nullptr;
    QWidget* v_Area = nullptr;
    QGridLayout* v_Grid = nullptr;
    std::vector<TCard*> v_Cards;
    int v_Shown = 0;
    int v_Columns = 0;
};

#pragma once

#include "screens/config/TreeRow.h"

#include <QWidget>

#include <array>
#include <vector>

class Cls_Building;
class Cls_Floor;
class Cls_Room;
class Cls_SimProject;

// What a row of the tree stands for: a building, a storey of it or a room of that storey.
// The deepest pointer that is set is the object itself.
struct TTreeObject
{
    Cls_Building* Building = nullptr;
    Cls_Floor* Floor = nullptr;
    Cls_Room* Room = nullptr;

    bool IsEmpty() const { return !Building; }
    bool operator==(const TTreeObject&) const = default;
};

// The highest numbers of default names in use ("Building_4" counts 4).
struct TDefaultNumbers
{
    int Building = 0;
    int Floor = 0;
    int Room = 0;
};

// The project's buildings, storeys and rooms as rows one below the other, indented by
// level, the children of expanded objects only. Rows are kept and reused for the next
// showing, so that a change to a large project redraws at once.
class TProjectTree : public QWidget
{
    Q_OBJECT

public:
    explicit TProjectTree(QWidget* Parent = nullptr);

    // Shows Project's rows, sorted by name or in creation order, Selected drawn selected.
    // Returns the highest default-name numbers of the rows shown.
    TDefaultNumbers Display(Cls_SimProject& Project, bool Alphabetic, const TTreeObject& Selected);
    // No rows: the project is gone.
    void Clear();
    int RowCount() const { return static_cast<int>(v_Shown.size()); }
    const TTreeObject& ObjectAt(int Index) const { return v_Shown.at(Index).Object; }
    TTreeRow* RowAt(int Index) const { return v_Shown.at(Index).Row; }
    void DefineShortHelp();

    // A room's values with their units, as "More information" shows them.
    static QString RoomInformation(const Cls_Room& Room);

Q_SIGNALS:
    void Clicked(int Index);
    void DoubleClicked(int Index);
    void MenuWanted(int Index);
    void AddWanted(int Index);
    void ExpandWanted(int Index, bool Expanded);

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    struct TShownRow
    {
        TTreeRow* Row;
        TTreeObject Object;
        int Indent;
    };

    void AddRow(TTreeRow::TKind Kind, const TTreeObject& Object, const QString& Name, bool Selected,
                bool Expanded);
    TTreeRow* TakeRow(TTreeRow::TKind Kind);
    TTreeRow* MakeRow(TTreeRow::TKind Kind);
    int IndexOf(const TTreeRow* Row) const;
    void HideUnused();
    void PlaceRows();

    // Every row made, per kind; the first v_Used of each are shown.
    std::array<std::vector<TTreeRow*>, 3> v_Pools;
    std::array<std::size_t, 3> v_Used{};
    std::vector<TShownRow> v_Shown;
};

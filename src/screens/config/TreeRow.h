#pragma once

#include <QFrame>
#include <QPushButton>

class QLabel;
class QToolButton;

// The name button of a row: a click selects, a double click chooses.
class TRowNameButton : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;

Q_SIGNALS:
    void DoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
};

// One row of the project tree. Building and storey rows have a name, a menu button,
// collapse or expand, and "Add Storey" or "Add Room"; a room row has a name, a menu
// button and "More information" that shows the room's values below the name. Rows are
// kept in pools and shown again for other objects, so they hold no object themselves.
class TTreeRow : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ IsSelected)

public:
    enum TKind
    {
        BuildingRow,
        FloorRow,
        RoomRow
    };

    static constexpr int RowHeight = 61;
    static constexpr int RowGap = 4;
    static constexpr int Indent = 20;

    TKind Kind() const { return v_Kind; }
    // Expanded: the children are shown (building, storey) or the information (room).
    void Show(const QString& Name, bool Selected, bool Expanded);
    // The room's values, shown while the room row is expanded.
    void SetInformation(const QString& Information);
    bool IsSelected() const { return v_Selected; }
    // The row's height at Width: a room row showing information is higher.
    int HeightForWidth(int Width) const;
    void DefineShortHelp();

Q_SIGNALS:
    void NameClicked();
    void NameDoubleClicked();
    void MenuWanted();
    void AddWanted();
    void ExpandWanted(bool Expanded);

protected:
    TTreeRow(TKind Kind, QWidget* Parent);

private:
    void ShowExpander();

    TKind v_Kind;
    TRowNameButton* Btn_Name = nullptr;
    QToolButton* Btn_Menu = nullptr;
    QToolButton* Btn_Expand = nullptr;
    QPushButton* Btn_Add = nullptr;
    QPushButton* Btn_More = nullptr;
    QLabel* Lbl_Information = nullptr;
    QString v_Name;
    bool v_Selected = false;
    bool v_Expanded = false;
};

class TFrm_BuildingInst : public TTreeRow
{
    Q_OBJECT

public:
    explicit TFrm_BuildingInst(QWidget* Parent) : TTreeRow(BuildingRow, Parent) {}
};

class TFrm_FloorInst : public TTreeRow
{
    Q_OBJECT

public:
    explicit TFrm_FloorInst(QWidget* Parent) : TTreeRow(FloorRow, Parent) {}
};

class TFrm_RoomInst : public TTreeRow
{
    Q_OBJECT

public:
    explicit TFrm_RoomInst(QWidget* Parent) : TTreeRow(RoomRow, Parent) {}
};

/*
 * Builds the row widget of the project tree for each kind: a name button, a menu button, an
 * expander for buildings and storeys, and one link below the name. Show updates only what differs
 * from the row's last state. The row never changes its own expanded state: the expander and "More
 * information" only emit ExpandWanted with the opposite state, and the tree shows the row again
 * through Show.
 */
#include "screens/config/TreeRow.h"

#include "foundation/Caption.h"
#include "widgets/Screen.h"

#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct TRowDef
{
    const char* Name;
    const char* AddCaption;
    int NameHelp;
    int AddHelp;
};

// Building, storey, room.
constexpr TRowDef RowDefs[] = {
    {"BuildingInst", "Add Storey", 152, 144},
    {"FloorInst", "Add Room", 154, 272},
    {"RoomInst", nullptr, 156, 0},
};
constexpr int MenuHelp = 151;
constexpr int CollapseHelp = 401;
constexpr int ExpandHelp = 403;
constexpr int MoreHelp = 300;
constexpr int LessHelp = 288;
// The row's own margins (left, top, right, bottom).
constexpr int Margin = 8;

} // namespace

// The base class handling runs first, so the button keeps its usual press behaviour before
// DoubleClicked is emitted.
void TRowNameButton::mouseDoubleClickEvent(QMouseEvent* Event)
{
    QPushButton::mouseDoubleClickEvent(Event);
    Q_EMIT DoubleClicked();
}

TTreeRow::TTreeRow(TKind Kind, QWidget* Parent) : QFrame(Parent), v_Kind(Kind)
{
    const TRowDef& def = RowDefs[Kind];
    setObjectName(QString::fromLatin1(def.Name));
    Btn_Name = new TRowNameButton(this);
    Btn_Name->setObjectName(QStringLiteral("Btn_Name"));
    Btn_Name->setCursor(Qt::PointingHandCursor);
    Btn_Menu = new QToolButton(this);
    Btn_Menu->setObjectName(QStringLiteral("Btn_Menu"));
    Btn_Menu->setText(QStringLiteral("\u22EE"));
    Btn_Menu->setAccessibleName(QStringLiteral("Menu"));

    // The name with its menu on top, the row's link below it.
    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    auto* links = new QHBoxLayout;
    // Only buildings and storeys have children to fold, so a room row has no expander and
    // Btn_Expand stays null.
    if (Kind != RoomRow) {
        Btn_Expand = new QToolButton(this);
        Btn_Expand->setObjectName(QStringLiteral("Btn_Expand"));
        top->addWidget(Btn_Expand);
        connect(Btn_Expand, &QToolButton::clicked, this,
                [this] { Q_EMIT ExpandWanted(!v_Expanded); });
    }
    top->addWidget(Btn_Name, 1);
    top->addWidget(Btn_Menu);
    QPushButton* link = nullptr;
    if (def.AddCaption) {
        Btn_Add = link = new QPushButton(Caption(QString::fromLatin1(def.AddCaption)), this);
        Btn_Add->setObjectName(QStringLiteral("Btn_Add"));
        connect(Btn_Add, &QPushButton::clicked, this, &TTreeRow::AddWanted);
    } else {
        Btn_More = link = new QPushButton(this);
        Btn_More->setObjectName(QStringLiteral("Btn_More"));
        connect(Btn_More, &QPushButton::clicked, this,
                [this] { Q_EMIT ExpandWanted(!v_Expanded); });
        Lbl_Information = new QLabel(this);
        Lbl_Information->setObjectName(QStringLiteral("Lbl_Information"));
        Lbl_Information->setWordWrap(true);
        Lbl_Information->hide();
    }
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    // The link is indented by the expander's width plus the spacing, so it starts under the name.
    // A room row has no expander and gets no indent.
    links->addSpacing(Btn_Expand ? Btn_Expand->sizeHint().width() + top->spacing() : 0);
    links->addWidget(link);
    links->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Margin, Margin / 2, Margin, Margin / 2);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addLayout(links);
    if (Lbl_Information)
        layout->addWidget(Lbl_Information);
    // The closing stretch holds the contents at the top when the row is given more than their
    // height, such as the minimum RowHeight.
    layout->addStretch();

    connect(Btn_Name, &QPushButton::clicked, this, &TTreeRow::NameClicked);
    connect(Btn_Name, &TRowNameButton::DoubleClicked, this, &TTreeRow::NameDoubleClicked);
    connect(Btn_Menu, &QToolButton::clicked, this, &TTreeRow::MenuWanted);
    ShowExpander();
}

void TTreeRow::Show(const QString& Name, bool Selected, bool Expanded)
{
    // Each part is compared with the last values shown, because Display calls Show for every row
    // on every redraw.
    if (Name != v_Name) {
        v_Name = Name;
        Btn_Name->setText(Name);
        Btn_Name->setToolTip(Name);
        Btn_Name->setAccessibleName(Name);
    }
    if (Expanded != v_Expanded) {
        v_Expanded = Expanded;
        // The information label follows the expanded state, which is why HeightForWidth must be
        // asked again after a change.
        if (Lbl_Information)
            Lbl_Information->setVisible(Expanded);
        ShowExpander();
    }
    // Polishing again is what costs: only for the rows whose state changed.
    if (Selected != v_Selected) {
        v_Selected = Selected;
        // Unpolishing and polishing again makes the style sheet evaluate the selected property
        // anew, for the row and for each child widget.
        style()->unpolish(this);
        style()->polish(this);
        for (QWidget* child : findChildren<QWidget*>()) {
            style()->unpolish(child);
            style()->polish(child);
        }
    }
}

void TTreeRow::SetInformation(const QString& Information)
{
    if (Lbl_Information && Lbl_Information->text() != Information)
        Lbl_Information->setText(Information);
}

int TTreeRow::HeightForWidth(int Width) const
{
    // Collapsed rows and rows without information keep the fixed height. An expanded room grows to
    // what its wrapped text needs at Width, but never below RowHeight.
    if (!Lbl_Information || !v_Expanded)
        return RowHeight;
    return qMax(RowHeight, layout()->totalHeightForWidth(Width));
}

void TTreeRow::DefineShortHelp()
{
    const TRowDef& def = RowDefs[v_Kind];
    TScreen::SetHelp(Btn_Name, def.NameHelp);
    TScreen::SetHelp(Btn_Menu, MenuHelp);
    if (Btn_Add) {
        // The add caption is set again here because DefineShortHelp also runs after a language
        // change.
        Btn_Add->setText(Caption(QString::fromLatin1(def.AddCaption)));
        TScreen::SetHelp(Btn_Add, def.AddHelp);
    }
    // The expander and "More information" captions depend on the expanded state, so they are
    // refreshed here and after each change in Show.
    ShowExpander();
}

void TTreeRow::ShowExpander()
{
    if (Btn_Expand) {
        Btn_Expand->setText(v_Expanded ? QStringLiteral("\u25BE") : QStringLiteral("\u25B8"));
        Btn_Expand->setAccessibleName(
            Caption(v_Expanded ? QStringLiteral("Collapse") : QStringLiteral("Expand")));
        TScreen::SetHelp(Btn_Expand, v_Expanded ? CollapseHelp : ExpandHelp);
    }
    if (Btn_More) {
        Btn_More->setText(Caption(v_Expanded ? QStringLiteral("Less information")
                                             : QStringLiteral("More information")));
        TScreen::SetHelp(Btn_More, v_Expanded ? LessHelp : MoreHelp);
    }
}

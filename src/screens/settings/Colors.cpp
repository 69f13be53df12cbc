/*
 * Builds the colour settings screen from the Rows table: a new group box opens whenever the group
 * name changes, a new caption line opens whenever the caption changes, and each colour index gets
 * one square tool button. Each button sits in v_Swatches at its index and opens the side editor
 * for that index when clicked. The editor's Accepted signal writes the colour to TColorStore,
 * hides the editor and repaints every swatch through ShowColors. Reset Colors is disabled by
 * EditColor and enabled again by CloseEditor. ShowColors reaches swatches by index, so it runs
 * only after the loop has created them.
 */
#include "screens/settings/Colors.h"

#include "foundation/ColorStore.h"
#include "screens/settings/ColorEditor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One line of the screen: a caption in a group, covering Count consecutive colour indexes from
// FirstIndex, with one help number for the caption and one for its swatches.
struct TColorRow
{
    const char* Group;
    const char* Caption;
    int FirstIndex;
    int Count;
    int RowHelpMsgNr;
    int EditHelpMsgNr;
};

// Every colour once, in index order, grouped as the drawings and the report use them.
constexpr TColorRow Rows[] = {
    {"Velocity", "Cooling", 0, 4, 190, 241},
    {"Velocity", "Heating", 4, 4, 200, 247},
    {"Temperature", "Cooling", 8, 4, 189, 240},
    {"Temperature", "Heating", 12, 4, 199, 246},
    {"Room colors", "Wall", 16, 1, 228, 254},
    {"Room colors", "Comfort zone", 17, 1, 188, 239},
    {"Room colors", "Ducts", 18, 1, 193, 242},
    {"Device colors", "Supply", 19, 1, 217, 250},
    {"Device colors", "Supply", 20, 1, 215, 249},
    {"Device colors", "Exhaust", 21, 1, 195, 244},
    {"Device colors", "Exhaust", 22, 1, 194, 243},
    {"Simulation", "Comfort zone", 23, 1, 204, 248},
    {"Simulation", "User defined point on human", 24, 1, 206, 248},
    {"Simulation", "Human intersection", 25, 1, 207, 248},
    {"Simulation", "Exhaust grille", 26, 1, 205, 248},
    {"Simulation", "Jet simulation end", 27, 1, 208, 248},
    {"Report content", "Heading 1", 28, 1, 198, 245},
    {"Report content", "Heading 2", 29, 1, 198, 245},
    {"Report content", "Heading 3", 30, 1, 198, 245},
    {"Report content", "Text content", 31, 1, 226, 253},
    {"Tables", "Title text", 32, 1, 223, 251},
    {"Tables", "Title background", 33, 1, 222, 251},
    {"Tables", "Result title text", 34, 1, 221, 252},
    {"Tables", "Result text", 35, 1, 220, 252},
    {"Tables", "Table background", 36, 1, 219, 252},
};
// The n-th group goes to grid row n / 2 and column n % 2; the third group, for example, goes to
// row 1, column 0.
constexpr int GroupColumns = 2;
constexpr int SwatchSide = 24;

} // namespace

TFrm_Colors::TFrm_Colors(QWidget* Parent) : TScreen(Parent)
{
    setObjectName(QStringLiteral("FColors"));
    // Slots by colour index, so that ShowColors and Swatch can reach a button by its index.
    v_Swatches.resize(TColorStore::ColorCount, nullptr);
    auto* groups = new QGridLayout;
    QGroupBox* group = nullptr;
    QGridLayout* rows = nullptr;
    QLabel* lastCaption = nullptr;
    int line = 0;
    // Column 0 holds the caption, so swatches start at column 1.
    int column = 1;
    for (const TColorRow& row : Rows) {
        // A box opens only when the group name differs from the previous row's, so rows of one
        // group must stand next to each other in the table.
        if (!group || group->title() != QString::fromLatin1(row.Group)) {
            group = new QGroupBox(QString::fromLatin1(row.Group), this);
            rows = new QGridLayout(group);
            // Column 5 lies past the last swatch column of a four-colour row, so spare width goes
            // there and the swatches stay packed beside their caption.
            rows->setColumnStretch(5, 1);
            const int count = groups->count();
            groups->addWidget(group, count / GroupColumns, count % GroupColumns);
            lastCaption = nullptr;
        }
        // Two colours of one caption (a device's section and the device) share its row.
        if (!lastCaption || lastCaption->text() != QString::fromLatin1(row.Caption)) {
            line = lastCaption ? line + 1 : 0;
            column = 1;
            lastCaption = new QLabel(QString::fromLatin1(row.Caption), group);
            lastCaption->setProperty("HelpMsgNr", row.RowHelpMsgNr);
            // A caption keeps its whole text in every language; the swatches move.
            lastCaption->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
            rows->addWidget(lastCaption, line, 0);
        }
        // A row with Count 4, such as Velocity/Cooling, places indexes 0 to 3 in columns 1 to 4.
        for (int index = row.FirstIndex; index < row.FirstIndex + row.Count; ++index) {
            auto* swatch = new QToolButton(group);
            swatch->setObjectName(QStringLiteral("Btn_Color%1").arg(index));
            swatch->setFixedSize(SwatchSide, SwatchSide);
            // Only stored here; DefineShortHelp turns every nonzero HelpMsgNr property into help
            // text.
            swatch->setProperty("HelpMsgNr", row.EditHelpMsgNr);
            // The index is captured by value, so each button edits its own colour.
            connect(swatch, &QToolButton::clicked, this, [this, index] { EditColor(index); });
            rows->addWidget(swatch, line, column++);
            v_Swatches[index] = swatch;
        }
    }
    v_Editor = new TFrm_ColorEditor(this);
    v_Editor->hide();
    connect(v_Editor, &TFrm_ColorEditor::Closed, this, &TFrm_Colors::CloseEditor);
    // Stores the colour with its alpha, closes the editor, which also enables Reset again, and
    // then repaints every swatch.
    connect(v_Editor, &TFrm_ColorEditor::Accepted, this, [this](int Index, const QColor& Color) {
        TColorStore::SetColor(Index, Color.rgba());
        CloseEditor();
        ShowColors();
    });
    Btn_ResetColors = new QPushButton(QStringLiteral("Reset Colors"), this);
    Btn_ResetColors->setObjectName(QStringLiteral("Btn_ResetColors"));
    // The editor is left as it is; only the swatches are repainted from the store's defaults.
    connect(Btn_ResetColors, &QPushButton::clicked, this, [this] {
        TColorStore::ResetColors();
        ShowColors();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_ResetColors);
    auto* left = new QVBoxLayout;
    left->addLayout(groups);
    left->addLayout(buttons);
    left->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    // The editor shares the row with the swatch column, which has the stretch, so the editor keeps
    // its own width.
    layout->addWidget(v_Editor);
    ShowColors();
}

void TFrm_Colors::DefineShortHelp()
{
    // Covers the captions and swatches tagged in the constructor; a widget without the property
    // yields 0 and is skipped.
    for (QWidget* control : findChildren<QWidget*>())
        if (const int msgNr = control->property("HelpMsgNr").toInt())
            SetHelp(control, msgNr);
    SetHelp(Btn_ResetColors, 334);
    v_Editor->DefineShortHelp();
    ShowColors();
}

void TFrm_Colors::ShowColors()
{
    for (int index = 0; index < TColorStore::ColorCount; ++index) {
        const QColor color = QColor::fromRgba(TColorStore::GetColor(index));
        // QColor::name gives "#RRGGBB", so the swatch shows the colour without its alpha.
        v_Swatches[index]->setStyleSheet(
            QStringLiteral("QToolButton { background: %1; border: 1px solid #4A4A4A; }")
                .arg(color.name()));
        v_Swatches[index]->setAccessibleName(color.name());
    }
}

void TFrm_Colors::EditColor(int ColorIndex)
{
    // Reset stays disabled until CloseEditor runs, on the editor's Closed signal or after
    // Accepted.
    Btn_ResetColors->setEnabled(false);
    v_Editor->Edit(ColorIndex, QColor::fromRgba(TColorStore::GetColor(ColorIndex)));
}

void TFrm_Colors::CloseEditor()
{
    v_Editor->hide();
    Btn_ResetColors->setEnabled(true);
}

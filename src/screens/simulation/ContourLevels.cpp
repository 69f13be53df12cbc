/*
 * Defines two fixed kinds of contour-level group, velocities and temperature differences, each a
 * static TKind with names, unit, clamp range and sort function. A group lays out four rows of
 * swatch, edit and unit label. ShowLevels writes stored levels into the edits. Enter in an edit
 * goes through LevelConfirmed, which reads and clamps the text, sorts all four, shows them again
 * and emits LevelsTyped. The kind is held by reference, so it must outlive the group, as these
 * function statics do.
 */
#include "screens/simulation/ContourLevels.h"

#include "foundation/Caption.h"
#include "foundation/Conversions.h"
#include "foundation/Units.h"
#include "widgets/Named.h"
#include "widgets/Screen.h"

#include <QColor>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

const TContourLevels::TKind& TContourLevels::Velocities()
{
    // Built once on first call and kept to program end; levels are clamped to 0.05 through 10 in
    // the base unit.
    static const TKind kind{
        "Rect_Velocities", "Velocities", "Velocity", "Velocity",
        TVelocity::Unit(), 0.05,         10,         &TPreferenceStore::SortSpeeds};
    return kind;
}

const TContourLevels::TKind& TContourLevels::TemperatureDifferences()
{
    static const TKind kind{"Rect_Temperature",
                            "Temperature differences",
                            "DeltaT",
                            "Temperature",
                            TDeltaTemp::Unit(),
                            0.1,
                            15,
                            &TPreferenceStore::SortDeltaTs};
    return kind;
}

TContourLevels::TContourLevels(const TKind& Kind, QWidget* Parent)
    : QGroupBox(QString::fromLatin1(Kind.Caption), Parent), v_Kind(Kind)
{
    setObjectName(QLatin1String(Kind.GroupName));
    auto* grid = new QGridLayout(this);
    const QString stem = QString::fromLatin1(Kind.Stem);
    // Names follow the stem: with stem Velocity, row k = 0 gives Rect_Velocity1, Txt_Velocity1 and
    // Lbl_DimVelocity1.
    for (int k = 0; k < 4; ++k) {
        const QString number = QString::number(k + 1);
        const QByteArray swatchName = (QStringLiteral("Rect_") + stem + number).toLatin1();
        const QByteArray editName = (QStringLiteral("Txt_") + stem + number).toLatin1();
        const QByteArray unitName = (QStringLiteral("Lbl_Dim") + stem + number).toLatin1();
        // The byte arrays live until the end of the iteration, so the constData pointers stay
        // valid for these calls.
        v_Swatches[k] = Named<QFrame>(swatchName.constData(), this);
        v_Swatches[k]->setFixedSize(22, 22);
        v_Swatches[k]->setFrameShape(QFrame::Box);
        v_Swatches[k]->setAutoFillBackground(true);
        v_Edits[k] = Named<QLineEdit>(editName.constData(), this);
        v_Units[k] = Named<QLabel>(unitName.constData(), this);
        grid->addWidget(v_Swatches[k], k, 0);
        grid->addWidget(v_Edits[k], k, 1);
        grid->addWidget(v_Units[k], k, 2);
        connect(v_Edits[k], &QLineEdit::returnPressed, this, [this, k] { LevelConfirmed(k); });
    }
    grid->setColumnStretch(1, 1);
    // Tab runs through the four edits in row order.
    for (int k = 0; k + 1 < 4; ++k)
        setTabOrder(v_Edits[k], v_Edits[k + 1]);
}

void TContourLevels::ShowLevels(const TSimVals& Levels)
{
    // The copy is kept so that a later confirmed edit sorts all four levels, not only the one
    // typed.
    v_Levels = Levels;
    const QString unit = v_Kind.Unit.CurrentDimAsString();
    for (int k = 0; k < 4; ++k) {
        const double level = v_Levels[k];
        // A level of zero or below shows as an empty edit; every row gets the current unit's name.
        v_Edits[k]->setText(level > 0 ? v_Kind.Unit.DimValueAsString(level) : QString());
        v_Units[k]->setText(unit);
    }
}

void TContourLevels::ShowColors(const TSimColors& Colors)
{
    for (int k = 0; k < 4; ++k) {
        QPalette palette = v_Swatches[k]->palette();
        palette.setColor(QPalette::Window, QColor::fromRgba(Colors[k]));
        v_Swatches[k]->setPalette(palette);
    }
}

void TContourLevels::DefineShortHelp(int EditMsgNr, int SwatchMsgNr)
{
    for (int k = 0; k < 4; ++k) {
        v_Edits[k]->setAccessibleName(Caption(QString::fromLatin1(v_Kind.EditName) +
                                              QLatin1Char(' ') + QString::number(k + 1)));
        TScreen::SetHelp(v_Edits[k], EditMsgNr);
        TScreen::SetHelp(v_Swatches[k], SwatchMsgNr);
    }
}

double TContourLevels::LevelFromText(const QString& Text) const
{
    const QString trimmed = Text.trimmed();
    // Empty text stands for no level, 0, and is returned before clamping, so it is not raised to
    // the minimum.
    if (trimmed.isEmpty())
        return 0;
    const double level = v_Kind.Unit.ValueFromText(trimmed);
    // For velocities, a text read as 25 in the base unit becomes 10 and one read as 0.01 becomes
    // 0.05.
    return std::clamp(level, v_Kind.Minimum, v_Kind.Maximum);
}

void TContourLevels::LevelConfirmed(int Index)
{
    v_Levels[Index] = LevelFromText(v_Edits[Index]->text());
    // Sorting can move the typed level to another row, so all four edits are written again from
    // v_Levels.
    v_Kind.Sort(v_Levels);
    ShowLevels(v_Levels);
    // Focus moves down one edit; the fourth edit keeps it.
    if (Index + 1 < 4)
        v_Edits[Index + 1]->setFocus();
    Q_EMIT LevelsTyped();
}

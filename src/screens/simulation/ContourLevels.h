#pragma once

#include "foundation/PreferenceStore.h"
#include "room/SimSetting.h"

#include <QGroupBox>

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class TBaseUnit;

// The four contour levels of one kind of picture, each with its colour swatch and unit:
// velocities or temperature differences. A level typed and confirmed with Enter is limited
// to the kind's range (an empty edit clears it), the four are sorted, shown again, and the
// focus moves on to the next edit.
class TContourLevels : public QGroupBox
{
    Q_OBJECT

public:
    struct TKind
    {
        const char* GroupName; // "Rect_Velocities"
        const char* Caption;   // "Velocities"
        const char* Stem;      // "Velocity": Txt_Velocity1, Rect_Velocity1, Lbl_DimVelocity1
        const char* EditName;  // "Velocity": "Velocity 1" … "Velocity 4" for screen readers
        const TBaseUnit& Unit;
        double Minimum; // base unit
        double Maximum;
        void (*Sort)(TSimVals&);
    };
    static const TKind& Velocities();
    static const TKind& TemperatureDifferences();

    TContourLevels(const TKind& Kind, QWidget* Parent = nullptr);

    // Levels in the base unit; 0 shows an empty edit.
    void ShowLevels(const TSimVals& Levels);
    const TSimVals& Levels() const { return v_Levels; }
    void ShowColors(const TSimColors& Colors);
    // Hover texts of every edit and every swatch, and the edits' names in the current language.
    void DefineShortHelp(int EditMsgNr, int SwatchMsgNr);

    // A typed text as a level of this kind: empty is 0, anything else is held to the range.
    double LevelFromText(const QString& Text) const;

Q_SIGNALS:
    // A level was typed; Levels() holds the four, sorted.
    void LevelsTyped();

private:
    void LevelConfirmed(int Index);

    const TKind& v_Kind;
    TSimVals v_Levels{};
    std::array<QLineEdit*, 4> v_Edits{};
    std::array<QFrame*, 4> v_Swatches{};
    std::array<QLabel*, 4> v_Units{};
};

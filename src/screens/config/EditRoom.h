#pragma once

#include "foundation/PreferenceStore.h"
#include "widgets/FieldError.h"

#include <QFrame>

#include <memory>
#include <vector>

class Cls_Floor;
class Cls_Room;
class QLabel;
class TFrm_ExplainRoomType;
class TScreenServices;
class TUnitField;
namespace Ui {
class TFrm_EditRoom;
}

// The room panel: name, supply only or supply and exhaust, airflows, summer and winter
// temperatures, dimensions, comfort zone and acoustics, shown and typed in the current
// units. Continue checks the values and saves the room.
class TFrm_EditRoom : public QFrame
{
    Q_OBJECT

public:
    // The acoustic choices, as the room stores its acoustic type.
    enum TAcousticChoice
    {
        ByRoomType = 0,
        ByReverberation = 1,
        ByAbsorption = 2
    };

    TFrm_EditRoom(TScreenServices& Services, QWidget* Parent);
    ~TFrm_EditRoom() override;

    // TheRoom nullptr: a new room of TheFloor named DefaultName, with the preferences'
    // room defaults.
    void DisplayRoomData(Cls_Floor& TheFloor, Cls_Room* TheRoom, const QString& DefaultName);
    // The value captions with the current units, and the room types in the current language.
    void UpdateTitles();
    void DefineShortHelp();

Q_SIGNALS:
    // The saved room, or nullptr when the panel was left with Back.
    void Closed(Cls_Room* Room);

private:
    void ShowValues(const TRoomDefs& Defs);
    void ShowAcoustics(int AcousticType, double AcousticData);
    void ShowUsage(bool SupplyAndExhaust);
    void ChooseAcoustic(TAcousticChoice Choice);
    TAcousticChoice AcousticChoice() const;
    // The chosen room type's number, -1 when none is chosen.
    int ChosenRoomType() const;
    // The check of the chosen room type against the typed dimensions, or nothing.
    void UpdateCheckText();
    void ShowCheckText(const QString& Text, bool OutOfRange);
    // Enter: the next field of the chain that takes input.
    void FocusNext(QWidget* From);
    void ShowExplanation();
    // The panel's commands wait while the explanation is shown.
    void EnableCommands(bool Enabled);
    void Continue();
    // The first fault of the typed values, shown; false when there is one.
    bool CheckValues();
    bool CheckTemperature(TUnitField* Field, QLabel* Label, bool IsJet);
    TRoomDefs TypedDefs() const;

    std::unique_ptr<Ui::TFrm_EditRoom> v_Ui;
    TFieldError v_Error;
    TFrm_ExplainRoomType* v_Explain = nullptr;
    Cls_Floor* v_Floor = nullptr;
    Cls_Room* v_Room = nullptr;
    // The room's values when shown, SI units.
    TRoomDefs v_Defs;
    // The Enter chain, in order.
    std::vector<QWidget*> v_FocusChain;
};

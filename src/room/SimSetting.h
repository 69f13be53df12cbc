/*
 * Declares the stored record of one room simulation: field descriptors with their defaults, typed
 * accessors, the link to the room, and helpers that turn groups of fields into speed,
 * temperature-difference and human-point arrays. The contour and human fields default to 1000.0,
 * the same value as NotSet, so a new record reads back the preferences' defaults until SetSpeeds,
 * SaveSpeeds or SetHumanPoints stores real values. The static temperature check and the colour
 * lookup build on the room's jet limits and on the colour store.
 */
#pragma once

#include "foundation/ColorStore.h"
#include "foundation/PreferenceStore.h"
#include "objectstore/RecordClass.h"

class Cls_Room;

// The four contour colours of a picture.
using TSimColors = std::array<TAlphaColor, 4>;

// The settings of one simulation of a room: season, contour kind, section plane, temperatures,
// human figure and contour levels.
class Cls_SimSetting : public TRecordClass<Cls_SimSetting, 22>
{
public:
    using TRecordClass::TRecordClass;

    static constexpr TIntegerField Fld_View{1, "Fld_View"};
    static constexpr TDoubleField Fld_RoomTemp{2, "Fld_RoomTemp"};
    static constexpr TDoubleField Fld_JetTemp{3, "Fld_JetTemp"};
    static constexpr TIntegerField Fld_Angle{4, "Fld_Angle"};
    static constexpr TDoubleField Fld_UnitAirflow{5, "Fld_UnitAirflow"};
    // The human size defaults to 1.7 and the season to summer for a new record.
    static constexpr TDoubleField Fld_HumanSize{6, "Fld_HumanSize", 1.7};
    static constexpr TDoubleField Fld_HumanPos{7, "Fld_HumanPos"};
    static constexpr TBooleanField Fld_ForSummer{8, "Fld_ForSummer", true};
    // Field indices do not follow the X/Y pairing (Human3X is 10, Human5Y is 12); each accessor
    // names its own field, so code must go by name, not by index.
    static constexpr TDoubleField Fld_Human1X{9, "Fld_Human1X", 1000.0};
    static constexpr TDoubleField Fld_Human3X{10, "Fld_Human3X", 1000.0};
    static constexpr TDoubleField Fld_Human2X{11, "Fld_Human2X", 1000.0};
    static constexpr TDoubleField Fld_Human5Y{12, "Fld_Human5Y", 1000.0};
    static constexpr TDoubleField Fld_Human3Y{13, "Fld_Human3Y", 1000.0};
    static constexpr TDoubleField Fld_Human2Y{14, "Fld_Human2Y", 1000.0};
    static constexpr TDoubleField Fld_Human1Y{15, "Fld_Human1Y", 1000.0};
    static constexpr TDoubleField Fld_Human5X{16, "Fld_Human5X", 1000.0};
    static constexpr TDoubleField Fld_Human4Y{17, "Fld_Human4Y", 1000.0};
    static constexpr TDoubleField Fld_Human4X{18, "Fld_Human4X", 1000.0};
    static constexpr TBooleanField Fld_ForSpeed{19, "Fld_ForSpeed", true};
    // These four fields hold either the speeds or the temperature differences, whichever was saved
    // last.
    static constexpr TDoubleField Fld_ContourVal1{20, "Fld_ContourVal1", 1000.0};
    static constexpr TDoubleField Fld_ContourVal2{21, "Fld_ContourVal2", 1000.0};
    static constexpr TDoubleField Fld_ContourVal3{22, "Fld_ContourVal3", 1000.0};
    static constexpr TDoubleField Fld_ContourVal4{23, "Fld_ContourVal4", 1000.0};
    // The relation field is stored under the name "Room", not with the Fld_ prefix of the other
    // fields.
    static constexpr TReferenceField Fld_Room{24, "Room"};
    // Lists Fld_ID and then every field in index order 1 to 24; a new field must be added both as
    // a descriptor and here.
    static constexpr auto Fields = std::tuple(
        Fld_ID, Fld_View, Fld_RoomTemp, Fld_JetTemp, Fld_Angle, Fld_UnitAirflow, Fld_HumanSize,
        Fld_HumanPos, Fld_ForSummer, Fld_Human1X, Fld_Human3X, Fld_Human2X, Fld_Human5Y,
        Fld_Human3Y, Fld_Human2Y, Fld_Human1Y, Fld_Human5X, Fld_Human4Y, Fld_Human4X, Fld_ForSpeed,
        Fld_ContourVal1, Fld_ContourVal2, Fld_ContourVal3, Fld_ContourVal4, Fld_Room);

    int GetView() const { return Get(Fld_View); }
    void SetView(int TheVal) { Set(Fld_View, TheVal); }
    // LoadColorTable compares these two to choose the colours of a cooled or a heated room.
    double GetRoomTemp() const { return Get(Fld_RoomTemp); }
    void SetRoomTemp(double TheVal) { Set(Fld_RoomTemp, TheVal); }
    double GetJetTemp() const { return Get(Fld_JetTemp); }
    void SetJetTemp(double TheVal) { Set(Fld_JetTemp, TheVal); }
    int GetAngle() const { return Get(Fld_Angle); }
    void SetAngle(int TheVal) { Set(Fld_Angle, TheVal); }
    double GetUnitAirflow() const { return Get(Fld_UnitAirflow); }
    void SetUnitAirflow(double TheVal) { Set(Fld_UnitAirflow, TheVal); }
    double GetHumanSize() const { return Get(Fld_HumanSize); }
    void SetHumanSize(double TheVal) { Set(Fld_HumanSize, TheVal); }
    double GetHumanPos() const { return Get(Fld_HumanPos); }
    void SetHumanPos(double TheVal) { Set(Fld_HumanPos, TheVal); }
    bool GetForSummer() const { return Get(Fld_ForSummer); }
    void SetForSummer(bool TheVal) { Set(Fld_ForSummer, TheVal); }
    double GetHuman1X() const { return Get(Fld_Human1X); }
    void SetHuman1X(double TheVal) { Set(Fld_Human1X, TheVal); }
    double GetHuman3X() const { return Get(Fld_Human3X); }
    void SetHuman3X(double TheVal) { Set(Fld_Human3X, TheVal); }
    double GetHuman2X() const { return Get(Fld_Human2X); }
    void SetHuman2X(double TheVal) { Set(Fld_Human2X, TheVal); }
    double GetHuman5Y() const { return Get(Fld_Human5Y); }
    void SetHuman5Y(double TheVal) { Set(Fld_Human5Y, TheVal); }
    double GetHuman3Y() const { return Get(Fld_Human3Y); }
    void SetHuman3Y(double TheVal) { Set(Fld_Human3Y, TheVal); }
    double GetHuman2Y() const { return Get(Fld_Human2Y); }
    void SetHuman2Y(double TheVal) { Set(Fld_Human2Y, TheVal); }
    double GetHuman1Y() const { return Get(Fld_Human1Y); }
    void SetHuman1Y(double TheVal) { Set(Fld_Human1Y, TheVal); }
    double GetHuman5X() const { return Get(Fld_Human5X); }
    void SetHuman5X(double TheVal) { Set(Fld_Human5X, TheVal); }
    double GetHuman4Y() const { return Get(Fld_Human4Y); }
    void SetHuman4Y(double TheVal) { Set(Fld_Human4Y, TheVal); }
    double GetHuman4X() const { return Get(Fld_Human4X); }
    void SetHuman4X(double TheVal) { Set(Fld_Human4X, TheVal); }
    bool GetForSpeed() const { return Get(Fld_ForSpeed); }
    void SetForSpeed(bool TheVal) { Set(Fld_ForSpeed, TheVal); }
    // SaveSpeeds and SaveDeltaTs both write through these setters in order 1 to 4.
    double GetContourVal1() const { return Get(Fld_ContourVal1); }
    void SetContourVal1(double TheVal) { Set(Fld_ContourVal1, TheVal); }
    double GetContourVal2() const { return Get(Fld_ContourVal2); }
    void SetContourVal2(double TheVal) { Set(Fld_ContourVal2, TheVal); }
    double GetContourVal3() const { return Get(Fld_ContourVal3); }
    void SetContourVal3(double TheVal) { Set(Fld_ContourVal3, TheVal); }
    double GetContourVal4() const { return Get(Fld_ContourVal4); }
    void SetContourVal4(double TheVal) { Set(Fld_ContourVal4, TheVal); }

    // Loads the linked room through Fld_Room as a new object owned by the caller.
    std::unique_ptr<Cls_Room> GetRoom() const;
    void SetRoom(const Cls_Room* TheRoom);
    TObjectRef GetRoomRef() const { return GetRelation(Fld_Room); }

    // A first contour value or a point 1 X of 1000 or more means "not set": the readers
    // then answer with the preferences' defaults.
    static constexpr double NotSet = 1000.0;

    // Contour values: the preferences' speeds, the stored ones (defaults when not set).
    void SetSpeeds();
    // Answers the preferences' speeds while the first contour value is at or above NotSet, else
    // the four stored values.
    TSimVals GetSpeeds() const;
    // Writes Speeds[0..3] into contour values 1 to 4; a first speed of 1000 or more makes later
    // reads return the defaults instead.
    void SaveSpeeds(const TSimVals& Speeds);
    // Temperature differences: no default substitution when reading.
    void SetDeltaTs();
    TSimVals GetDeltaTs() const;
    // Shares the contour fields with the speeds, so a record holds only one of the two sets and
    // switching views needs a new store.
    void SaveDeltaTs(const TSimVals& DeltaTs);
    // The human figure's outline points.
    void SetHumanPoints();
    // The preferences' five points while point 1 X is at or above NotSet, else the stored five (X,
    // Y) pairs in order 1 to 5.
    THumanPoints GetHumanPoints() const;

    // Moves the supply temperature away from the room temperature until they differ by
    // RequiredDiff (K), within 5-45 °C; at a limit the pair keeps the difference it had.
    static void CheckTemps(bool ForSummer, double& RoomTemp, double& JetTemp, double RequiredDiff);
    // The four contour colours: speed or temperature difference, cooled or heated room.
    TSimColors LoadColorTable(bool ForSpeed) const;
};

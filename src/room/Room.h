#pragma once

#include "catalogue/Acoustic.h"
#include "catalogue/CatalogueTypes.h"
#include "foundation/PreferenceStore.h"
#include "objectstore/ChildList.h"
#include "objectstore/RecordClass.h"
#include "room/RoomTypes.h"
#include "room/SelSetting.h"
#include "room/SimSetting.h"
#include "room/Wall.h"

#include <QStringList>

#include <array>

class Cls_Device;
class Cls_Floor;
class Cls_Product;

// A room of a storey: its size, temperatures, airflows, comfort zone, acoustics and view
// rotations, and the operations the positioning and simulation screens ask of a room.
//
// Ownership: while it is loaded the room owns its main wall, its opposite wall, its exhaust
// walls, its selection settings and its eight simulation-setting slots (TSyncedSimSettings,
// empty slots allowed). They are rows of the store as well: "clear" and "delete" remove
// the rows and free the objects. Products stay the catalogue's; the parent storey is not
// owned. Lengths m, temperatures °C, airflows l/s, sound levels dB(A).
class Cls_Room : public TRecordClass<Cls_Room, 13>
{
public:
    using TRecordClass::TRecordClass;

    using TSyncedSimSettings = std::array<std::unique_ptr<Cls_SimSetting>, SimSettingSlotCount>;

    // Temperature limits, °C.
    static constexpr double MinRoomTemp = 10;
    static constexpr double MaxRoomTemp = 40;
    static constexpr double MinJetTemp = 5;
    static constexpr double MaxJetTemp = 45;
    // Width of the human figure centred in the comfort zone, m.
    static constexpr double HumanFigureWidth = 0.6538461;

    static constexpr TStringField Fld_Name{1, "Fld_Name"};
    static constexpr TDoubleField Fld_Width{2, "Fld_Width"};
    static constexpr TDoubleField Fld_Depth{3, "Fld_Depth"};
    static constexpr TDoubleField Fld_Height{4, "Fld_Height"};
    static constexpr TDoubleField Fld_RoomSummerTemp{5, "Fld_RoomSummerTemp", 20.0};
    static constexpr TDoubleField Fld_JetSummerTemp{6, "Fld_JetSummerTemp", 20.0};
    static constexpr TDoubleField Fld_RoomSupplyAirflow{7, "Fld_RoomSupplyAirflow", 500.0 / 3.6};
    static constexpr TDoubleField Fld_ComfortHeight{8, "Fld_ComfortHeight"};
    static constexpr TDoubleField Fld_ComfortDistanceLeft{9, "Fld_ComfortDistanceLeft"};
    static constexpr TDoubleField Fld_ComfortDistanceFront{10, "Fld_ComfortDistanceFront"};
    static constexpr TDoubleField Fld_ComfortDistanceRight{11, "Fld_ComfortDistanceRight"};
    static constexpr TDoubleField Fld_ComfortDistanceBack{12, "Fld_ComfortDistanceBack"};
    static constexpr TBooleanField Fld_SupplyAndExhaust{13, "Fld_SupplyAndExhaust"};
    static constexpr TDoubleField Fld_MaxNoiseRate{14, "Fld_MaxNoiseRate"};
    static constexpr TIntegerField Fld_Angle{15, "Fld_Angle"};
    static constexpr TIntegerField Fld_SimView{16, "Fld_SimView"};
    static constexpr TIntegerField Fld_GrillKind{17, "Fld_GrillKind"};
    static constexpr TDoubleField Fld_JetWinterTemp{18, "Fld_JetWinterTemp", 20.0};
    static constexpr TDoubleField Fld_RoomWinterTemp{19, "Fld_RoomWinterTemp", 20.0};
    static constexpr TDoubleField Fld_RoomExhaustAirflow{20, "Fld_RoomExhaustAirflow", 500.0 / 3.6};
    static constexpr TIntegerField Fld_AcousticType{21, "Fld_AcousticType"};
    static constexpr TDoubleField Fld_AcousticData{22, "Fld_AcousticData", -1.0};
    static constexpr TDoubleField Fld_RotatePosX{23, "Fld_RotatePosX"};
    static constexpr TDoubleField Fld_RotatePosY{24, "Fld_RotatePosY", 30.0};
    static constexpr TDoubleField Fld_RotatePosZ{25, "Fld_RotatePosZ"};
    static constexpr TDoubleField Fld_RotateSimX{26, "Fld_RotateSimX"};
    static constexpr TDoubleField Fld_RotateSimY{27, "Fld_RotateSimY", 30.0};
    static constexpr TDoubleField Fld_RotateSimZ{28, "Fld_RotateSimZ"};
    static constexpr TReferenceField Fld_Floor{29, "Floor"};
    // Design limits; below 0 (and in files written before they existed) the preferences'.
    static constexpr TDoubleField Fld_MaxSoundPressure{31, "Fld_MaxSoundPressure", -1.0};
    static constexpr TDoubleField Fld_MaxSupplyFaceVelocity{32, "Fld_MaxSupplyFaceVelocity", -1.0};
    static constexpr TDoubleField Fld_MaxExhaustFaceVelocity{33, "Fld_MaxExhaustFaceVelocity",
                                                             -1.0};
    static constexpr TDoubleField Fld_MaxPressureDrop{34, "Fld_MaxPressureDrop", -1.0};
    static constexpr TDoubleField Fld_MaxDraughtRate{35, "Fld_MaxDraughtRate", -1.0};
    static constexpr TDoubleField Fld_MinADPI{36, "Fld_MinADPI", -1.0};
    static constexpr auto Fields = std::tuple(
        Fld_ID, Fld_Name, Fld_Width, Fld_Depth, Fld_Height, Fld_RoomSummerTemp, Fld_JetSummerTemp,
        Fld_RoomSupplyAirflow, Fld_ComfortHeight, Fld_ComfortDistanceLeft, Fld_ComfortDistanceFront,
        Fld_ComfortDistanceRight, Fld_ComfortDistanceBack, Fld_SupplyAndExhaust, Fld_MaxNoiseRate,
        Fld_Angle, Fld_SimView, Fld_GrillKind, Fld_JetWinterTemp, Fld_RoomWinterTemp,
        Fld_RoomExhaustAirflow, Fld_AcousticType, Fld_AcousticData, Fld_RotatePosX, Fld_RotatePosY,
        Fld_RotatePosZ, Fld_RotateSimX, Fld_RotateSimY, Fld_RotateSimZ, Fld_Floor,
        Fld_MaxSoundPressure, Fld_MaxSupplyFaceVelocity, Fld_MaxExhaustFaceVelocity,
        Fld_MaxPressureDrop, Fld_MaxDraughtRate, Fld_MinADPI);

    QString GetName() const { return Get(Fld_Name); }
    void SetName(const QString& TheVal) { Set(Fld_Name, TheVal); }
    double GetWidth() const { return Get(Fld_Width); }
    void SetWidth(double TheVal) { Set(Fld_Width, TheVal); }
    double GetDepth() const { return Get(Fld_Depth); }
    void SetDepth(double TheVal) { Set(Fld_Depth, TheVal); }
    double GetHeight() const { return Get(Fld_Height); }
    void SetHeight(double TheVal) { Set(Fld_Height, TheVal); }
    double GetRoomSummerTemp() const { return Get(Fld_RoomSummerTemp); }
    void SetRoomSummerTemp(double TheVal) { Set(Fld_RoomSummerTemp, TheVal); }
    double GetJetSummerTemp() const { return Get(Fld_JetSummerTemp); }
    void SetJetSummerTemp(double TheVal) { Set(Fld_JetSummerTemp, TheVal); }
    double GetRoomSupplyAirflow() const { return Get(Fld_RoomSupplyAirflow); }
    void SetRoomSupplyAirflow(double TheVal) { Set(Fld_RoomSupplyAirflow, TheVal); }
    double GetComfortHeight() const { return Get(Fld_ComfortHeight); }
    void SetComfortHeight(double TheVal) { Set(Fld_ComfortHeight, TheVal); }
    double GetComfortDistanceLeft() const { return Get(Fld_ComfortDistanceLeft); }
    void SetComfortDistanceLeft(double TheVal) { Set(Fld_ComfortDistanceLeft, TheVal); }
    double GetComfortDistanceFront() const { return Get(Fld_ComfortDistanceFront); }
    void SetComfortDistanceFront(double TheVal) { Set(Fld_ComfortDistanceFront, TheVal); }
    double GetComfortDistanceRight() const { return Get(Fld_ComfortDistanceRight); }
    void SetComfortDistanceRight(double TheVal) { Set(Fld_ComfortDistanceRight, TheVal); }
    double GetComfortDistanceBack() const { return Get(Fld_ComfortDistanceBack); }
    void SetComfortDistanceBack(double TheVal) { Set(Fld_ComfortDistanceBack, TheVal); }
    bool GetSupplyAndExhaust() const { return Get(Fld_SupplyAndExhaust); }
    void SetSupplyAndExhaust(bool TheVal) { Set(Fld_SupplyAndExhaust, TheVal); }
    double GetMaxNoiseRate() const { return Get(Fld_MaxNoiseRate); }
    void SetMaxNoiseRate(double TheVal) { Set(Fld_MaxNoiseRate, TheVal); }
    int GetAngle() const { return Get(Fld_Angle); }
    void SetAngle(int TheVal) { Set(Fld_Angle, TheVal); }
    int GetSimView() const { return Get(Fld_SimView); }
    void SetSimView(int TheVal) { Set(Fld_SimView, TheVal); }
    int GetGrillKind() const { return Get(Fld_GrillKind); }
    void SetGrillKind(int TheVal) { Set(Fld_GrillKind, TheVal); }
    double GetJetWinterTemp() const { return Get(Fld_JetWinterTemp); }
    void SetJetWinterTemp(double TheVal) { Set(Fld_JetWinterTemp, TheVal); }
    double GetRoomWinterTemp() const { return Get(Fld_RoomWinterTemp); }
    void SetRoomWinterTemp(double TheVal) { Set(Fld_RoomWinterTemp, TheVal); }
    double GetRoomExhaustAirflow() const { return Get(Fld_RoomExhaustAirflow); }
    void SetRoomExhaustAirflow(double TheVal) { Set(Fld_RoomExhaustAirflow, TheVal); }
    int GetAcousticType() const { return Get(Fld_AcousticType); }
    void SetAcousticType(int TheVal) { Set(Fld_AcousticType, TheVal); }
    double GetAcousticData() const { return Get(Fld_AcousticData); }
    void SetAcousticData(double TheVal) { Set(Fld_AcousticData, TheVal); }
    double GetRotatePosX() const { return Get(Fld_RotatePosX); }
    void SetRotatePosX(double TheVal) { Set(Fld_RotatePosX, TheVal); }
    double GetRotatePosY() const { return Get(Fld_RotatePosY); }
    void SetRotatePosY(double TheVal) { Set(Fld_RotatePosY, TheVal); }
    double GetRotatePosZ() const { return Get(Fld_RotatePosZ); }
    void SetRotatePosZ(double TheVal) { Set(Fld_RotatePosZ, TheVal); }
    double GetRotateSimX() const { return Get(Fld_RotateSimX); }
    void SetRotateSimX(double TheVal) { Set(Fld_RotateSimX, TheVal); }
    double GetRotateSimY() const { return Get(Fld_RotateSimY); }
    void SetRotateSimY(double TheVal) { Set(Fld_RotateSimY, TheVal); }
    double GetRotateSimZ() const { return Get(Fld_RotateSimZ); }
    void SetRotateSimZ(double TheVal) { Set(Fld_RotateSimZ, TheVal); }

    // The limits the room's design is checked against: its own where set, else the
    // preferences'; the sound pressure falls back on the noise rating limit.
    TDesignLimits GetDesignLimits() const;
    // Stores every limit as the room's own; a value below 0 follows the preferences again.
    void SetDesignLimits(const TDesignLimits& Limits);

    // The storey is a record of the model above this library: these are templates so that
    // the caller, who knows Cls_Floor, instantiates them.
    template <class TFloor = Cls_Floor> std::unique_ptr<TFloor> GetFloor() const
    {
        return GetRelated<TFloor>(Fld_Floor);
    }
    template <class TFloor> void SetFloor(const TFloor* TheFloor)
    {
        SetRelatedObject(Fld_Floor, TheFloor);
    }
    TObjectRef GetFloorRef() const { return GetRelation(Fld_Floor); }
    // New lists of the stored records that belong to the room.
    std::vector<std::unique_ptr<Cls_Wall>> GetAllWall() const;
    std::vector<std::unique_ptr<Cls_SimSetting>> GetAllSimSetting() const;
    std::vector<std::unique_ptr<Cls_SelSetting>> GetAllSelSetting() const;

    // Record life cycle and copies.
    // Writes the design values and the name, and updates the room.
    void SaveRoom(double AcousticData, int AcousticType, const TRoomDefs& Defs,
                  const QString& TheName);
    // Copies of Source's walls with their sections and devices, or of its selection and
    // simulation settings, for this inserted room.
    void CopyWalls(const Cls_Room& Source);
    void CopySettings(const Cls_Room& Source);
    void CollectRooms(std::vector<Cls_Room*>& RoomList) { RoomList.push_back(this); }
    // The number of this room's name when it is a default name, at least InitNumber.
    int GetUniqueNr(int InitNumber) const;
    // The preferences' room prefix, "_" and the number.
    static QString GetDefName(int UniqueNr);
    bool IsExpanded() const { return v_Expanded; }
    void SetIsExpanded(bool TheVal) { v_Expanded = TheVal; }
    Cls_Floor* GetParentFloor() const { return v_ParentFloor; }
    void SetParentFloor(Cls_Floor* TheVal) { v_ParentFloor = TheVal; }

    // Walls and devices.
    // Reads the stored walls into the wall slots, again when called again. The wall and
    // device operations below read them on first use.
    void LoadWalls();
    // Builds the walls and devices of the kind for the setting's mounting.
    void AddWalls(int GrillKind, Cls_SelSetting& Setting, int Cols, int Rows);
    // Whether the walls still fit the layout; when not, the kind is cleared.
    bool CheckWalls(int GrillKind, Cls_SelSetting& Setting, int Cols, int Rows);
    // Builds the walls and devices of the kind for its selection setting's layout, unless
    // the present ones still fit it.
    void ApplyLayout(int GrillKind);
    // Removes the devices of the kind; clearing the supply also deletes the simulation
    // settings.
    void ClearRoom(int GrillKind);
    bool RoomIsEmpty();
    bool RoomHasSupply();
    Cls_Wall* GetMainWall();
    Cls_Wall* GetOppositeWall();
    const std::vector<std::unique_ptr<Cls_Wall>>& GetExhaustWalls();
    // Main, then opposite, then exhaust walls; nullptr when no wall has that view.
    Cls_Wall* FindWall(int View);
    // The devices of the kind on the wall of that view, or nullptr.
    const TDeviceList* GetDevices(int GrillKind, int View);
    TDeviceCount GetDeviceCount();
    // 0, 656 or 657 (Cls_Wall::CheckDevicePositions) for supply and, with exhaust, exhaust.
    int CheckDevicePositions();
    void GetRotationSettings(int GrillKind, bool& Rotated, bool& Swapped);
    void RotateSwap(int GrillKind, bool Rotated, bool Swapped);
    void AlternateDuctSwap(bool DuctInRows);
    void ResetSwap();
    void CalcDevice3DPositions();
    void DistributeAirflowAndProducts();
    // Places the supply displacement units of Product again on the main and opposite wall.
    void CorrectAirdisplacement(const Cls_Product& Product);

    // Selection settings and product dimensions.
    // The first setting of the kind, created (linked and inserted) when missing.
    Cls_SelSetting& FindSelSetting(int GrillKind);
    const Cls_Product* FindProduct(int GrillKind);
    const std::vector<std::unique_ptr<Cls_SelSetting>>& GetSelSettings();
    void RemoveSelSettings(int GrillKind);
    // Stored sizes when the kind's product is CurrentProduct, else the product's own, mm.
    int GetUserLength(int GrillKind, const Cls_Product& CurrentProduct);
    int GetUserWidth(int GrillKind, const Cls_Product& CurrentProduct);
    // Stores a chosen size; a new quantity or area clears the kind's devices first.
    void SetProductDims(int GrillKind, int Category, const TSelProductDims& Dims);
    TSelProductDims GetProductDims(int GrillKind, const Cls_Product& SelectedProduct);
    // Devices per wall or duct side. An odd quantity on a two-sided mounting changes the
    // mounting to one side (6 or 12) and updates the setting.
    int GetUsedQuantity(Cls_SelSetting& Setting);
    TRowsAndCols FindRowsAndCols(Cls_SelSetting& Setting);
    TDeviceInfo GetDeviceInfo(int GrillKind);
    bool ReadyForPositioning();
    bool MountingIsSet();
    bool ReadyForSimulation();

    // Projections.
    static QString GetProjectionName(int Mounting);
    static int MountingToView(int Mounting);
    TProjectionData GetProjectionData(int View) const;
    static TProjectionStrings GetProjectionStrings(int View);

    // Temperatures typed in the user's unit: true when out of range, with the two limits
    // as texts of the user's unit in Limits.
    static bool CheckRoomTemp(double Value, QStringList& Limits);
    static bool CheckJetTemp(double Value, QStringList& Limits);

    // Simulation settings.
    // The slot of the season, contour kind and view (3 or not 3); nullptr when empty.
    Cls_SimSetting* FindSimSetting(int SimView, bool ForSummer, bool ForSpeed);
    // Slot 1-8 as it stands, nullptr when empty.
    Cls_SimSetting* GetSyncedSimSetting(int Slot) const;
    TSimViews GetAvailableSimViews();
    void CheckRequiredSimViews(int& View1, int& View2);
    // The simulation views the setting's mounting allows; may delete the settings so that
    // they are created again for the new view.
    TSimViewSet GetAllowedSimViews(const Cls_SelSetting& Setting);
    // Writes one value into the filled slots that share it and updates them.
    void SyncAirflowVal(bool ForSummer, double TheVal);
    void SyncRoomTempVal(bool ForSummer, double TheVal);
    void SyncJetTempVal(bool ForSummer, double TheVal);
    void SyncAngleVal(int SimView, bool ForSummer, int TheVal);
    void SyncHumanPosition(int SimView, bool ForSummer, double TheVal);
    void SyncHumanSize(double TheVal);
    void SyncSpeeds(const TSimVals& Speeds);
    void SyncDeltaT(const TSimVals& DeltaTs);
    void SyncRealSimSetting(const TSimSlotSet& Slots, const TDoubleField& Field, double TheVal);
    void SyncIntSimSetting(const TSimSlotSet& Slots, const TIntegerField& Field, int TheVal);
    // Deletes all eight slots' settings; they are created again on the next look-up.
    void DeleteSimSettings();

    // Simulation support.
    // The supply devices sharing Device's jet line in the simulation view (empty for none)
    // and the view of the wall they are on; with CalcDepthZones their depth ranges.
    TDeviceRefList GetSimilarJetDevices(int SimView, const Cls_Device& Device, bool CalcDepthZones,
                                        int& InstallView);
    TParallelData GetParallelData(int SimView);
    TJetType GetJetType();
    bool HasVerticalJets();

    // Acoustics.
    // The level the room's devices make at Point for a supply airflow per unit, dB(A).
    double GetSoundLevel(const TRoomPoint& Point, double UnitAirflow);
    double GetReverberationTime(double TheHeight, double TheDepth, double TheWidth) const;
    // Supply air changes per hour, two decimals.
    double GetAirChanges() const;

private:
    std::unique_ptr<Cls_Wall> CreateWall(int View, bool HasDiffusers);
    void FillWall(Cls_Wall& Wall, int GrillKind, Cls_SelSetting& Setting, int Cols, int Rows,
                  bool IsOppositeWall);
    // Empties a diffuser slot for new supply walls: the wall loses its supply devices and
    // is deleted, or kept as exhaust wall when it carries exhaust grilles.
    void ReleaseDiffuserSlot(std::unique_ptr<Cls_Wall>& Slot);
    void EnsureWalls();
    // The walls that carry devices of the kind: main and opposite, and for exhaust the
    // exhaust walls too.
    std::vector<Cls_Wall*> WallsOfKind(int GrillKind);
    // The first setting of the kind, or nullptr; never creates one.
    Cls_SelSetting* LookupSelSetting(int GrillKind);
    void LoadSyncedSimSettings();
    void CreateSyncedSimSettings();
    std::unique_ptr<Cls_SimSetting> NewSimSetting(int Slot);

    bool v_Expanded = false;
    Cls_Floor* v_ParentFloor = nullptr;
    bool v_WallsLoaded = false;
    std::unique_ptr<Cls_Wall> v_MainWall;
    std::unique_ptr<Cls_Wall> v_OppositeWall;
    std::vector<std::unique_ptr<Cls_Wall>> v_ExhaustWalls;
    TChildList<Cls_SelSetting> v_SelSettings{[this] { return GetAllSelSetting(); }};
    TSyncedSimSettings v_SyncedSimSettings;
};

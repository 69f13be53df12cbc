#pragma once

#include "catalogue/CatalogueTypes.h"
#include "objectstore/RecordClass.h"

#include <QImage>

#include <optional>

class Cls_IndirectData;
class Cls_Photo100;

// The size limits of a product (GetDiffuserDimensions), mm.
struct TDiffuserDimensions
{
    int SizeKind = 0; // 0 round, 1 length-based (possibly with slots), 2 rectangular
    int LengthMin = 0;
    int LengthMax = 0;
    int WidthMin = 0;
    int WidthMax = 0;
    int DiamMin = 0;
    int DiamMax = 0;
};

// The connection spigot of a product, mm.
struct TStitchSizes
{
    int Length = 0;
    int Width = 0;
    int Diam = 0;
};

// What drawing and simulation add to a product's size, mm; for displacement units the
// installed size itself.
struct TInstallOffsets
{
    int LengthInstall = 0;
    int WidthInstall = 0;
    int DiamInstall = 0;
};

// A product of the catalogue: kind, mounting, markets and applications, size limits, validity,
// picture and technical data; and the engineering of its sizes, jet, sound and pressure drop
// over its technical data.
//
// Products live in the catalogue (TVentoramaDB), which owns them; the technical data they
// point at stays the catalogue's, the decoded picture is the product's own. The sizing and
// performance operations need the technical data and raise message 72 without it.
// Lengths, widths and diameters are mm, areas m², airflows l/s, velocities m/s.
class Cls_Product : public TRecordClass<Cls_Product, 16>
{
public:
    using TRecordClass::TRecordClass;

    // Ak types (GetAkType).
    static constexpr int AkNone = 0;
    static constexpr int AkFixed = 1;
    static constexpr int AkLengthWidth = 2;
    static constexpr int AkLengthSlots = 3;
    static constexpr int AkLinear = 4;
    // The most slots a product may have; the candidate lists never go beyond it.
    static constexpr int MaxSlotCount = 32;

    static constexpr TIntegerField Fld_GrillKind{1, "Fld_GrillKind"};
    static constexpr TIntegerField Fld_Mounting{2, "Fld_Mounting"};
    static constexpr TStringField Fld_SubCategory{3, "Fld_SubCategory"};
    static constexpr TStringField Fld_Range{4, "Fld_Range"};
    static constexpr TIntegerField Fld_Category{5, "Fld_Category"};
    static constexpr TIntegerField Fld_Industry{6, "Fld_Industry"};
    static constexpr TIntegerField Fld_Tertiary{7, "Fld_Tertiary"};
    static constexpr TIntegerField Fld_Hospital{8, "Fld_Hospital"};
    static constexpr TIntegerField Fld_TertiaryApp3{9, "Fld_TertiaryApp3"};
    static constexpr TIntegerField Fld_TertiaryApp5{10, "Fld_TertiaryApp5"};
    static constexpr TIntegerField Fld_TertiaryApp1{11, "Fld_TertiaryApp1"};
    static constexpr TIntegerField Fld_TertiaryApp4{12, "Fld_TertiaryApp4"};
    static constexpr TIntegerField Fld_TertiaryApp2{13, "Fld_TertiaryApp2"};
    static constexpr TIntegerField Fld_LengthMin{14, "Fld_LengthMin"};
    static constexpr TIntegerField Fld_LengthMax{15, "Fld_LengthMax"};
    static constexpr TIntegerField Fld_WidthMin{16, "Fld_WidthMin"};
    static constexpr TIntegerField Fld_WidthMax{17, "Fld_WidthMax"};
    static constexpr TIntegerField Fld_SizeMax{18, "Fld_SizeMax"};
    static constexpr TIntegerField Fld_SizeMin{19, "Fld_SizeMin"};
    static constexpr TIntegerField Fld_SlotMax{20, "Fld_SlotMax"};
    static constexpr TIntegerField Fld_SlotMin{21, "Fld_SlotMin"};
    static constexpr TStringField Fld_Size{22, "Fld_Size"};
    static constexpr TIntegerField Fld_SubCatItemID{23, "Fld_SubCatItemID"};
    static constexpr TIntegerField Fld_RangeItemID{24, "Fld_RangeItemID"};
    static constexpr TIntegerField Fld_FullItemID{25, "Fld_FullItemID"};
    static constexpr TStringField Fld_ValidFrom{26, "Fld_ValidFrom"};
    static constexpr TStringField Fld_ValidUntil{27, "Fld_ValidUntil"};
    static constexpr TIntegerField Fld_Status{28, "Fld_Status"};
    static constexpr TReferenceField Fld_Photo100{29, "Photo100"};
    static constexpr TReferenceField Fld_IndirectData{31, "IndirectData"};
    static constexpr auto Fields =
        std::tuple(Fld_ID, Fld_GrillKind, Fld_Mounting, Fld_SubCategory, Fld_Range, Fld_Category,
                   Fld_Industry, Fld_Tertiary, Fld_Hospital, Fld_TertiaryApp3, Fld_TertiaryApp5,
                   Fld_TertiaryApp1, Fld_TertiaryApp4, Fld_TertiaryApp2, Fld_LengthMin,
                   Fld_LengthMax, Fld_WidthMin, Fld_WidthMax, Fld_SizeMax, Fld_SizeMin, Fld_SlotMax,
                   Fld_SlotMin, Fld_Size, Fld_SubCatItemID, Fld_RangeItemID, Fld_FullItemID,
                   Fld_ValidFrom, Fld_ValidUntil, Fld_Status, Fld_Photo100, Fld_IndirectData);

    int GetGrillKind() const { return Get(Fld_GrillKind); }
    void SetGrillKind(int TheVal) { Set(Fld_GrillKind, TheVal); }
    int GetMounting() const { return Get(Fld_Mounting); }
    void SetMounting(int TheVal) { Set(Fld_Mounting, TheVal); }
    QString GetSubCategory() const { return Get(Fld_SubCategory); }
    void SetSubCategory(const QString& TheVal) { Set(Fld_SubCategory, TheVal); }
    QString GetRange() const { return Get(Fld_Range); }
    void SetRange(const QString& TheVal) { Set(Fld_Range, TheVal); }
    int GetCategory() const { return Get(Fld_Category); }
    void SetCategory(int TheVal) { Set(Fld_Category, TheVal); }
    int GetIndustry() const { return Get(Fld_Industry); }
    void SetIndustry(int TheVal) { Set(Fld_Industry, TheVal); }
    int GetTertiary() const { return Get(Fld_Tertiary); }
    void SetTertiary(int TheVal) { Set(Fld_Tertiary, TheVal); }
    int GetHospital() const { return Get(Fld_Hospital); }
    void SetHospital(int TheVal) { Set(Fld_Hospital, TheVal); }
    int GetTertiaryApp3() const { return Get(Fld_TertiaryApp3); }
    void SetTertiaryApp3(int TheVal) { Set(Fld_TertiaryApp3, TheVal); }
    int GetTertiaryApp5() const { return Get(Fld_TertiaryApp5); }
    void SetTertiaryApp5(int TheVal) { Set(Fld_TertiaryApp5, TheVal); }
    int GetTertiaryApp1() const { return Get(Fld_TertiaryApp1); }
    void SetTertiaryApp1(int TheVal) { Set(Fld_TertiaryApp1, TheVal); }
    int GetTertiaryApp4() const { return Get(Fld_TertiaryApp4); }
    void SetTertiaryApp4(int TheVal) { Set(Fld_TertiaryApp4, TheVal); }
    int GetTertiaryApp2() const { return Get(Fld_TertiaryApp2); }
    void SetTertiaryApp2(int TheVal) { Set(Fld_TertiaryApp2, TheVal); }
    int GetLengthMin() const { return Get(Fld_LengthMin); }
    void SetLengthMin(int TheVal) { Set(Fld_LengthMin, TheVal); }
    int GetLengthMax() const { return Get(Fld_LengthMax); }
    void SetLengthMax(int TheVal) { Set(Fld_LengthMax, TheVal); }
    int GetWidthMin() const { return Get(Fld_WidthMin); }
    void SetWidthMin(int TheVal) { Set(Fld_WidthMin, TheVal); }
    int GetWidthMax() const { return Get(Fld_WidthMax); }
    void SetWidthMax(int TheVal) { Set(Fld_WidthMax, TheVal); }
    int GetSizeMax() const { return Get(Fld_SizeMax); }
    void SetSizeMax(int TheVal) { Set(Fld_SizeMax, TheVal); }
    int GetSizeMin() const { return Get(Fld_SizeMin); }
    void SetSizeMin(int TheVal) { Set(Fld_SizeMin, TheVal); }
    int GetSlotMax() const { return Get(Fld_SlotMax); }
    void SetSlotMax(int TheVal) { Set(Fld_SlotMax, TheVal); }
    int GetSlotMin() const { return Get(Fld_SlotMin); }
    void SetSlotMin(int TheVal) { Set(Fld_SlotMin, TheVal); }
    QString GetSize() const { return Get(Fld_Size); }
    void SetSize(const QString& TheVal) { Set(Fld_Size, TheVal); }
    int GetSubCatItemID() const { return Get(Fld_SubCatItemID); }
    void SetSubCatItemID(int TheVal) { Set(Fld_SubCatItemID, TheVal); }
    int GetRangeItemID() const { return Get(Fld_RangeItemID); }
    void SetRangeItemID(int TheVal) { Set(Fld_RangeItemID, TheVal); }
    int GetFullItemID() const { return Get(Fld_FullItemID); }
    void SetFullItemID(int TheVal) { Set(Fld_FullItemID, TheVal); }
    QString GetValidFrom() const { return Get(Fld_ValidFrom); }
    void SetValidFrom(const QString& TheVal) { Set(Fld_ValidFrom, TheVal); }
    QString GetValidUntil() const { return Get(Fld_ValidUntil); }
    void SetValidUntil(const QString& TheVal) { Set(Fld_ValidUntil, TheVal); }
    int GetStatus() const { return Get(Fld_Status); }
    void SetStatus(int TheVal) { Set(Fld_Status, TheVal); }

    std::unique_ptr<Cls_Photo100> GetPhoto100() const;
    void SetPhoto100(const Cls_Photo100* ThePhoto100);
    TObjectRef GetPhoto100Ref() const { return GetRelation(Fld_Photo100); }
    std::unique_ptr<Cls_IndirectData> GetIndirectData() const;
    void SetIndirectData(const Cls_IndirectData* TheIndirectData);
    TObjectRef GetIndirectDataRef() const { return GetRelation(Fld_IndirectData); }

    // Catalogue facts.
    static QString Category2String(int Category);
    QString GetSubCatDescription() const;
    QString GetRangeDescription() const;
    // The 100 x 100 picture, decoded on first use and kept; nullptr when there is none.
    const QImage* GetSmallPhoto() const;
    // 1 tertiary, 2 industry, 3 hospital (also for a product flagged for no market).
    int GetSegment() const;
    // From today's date written year-month-day; a withdrawn or coming product gets "_Old"
    // or "_New" (in the current language) added to its range and sub-category names.
    void SetProductState(const QString& ToDayDB);
    TProductState GetProductState() const { return v_ProductState; }
    // The technical data from the catalogue, or nullptr when the link does not resolve.
    const Cls_IndirectData* GetCalcData() const;

    // Sizing.
    int GetAkType() const;
    // The area per mm of effective length of a linear product (Ak type 4) of that effective
    // width, m²/mm; Coefficients 1 selects the first formula, any other value the second.
    static double AkPerLength(int Coefficients, double EffWidth);
    // True with the Ak of a product of one single size; false with the area a unit must at
    // least have so that Quantity units share RoomAirflow within MaxSoundPower (0 when that
    // cannot be computed).
    bool GetIsFullAk(double RoomAirflow, double MaxSoundPower, int Quantity, int AkType,
                     double& Ak) const;
    TSelTable GetCalcLWAk(bool IsSquare, double TargetAk) const;
    TSelTable GetCalcSlotLAk(double TargetAk) const;
    TSelTable GetCalcLWL(double TargetAk) const;
    // The grid size that a size typed by the user becomes, never beyond the maximum.
    int CheckUserLength(int UserLength) const;
    int CheckUserWidth(int UserWidth) const;
    double GetUserAkLW(int UserLength, int UserWidth) const;
    double GetUserAkL(int UserLength, int UserWidth) const;
    double GetUserAkLSlots(int UserLength, int UserSlots) const;
    int GetEffLength(int UserLength) const;

    // Performance of one unit.
    double GetStitchArea() const;
    // The area that makes the sound: the spigot for displacement units.
    double GetArea(double Ak) const;
    double GetVk(double UnitAirflow, double Ak) const;
    // Throw at terminal velocity Vt and terminal velocity at distance X; 0 without a
    // positive distance, velocity or area.
    double GetX(double UnitAirflow, double Ak, double Vt) const;
    double GetVt(double UnitAirflow, double Ak, double X) const;
    double GetLwA(double UnitAirflow, double Surface) const;
    // What Quantity units add to the sound power of one.
    static double GetIncrLwA(int Quantity);
    double GetDeltaP(double Vk) const;
    TSoundTable GetSoundData(double UnitDBA) const;
    double GetK1() const;

    // Sizes and jet geometry.
    TDiffuserDimensions GetDiffuserDimensions() const;
    bool HasAutoLengths() const;
    // Raises message 68 when the first fixed length is not a number.
    int GetProductLength() const;
    int GetSlotWidth(int Slots) const;
    TStitchSizes GetStitchSizes() const;
    TInstallOffsets GetInstallOffsets() const;
    bool BlowsPerpendicular() const;
    int GetSimDirections() const;
    int GetAirDisplacementDirections() const;
    int GetAngleCount() const;
    bool HasAngleRange(bool Rotation, int& MinAngle, int& MaxAngle, int& StepAngle) const;
    int GetAirDisplacementPosView(double DevDiam, double DevLength, double DevWidth, double& Width,
                                  double& Height) const;
    bool HasButterflyBlow() const;

private:
    const Cls_IndirectData& CalcData() const;
    QString CalcDataTableName() const;
    int NextGridLength(int Target) const;
    int NextGridWidth(int Target) const;
    int WidthForAk(int Coefficients, int EffLength, double TargetAk) const;

    TProductState v_ProductState = TProductState::Abolished;
    // Resolved for one generation of the catalogue's lists (TVentoramaDB::GetGeneration).
    mutable const Cls_IndirectData* v_IndirectData = nullptr;
    mutable int v_IndirectDataGeneration = -1;
    mutable std::optional<QImage> v_SmallPict;
};

/*
 * Declares a product's technical data as a typed record: each field is a numbered, named
 * descriptor, and each getter and setter reads or writes its one field through the base's Get and
 * Set. Fields lists Fld_ID first and then the 41 fields in the order of their numbers, 1 to 41.
 * Sizes, steps, angles and flags are integers, areas and coefficients are doubles, and
 * Fld_LengthAuto is the only string.
 */
#pragma once

#include "objectstore/RecordClass.h"

// The technical data of a product: size steps, effective areas, throw and sound coefficients,
// blowing directions and angles.
class Cls_IndirectData : public TRecordClass<Cls_IndirectData, 15>
{
public:
    using TRecordClass::TRecordClass;

    // Integer step sizes for length, width and slot count.
    static constexpr TIntegerField Fld_LengthStep{1, "Fld_LengthStep"};
    static constexpr TIntegerField Fld_WidthStep{2, "Fld_WidthStep"};
    static constexpr TIntegerField Fld_SlotStep{3, "Fld_SlotStep"};
    // Integer intern length and width, separate from the install and stitch sizes below.
    static constexpr TIntegerField Fld_LengthIntern{4, "Fld_LengthIntern"};
    static constexpr TIntegerField Fld_WidthIntern{5, "Fld_WidthIntern"};
    // Four effective-area values, each named for the dimensions it pairs with; a reader must pick
    // one by name.
    static constexpr TDoubleField Fld_AkSlotLength{6, "Fld_AkSlotLength"};
    static constexpr TDoubleField Fld_AkLength{7, "Fld_AkLength"};
    static constexpr TDoubleField Fld_AkLengthWidth{8, "Fld_AkLengthWidth"};
    static constexpr TDoubleField Fld_Ak{9, "Fld_Ak"};
    // Double coefficients K, Kz, Kr, Kp and K1 to K3, stored without any check on range or sign.
    static constexpr TDoubleField Fld_K{10, "Fld_K"};
    static constexpr TDoubleField Fld_Kz{11, "Fld_Kz"};
    static constexpr TDoubleField Fld_Kr{12, "Fld_Kr"};
    static constexpr TDoubleField Fld_Kp{13, "Fld_Kp"};
    static constexpr TDoubleField Fld_K1{14, "Fld_K1"};
    static constexpr TDoubleField Fld_K2{15, "Fld_K2"};
    static constexpr TDoubleField Fld_K3{16, "Fld_K3"};
    // Integer stitch sizes: length, width and diameter.
    static constexpr TIntegerField Fld_StitchLength{17, "Fld_StitchLength"};
    static constexpr TIntegerField Fld_StitchWidth{18, "Fld_StitchWidth"};
    static constexpr TIntegerField Fld_StitchDiam{19, "Fld_StitchDiam"};
    // Held as text rather than a number, so any reader has to parse it.
    static constexpr TStringField Fld_LengthAuto{20, "Fld_LengthAuto"};
    // Blow and direction counts are plain integers with no enumeration attached.
    static constexpr TIntegerField Fld_Blow{21, "Fld_Blow"};
    static constexpr TIntegerField Fld_Directions{22, "Fld_Directions"};
    // The two Has fields are integers, not booleans, so callers test them against 0.
    static constexpr TIntegerField Fld_HasVAngle{23, "Fld_HasVAngle"};
    static constexpr TIntegerField Fld_HasHAngle{24, "Fld_HasHAngle"};
    // The horizontal angle fields run step, max, min, while the vertical ones below run min, max,
    // step; follow the names, not the pattern, when adding fields.
    static constexpr TIntegerField Fld_HAngleStep{25, "Fld_HAngleStep"};
    static constexpr TIntegerField Fld_HAngleMax{26, "Fld_HAngleMax"};
    static constexpr TIntegerField Fld_HAngleMin{27, "Fld_HAngleMin"};
    static constexpr TIntegerField Fld_VAngleMin{28, "Fld_VAngleMin"};
    static constexpr TIntegerField Fld_VAngleMax{29, "Fld_VAngleMax"};
    // Spelled Vangle, unlike the other vertical angle fields; code refers to it by this exact
    // name.
    static constexpr TIntegerField Fld_VangleStep{30, "Fld_VangleStep"};
    // Integer install sizes: length, width and diameter.
    static constexpr TIntegerField Fld_LengthInstall{31, "Fld_LengthInstall"};
    static constexpr TIntegerField Fld_WidthInstall{32, "Fld_WidthInstall"};
    static constexpr TIntegerField Fld_DiamInstall{33, "Fld_DiamInstall"};
    // The band coefficients are numbered 34 to 41 out of frequency order (500, 250, 2000, 8000,
    // 4000, 63, 125, 1000), so code that walks the bands must use the names, not the numbers.
    static constexpr TDoubleField Fld_K500{34, "Fld_K500"};
    static constexpr TDoubleField Fld_K250{35, "Fld_K250"};
    static constexpr TDoubleField Fld_K2000{36, "Fld_K2000"};
    static constexpr TDoubleField Fld_K8000{37, "Fld_K8000"};
    static constexpr TDoubleField Fld_K4000{38, "Fld_K4000"};
    static constexpr TDoubleField Fld_K63{39, "Fld_K63"};
    static constexpr TDoubleField Fld_K125{40, "Fld_K125"};
    static constexpr TDoubleField Fld_K1000{41, "Fld_K1000"};
    // The record's field list, in number order after Fld_ID. A new descriptor needs an unused
    // number and an entry here to appear in the list.
    static constexpr auto Fields = std::tuple(
        Fld_ID, Fld_LengthStep, Fld_WidthStep, Fld_SlotStep, Fld_LengthIntern, Fld_WidthIntern,
        Fld_AkSlotLength, Fld_AkLength, Fld_AkLengthWidth, Fld_Ak, Fld_K, Fld_Kz, Fld_Kr, Fld_Kp,
        Fld_K1, Fld_K2, Fld_K3, Fld_StitchLength, Fld_StitchWidth, Fld_StitchDiam, Fld_LengthAuto,
        Fld_Blow, Fld_Directions, Fld_HasVAngle, Fld_HasHAngle, Fld_HAngleStep, Fld_HAngleMax,
        Fld_HAngleMin, Fld_VAngleMin, Fld_VAngleMax, Fld_VangleStep, Fld_LengthInstall,
        Fld_WidthInstall, Fld_DiamInstall, Fld_K500, Fld_K250, Fld_K2000, Fld_K8000, Fld_K4000,
        Fld_K63, Fld_K125, Fld_K1000);

    // Each pair reads or writes exactly one field, with the value type of that field's descriptor.
    int GetLengthStep() const { return Get(Fld_LengthStep); }
    void SetLengthStep(int TheVal) { Set(Fld_LengthStep, TheVal); }
    int GetWidthStep() const { return Get(Fld_WidthStep); }
    void SetWidthStep(int TheVal) { Set(Fld_WidthStep, TheVal); }
    int GetSlotStep() const { return Get(Fld_SlotStep); }
    void SetSlotStep(int TheVal) { Set(Fld_SlotStep, TheVal); }
    int GetLengthIntern() const { return Get(Fld_LengthIntern); }
    void SetLengthIntern(int TheVal) { Set(Fld_LengthIntern, TheVal); }
    int GetWidthIntern() const { return Get(Fld_WidthIntern); }
    void SetWidthIntern(int TheVal) { Set(Fld_WidthIntern, TheVal); }
    double GetAkSlotLength() const { return Get(Fld_AkSlotLength); }
    void SetAkSlotLength(double TheVal) { Set(Fld_AkSlotLength, TheVal); }
    double GetAkLength() const { return Get(Fld_AkLength); }
    void SetAkLength(double TheVal) { Set(Fld_AkLength, TheVal); }
    double GetAkLengthWidth() const { return Get(Fld_AkLengthWidth); }
    void SetAkLengthWidth(double TheVal) { Set(Fld_AkLengthWidth, TheVal); }
    double GetAk() const { return Get(Fld_Ak); }
    void SetAk(double TheVal) { Set(Fld_Ak, TheVal); }
    double GetK() const { return Get(Fld_K); }
    void SetK(double TheVal) { Set(Fld_K, TheVal); }
    double GetKz() const { return Get(Fld_Kz); }
    void SetKz(double TheVal) { Set(Fld_Kz, TheVal); }
    double GetKr() const { return Get(Fld_Kr); }
    void SetKr(double TheVal) { Set(Fld_Kr, TheVal); }
    double GetKp() const { return Get(Fld_Kp); }
    void SetKp(double TheVal) { Set(Fld_Kp, TheVal); }
    double GetK1() const { return Get(Fld_K1); }
    void SetK1(double TheVal) { Set(Fld_K1, TheVal); }
    double GetK2() const { return Get(Fld_K2); }
    void SetK2(double TheVal) { Set(Fld_K2, TheVal); }
    double GetK3() const { return Get(Fld_K3); }
    void SetK3(double TheVal) { Set(Fld_K3, TheVal); }
    int GetStitchLength() const { return Get(Fld_StitchLength); }
    void SetStitchLength(int TheVal) { Set(Fld_StitchLength, TheVal); }
    int GetStitchWidth() const { return Get(Fld_StitchWidth); }
    void SetStitchWidth(int TheVal) { Set(Fld_StitchWidth, TheVal); }
    int GetStitchDiam() const { return Get(Fld_StitchDiam); }
    void SetStitchDiam(int TheVal) { Set(Fld_StitchDiam, TheVal); }
    // The only pair that passes its value by const reference, because it is a QString.
    QString GetLengthAuto() const { return Get(Fld_LengthAuto); }
    void SetLengthAuto(const QString& TheVal) { Set(Fld_LengthAuto, TheVal); }
    int GetBlow() const { return Get(Fld_Blow); }
    void SetBlow(int TheVal) { Set(Fld_Blow, TheVal); }
    int GetDirections() const { return Get(Fld_Directions); }
    void SetDirections(int TheVal) { Set(Fld_Directions, TheVal); }
    // Returned as int, so any nonzero value reads as set.
    int GetHasVAngle() const { return Get(Fld_HasVAngle); }
    void SetHasVAngle(int TheVal) { Set(Fld_HasVAngle, TheVal); }
    int GetHasHAngle() const { return Get(Fld_HasHAngle); }
    void SetHasHAngle(int TheVal) { Set(Fld_HasHAngle, TheVal); }
    int GetHAngleStep() const { return Get(Fld_HAngleStep); }
    void SetHAngleStep(int TheVal) { Set(Fld_HAngleStep, TheVal); }
    int GetHAngleMax() const { return Get(Fld_HAngleMax); }
    void SetHAngleMax(int TheVal) { Set(Fld_HAngleMax, TheVal); }
    int GetHAngleMin() const { return Get(Fld_HAngleMin); }
    void SetHAngleMin(int TheVal) { Set(Fld_HAngleMin, TheVal); }
    int GetVAngleMin() const { return Get(Fld_VAngleMin); }
    void SetVAngleMin(int TheVal) { Set(Fld_VAngleMin, TheVal); }
    int GetVAngleMax() const { return Get(Fld_VAngleMax); }
    void SetVAngleMax(int TheVal) { Set(Fld_VAngleMax, TheVal); }
    int GetVangleStep() const { return Get(Fld_VangleStep); }
    void SetVangleStep(int TheVal) { Set(Fld_VangleStep, TheVal); }
    int GetLengthInstall() const { return Get(Fld_LengthInstall); }
    void SetLengthInstall(int TheVal) { Set(Fld_LengthInstall, TheVal); }
    int GetWidthInstall() const { return Get(Fld_WidthInstall); }
    void SetWidthInstall(int TheVal) { Set(Fld_WidthInstall, TheVal); }
    int GetDiamInstall() const { return Get(Fld_DiamInstall); }
    void SetDiamInstall(int TheVal) { Set(Fld_DiamInstall, TheVal); }
    // These accessors follow the field numbering, not band order.
    double GetK500() const { return Get(Fld_K500); }
    void SetK500(double TheVal) { Set(Fld_K500, TheVal); }
    double GetK250() const { return Get(Fld_K250); }
    void SetK250(double TheVal) { Set(Fld_K250, TheVal); }
    double GetK2000() const { return Get(Fld_K2000); }
    void SetK2000(double TheVal) { Set(Fld_K2000, TheVal); }
    double GetK8000() const { return Get(Fld_K8000); }
    void SetK8000(double TheVal) { Set(Fld_K8000, TheVal); }
    double GetK4000() const { return Get(Fld_K4000); }
    void SetK4000(double TheVal) { Set(Fld_K4000, TheVal); }
    double GetK63() const { return Get(Fld_K63); }
    void SetK63(double TheVal) { Set(Fld_K63, TheVal); }
    double GetK125() const { return Get(Fld_K125); }
    void SetK125(double TheVal) { Set(Fld_K125, TheVal); }
    double GetK1000() const { return Get(Fld_K1000); }
    void SetK1000(double TheVal) { Set(Fld_K1000, TheVal); }
};

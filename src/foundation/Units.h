#pragma once

#include <QString>

#include <vector>

// A quantity with a table of units. Values are stored and computed in the base unit
// (index 0) and shown in the current unit, one per quantity for the whole program.
class TBaseUnit
{
public:
    struct TUnitDef
    {
        bool HasOffset;
        int MsgNr;
        int Resolution;
        double Factor;
        double Offset;
        double SmallIncrement;
        double LargeIncrement;
    };

    TBaseUnit(const TBaseUnit&) = delete;
    TBaseUnit& operator=(const TBaseUnit&) = delete;
    virtual ~TBaseUnit() = default;

    QString AsString() const;
    QString DefaultDimAsString() const;
    QString CurrentDimAsString() const;
    QString DimAsString(int DimIndex) const;
    int GetCurrentIndex() const { return v_CurrentIndex; }
    void SetCurrentIndex(int DimIndex);
    int GetResolution(int DimIndex) const;
    double Convert(int FromDimIndex, int ToDimIndex, double TheVal) const;
    void GetIncrements(double& SmallIncrement, double& LargeIncrement) const;
    QString DimValueAsResString(double TheValue, int Resolution, int TheWidth = 0) const;

    QString DimValueAsString(double TheValue, int TheWidth = 0) const;
    QString DimValueAsUnitResString(double TheValue, int Resolution, int TheWidth = 0) const;
    QString DimValueAsUnitString(double TheValue, bool ZeroIsChar = false, QChar ZeroChar = QChar(),
                                 int TheWidth = 0) const;

    // A number text followed by the text of unit DimIndex: "2.50 m", "12\"".
    QString WithUnit(const QString& NumberText, int DimIndex) const;

    // A number typed by the user in the current unit, as a base-unit value.
    double ValueFromText(const QString& Text) const;

    int UnitCount() const { return static_cast<int>(v_Units.size()); }
    // The unit chosen by "Restore defaults" and when no setting is stored.
    int DefaultIndex() const { return v_DefaultIndex; }

    // The nine quantities, in the order of the units screen.
    static const std::vector<TBaseUnit*>& AllUnits();

protected:
    TBaseUnit(int QuantityMsgNr, std::vector<TUnitDef> Units, int DefaultIndex);

private:
    bool IsValidIndex(int DimIndex) const { return DimIndex >= 0 && DimIndex < UnitCount(); }

    int v_QuantityMsgNr;
    std::vector<TUnitDef> v_Units;
    int v_DefaultIndex;
    int v_CurrentIndex = 0;
};

// Each quantity exists once; Unit() gives it.
#define VENTORAMA_DECLARE_UNIT(ClassName)                                                          \
    class ClassName final : public TBaseUnit                                                       \
    {                                                                                              \
    public:                                                                                        \
        static ClassName& Unit();                                                                  \
                                                                                                   \
    private:                                                                                       \
        ClassName();                                                                               \
    };

VENTORAMA_DECLARE_UNIT(TVelocity)
VENTORAMA_DECLARE_UNIT(TTemperature)
VENTORAMA_DECLARE_UNIT(TVolume)
VENTORAMA_DECLARE_UNIT(TLength)
VENTORAMA_DECLARE_UNIT(TAirflow)
VENTORAMA_DECLARE_UNIT(TDeltaTemp)
VENTORAMA_DECLARE_UNIT(TDimLength)
VENTORAMA_DECLARE_UNIT(TEffectiveSurface)
VENTORAMA_DECLARE_UNIT(TPressure)

#undef VENTORAMA_DECLARE_UNIT

// The index of feet among the lengths: the mark of US customary units.
inline constexpr int LengthFeetIndex = 1;

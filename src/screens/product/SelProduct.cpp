/*
 * Turns one candidate line into a table row of ten cells and builds the matching column titles.
 * Texts formats each value in the current unit. ShowIn wraps those texts in sorting cells whose
 * numeric keys come from the same values, tags every cell with the line's index under LineRole,
 * and paints the room rating in the alarm colour when the line is too loud. Headers builds titles
 * in the same column order, breaking words and units onto separate lines; the jet column's title
 * and unit follow the jet mode, as its value does in Texts.
 */
#include "screens/product/SelProduct.h"

#include "catalogue/Acoustic.h"
#include "foundation/BaseMsg.h"
#include "foundation/Caption.h"
#include "foundation/Units.h"

#include <QTableWidget>

namespace {

const QColor AlarmColour(0xFFFF0000);

// A cell that sorts by its number when both cells have one, else by its text.
class TSortCell : public QTableWidgetItem
{
public:
    // A missing key leaves UserRole unset, which operator< reads as N/A; the flags make cells
    // selectable but not editable.
    TSortCell(const QString& Text, std::optional<double> Key) : QTableWidgetItem(Text)
    {
        if (Key)
            setData(Qt::UserRole, *Key);
        setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }

    // Keys compare as numbers, so keys 2 and 10 sort 2 first, though as text "10" comes before
    // "2".
    bool operator<(const QTableWidgetItem& Other) const override
    {
        const QVariant mine = data(Qt::UserRole);
        const QVariant theirs = Other.data(Qt::UserRole);
        if (mine.isValid() && theirs.isValid())
            return mine.toDouble() < theirs.toDouble();
        // A line without the value (N/A) goes after those with one.
        if (mine.isValid() != theirs.isValid())
            return mine.isValid();
        // Two cells without keys fall back to their text.
        return text() < Other.text();
    }
};

// The unit goes on a second line, so that narrow columns keep their whole title.
QString ColumnTitle(const QString& Title, const TBaseUnit& Unit)
{
    return Title + QStringLiteral("\n(") + Unit.CurrentDimAsString() + QLatin1Char(')');
}

} // namespace

const TBaseUnit& TFrm_SelProduct::JetUnit(TJetRequest::TMode JetMode)
{
    if (JetMode == TJetRequest::Throw)
        return TLength::Unit();
    return TVelocity::Unit();
}

QStringList TFrm_SelProduct::Texts() const
{
    const TSelProductDims& dims = v_Line.Dims;
    // The order must match TColumn; without a jet value the jet cell shows message 679.
    return {TDimensioning::ShownSize(dims.DeviceSize),
            QString::number(dims.Quantity),
            TEffectiveSurface::Unit().DimValueAsString(dims.Ak),
            TAirflow::Unit().DimValueAsString(v_Line.UnitAirflow),
            TVelocity::Unit().DimValueAsString(dims.UnitV0),
            v_Line.Jet ? JetUnit(v_JetMode).DimValueAsString(*v_Line.Jet)
                       : TBaseMsg::GetUnicodeString(679),
            TAcoustic::DBAToString(v_Line.UnitLwA),
            TAcoustic::NRToString(v_Line.UnitNR),
            TAcoustic::NRToString(dims.RoomNR),
            TPressure::Unit().DimValueAsString(dims.UnitPD)};
}

void TFrm_SelProduct::ShowIn(QTableWidget& Table, int Row, int Index) const
{
    const TSelProductDims& dims = v_Line.Dims;
    // The size sorts by its area: a larger size has the larger area.
    const std::optional<double> keys[ColumnCount] = {
        dims.Ak,    dims.Quantity,  dims.Ak,       v_Line.UnitAirflow, dims.UnitV0,
        v_Line.Jet, v_Line.UnitLwA, v_Line.UnitNR, dims.RoomNR,        dims.UnitPD};
    const QStringList texts = Texts();
    for (int column = 0; column < ColumnCount; ++column) {
        auto* cell = new TSortCell(texts[column], keys[column]);
        // A row can be traced back to its line through LineRole after sorting.
        cell->setData(LineRole, Index);
        // Only the size column keeps its default alignment; the number columns align right.
        if (column != ColSize)
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (column == ColRoomNR && IsTooLoud())
            cell->setForeground(AlarmColour);
        Table.setItem(Row, column, cell);
    }
}

QStringList TFrm_SelProduct::Headers(TJetRequest::TMode JetMode)
{
    // Words on lines of their own: ten columns share a 1024-pixel window in every language.
    const auto wrapped = [](QString Title) {
        // Each space becomes a line break and each slash keeps a break after it; for example,
        // "Airflow/Unit" becomes "Airflow/" over "Unit".
        return Title.replace(QLatin1Char(' '), QLatin1Char('\n'))
            .replace(QLatin1Char('/'), QStringLiteral("/\n"));
    };
    QStringList titles = {// In inches each size carries the inch sign.
                          TDimLength::Unit().GetCurrentIndex() == 0
                              ? Caption(QStringLiteral("Size (mm)"))
                                    .replace(QStringLiteral(" ("), QStringLiteral("\n("))
                              : TBaseMsg::GetUnicodeString(714),
                          Caption(QStringLiteral("Quantity")),
                          ColumnTitle(Caption(QStringLiteral("Ak")), TEffectiveSurface::Unit()),
                          ColumnTitle(Caption(QStringLiteral("Airflow/Unit")), TAirflow::Unit()),
                          ColumnTitle(Caption(QStringLiteral("Vk")), TVelocity::Unit()),
                          ColumnTitle(Caption(JetMode == TJetRequest::Throw ? QStringLiteral("X")
                                                                            : QStringLiteral("Vt")),
                                      JetUnit(JetMode)),
                          Caption(QStringLiteral("LwA")),
                          Caption(QStringLiteral("Unit NR")),
                          Caption(QStringLiteral("Room NR")),
                          ColumnTitle(Caption(QStringLiteral("ΔP")), TPressure::Unit())};
    for (QString& title : titles) {
        // Only the part before the first line break is wrapped, so the unit in parentheses stays
        // whole; a title with no break, such as "Room NR", becomes "Room" over "NR".
        const qsizetype unitAt = title.indexOf(QLatin1Char('\n'));
        title = unitAt < 0 ? wrapped(title) : wrapped(title.left(unitAt)) + title.mid(unitAt);
    }
    return titles;
}

#pragma once

#include "views/DeviceView.h"

class Cls_Section;
class Cls_Wall;

// The full projection of one room surface (view 0..5): the surface and its comfort zone, the
// sections, ducts and devices on it, and the devices of the four neighbouring surfaces
// edge-on along its borders, with their distances as dimension labels.
class TProjectionView : public TDeviceView
{
public:
    using TDeviceView::TDeviceView;

    static constexpr TAlphaColor HighlightColor = 0xFFFF6347;
    static constexpr double HighlightWidth = 5;
    // Direction arrows reach this many pixels beyond the device.
    static constexpr double ArrowLength = 12;

    // SelectedSection, when not null, is drawn highlighted.
    void DrawView(Cls_Room& Room, int View, const TProjectionData& ProjectionData,
                  const TProjectionStrings& StringData, const Cls_Section* SelectedSection);

    // The arrow angles of a blowing device in degrees: 0 down on the screen, 90 right, 180
    // up, 270 left.
    static std::vector<int> ArrowAngles(const TDeviceInfo& Info, bool Rotated, bool Swapped);

protected:
    void DrawDirectionArrows(const TDeviceInfo& Info, double X, double Y, bool Rotated,
                             bool Swapped) override;
    void DrawSlots(const TDeviceInfo& Info, double X, double Y, bool Rotated,
                   bool Swapped) override;

private:
    struct TKindColors
    {
        int GrillKind;
        TAlphaColor Section;
        TAlphaColor Device;
    };

    // An arrow from room point (X, Y) past a device of half-size HalfSize; Label at its tip.
    void DrawArrow(double X, double Y, double HalfSize, int Angle, const QString& Label = {});
    void DrawSurfaceKind(Cls_Wall& Wall, const TKindColors& Kind, int DuctCount);
    void DrawSection(const Cls_Section& Section, const TDeviceInfo& Info, TAlphaColor Color);
    // A section line across the surface at D: horizontal for a row, vertical for a column.
    void DrawSectionLine(const Cls_Section& Section, bool Horizontal, double D, TAlphaColor Color);
    void DrawDuctBand(const Cls_Section& Section, bool Horizontal, double D, double Radius,
                      TAlphaColor Color);
    void DrawSideBorder(int View, int Wall, bool AtLeft, const TKindColors& Kind);
    void DrawEndBorder(int View, int Wall, bool AtTop, const TKindColors& Kind, int DuctCount);

    int v_View = 0;
    const Cls_Section* v_SelSection = nullptr;
};

#pragma once

#include "simulation/JetSource.h"
#include "simulation/SimZone.h"

#include <memory>

// A section 10 m wide and 3 m high with a comfort zone up to 1.8 m over its whole width, and
// a product with K1 = 6 whose unit blows 20 l/s through 0.01 m²: u0 = 2 m/s, h0 = 0.1 m,
// so that u0 K1 h0 = 1.2 m²/s. Isothermal at 20 °C unless a test sets temperatures.
inline TJetSource SectionSource(TJetType JetType = TJetType::CompactFree)
{
    TJetSource source;
    source.SimView = 3;
    source.RoomTemp = 20;
    source.JetTemp = 20;
    source.UnitAirflow = 20;
    source.ForSpeed = true;
    source.Speeds = {0.5, 0.25, 0.12, 0};
    source.SelAk = 0.01;
    source.K1 = 6;
    source.JetType = JetType;
    source.Parallel = {1, 0};
    source.Projection.ProjWidth = 10;
    source.Projection.ProjHeight = 3;
    source.Projection.ComfortWidth = 10;
    source.Projection.ComfortHeight = 1.8;
    source.Projection.Comfort = {{0, 0}, {10, 1.8}};
    return source;
}

inline std::unique_ptr<TZone> MakeZone(const TJetSource& Source, double X, double Y, TJetFlow Flow,
                                       TMoveDirection Type, int Id = 1)
{
    TJetDevice device;
    device.Id = Id;
    device.Sim = {0, false, Y, X};
    return TZone::CreatePrim(Source, device, Flow, Type, Source.SelAk,
                             {{0, 0}, {Source.Projection.ProjWidth, Source.Projection.ProjHeight}});
}

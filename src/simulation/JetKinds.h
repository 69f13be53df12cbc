#pragma once

#include "room/RoomTypes.h"

// The direction in which a zone's jet advances.
enum class TMoveDirection
{
    XIncreases,
    YDecreases,
    XDecreases,
    YIncreases
};

// The three jet families and what a jet type of each is like.
namespace JetKinds {

constexpr int Family(TJetType Type)
{
    return static_cast<int>(Type) % 3; // 0 compact, 1 linear, 2 radial
}
constexpr bool IsFree(TJetType Type)
{
    return static_cast<int>(Type) <= 2;
}
constexpr bool IsVertical(TJetType Type)
{
    return static_cast<int>(Type) >= 3 && static_cast<int>(Type) <= 5;
}
constexpr bool IsWall(TJetType Type)
{
    return static_cast<int>(Type) >= 6;
}
constexpr TJetType WallTypeOf(TJetType Type)
{
    return static_cast<TJetType>(6 + Family(Type));
}
constexpr TJetType FreeTypeOf(TJetType Type)
{
    return static_cast<TJetType>(Family(Type));
}
constexpr bool IsAlongWall(TMoveDirection Direction)
{
    return Direction == TMoveDirection::YDecreases || Direction == TMoveDirection::YIncreases;
}
constexpr TMoveDirection Opposite(TMoveDirection Direction)
{
    return static_cast<TMoveDirection>((static_cast<int>(Direction) + 2) % 4);
}
constexpr TJetFlow OtherSide(TJetFlow Flow)
{
    return Flow == TJetFlow::LeftOnly ? TJetFlow::RightOnly : TJetFlow::LeftOnly;
}

// The spread coefficient CC of a jet type.
constexpr double SpreadCoefficient(TJetType Type)
{
    switch (Type) {
    case TJetType::LinearFree:
    case TJetType::LinearVertFree:
        return 0.1199;
    case TJetType::LinearWall:
        return 0.074;
    case TJetType::CompactWall:
    case TJetType::RadialWall:
        return 0.089;
    default:
        return 0.0887;
    }
}

} // namespace JetKinds

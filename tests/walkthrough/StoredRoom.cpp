#include "StoredRoom.h"

#include "catalogue/Product.h"
#include "room/Device.h"
#include "room/Room.h"
#include "room/SelSetting.h"
#include "room/SimSetting.h"

namespace {

QString Number(double Value)
{
    return QString::number(Value, 'g', 12);
}

QString Numbers(const TSimVals& Values)
{
    QStringList texts;
    for (double value : Values)
        texts << Number(value);
    return texts.join(QLatin1Char('/'));
}

} // namespace

QStringList StoredRoom(Cls_Room& Room)
{
    QStringList lines{QStringList{
        Room.GetName(), Number(Room.GetWidth()), Number(Room.GetDepth()), Number(Room.GetHeight()),
        Number(Room.GetRoomSupplyAirflow()), Number(Room.GetRoomExhaustAirflow()),
        Number(Room.GetRoomSummerTemp()), Number(Room.GetJetSummerTemp()),
        Number(Room.GetRoomWinterTemp()), Number(Room.GetJetWinterTemp()),
        Number(Room.GetComfortDistanceLeft()), Number(Room.GetComfortDistanceRight()),
        Number(Room.GetComfortDistanceFront()), Number(Room.GetComfortDistanceBack()),
        Number(Room.GetComfortHeight()), Number(Room.GetAcousticType()),
        Number(Room.GetAcousticData()), Number(Room.GetSupplyAndExhaust())}
                          .join(QLatin1Char(' '))};
    for (int kind : {GrillKindSupply, GrillKindExhaust}) {
        const Cls_SelSetting& setting = Room.FindSelSetting(kind);
        const Cls_Product* product = setting.GetProduct();
        QStringList line{QStringLiteral("kind %1").arg(kind),
                         product ? product->GetRange() : QStringLiteral("none"),
                         Number(setting.GetProductId()),
                         setting.GetSize(),
                         Number(setting.GetQuantity()),
                         Number(setting.GetMounting()),
                         Number(setting.GetRows()),
                         Number(setting.GetDuctRowsOrCols())};
        if (const TDeviceList* devices =
                Room.GetDevices(kind, Cls_Room::MountingToView(setting.GetMounting())))
            for (const auto& device : *devices)
                line << Number(device->GetX()) + QLatin1Char(',') + Number(device->GetY());
        lines << line.join(QLatin1Char(' '));
    }
    QStringList settings;
    for (const auto& setting : Room.GetAllSimSetting())
        settings << QStringList{QStringLiteral("view %1").arg(setting->GetView()),
                                setting->GetForSummer() ? QStringLiteral("summer")
                                                        : QStringLiteral("winter"),
                                setting->GetForSpeed() ? QStringLiteral("speed")
                                                       : QStringLiteral("deltaT"),
                                Number(setting->GetRoomTemp()),
                                Number(setting->GetJetTemp()),
                                Number(setting->GetAngle()),
                                Number(setting->GetUnitAirflow()),
                                Number(setting->GetHumanSize()),
                                Number(setting->GetHumanPos()),
                                Numbers(setting->GetSpeeds()),
                                Numbers(setting->GetDeltaTs())}
                        .join(QLatin1Char(' '));
    settings.sort();
    return lines + settings;
}

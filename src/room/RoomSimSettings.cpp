// The room's eight simulation-setting slots and keeping them in step.
#include "room/Room.h"

#include "catalogue/Product.h"

namespace {

// Slot layout used here and by NewSimSetting: 1-4 winter, 5-8 summer; odd slots view 3, even view
// 1; 1, 2, 5, 6 speed contours, 3, 4, 7, 8 temperature differences. E.g. slot 6 is summer speed
// for view 1.
bool IsSpeedSlot(int Slot)
{
    return Slot == 1 || Slot == 2 || Slot == 5 || Slot == 6;
}

TSimSlotSet SeasonSlots(bool ForSummer)
{
    return ForSummer ? SimSlots({5, 6, 7, 8}) : SimSlots({1, 2, 3, 4});
}

TSimSlotSet SeasonViewSlots(int SimView, bool ForSummer)
{
    if (SimView == 3)
        return ForSummer ? SimSlots({5, 7}) : SimSlots({1, 3});
    return ForSummer ? SimSlots({6, 8}) : SimSlots({2, 4});
}

} // namespace

Cls_SimSetting* Cls_Room::GetSyncedSimSetting(int Slot) const
{
    // Out-of-range slots give nullptr instead of indexing; slot 1 is array index 0. Nothing is
    // loaded here.
    if (Slot < 1 || Slot > SimSettingSlotCount)
        return nullptr;
    return v_SyncedSimSettings[static_cast<std::size_t>(Slot - 1)].get();
}

// A room whose slots are already in use keeps them: screens hold on to the shown setting.
void Cls_Room::LoadSyncedSimSettings()
{
    for (const std::unique_ptr<Cls_SimSetting>& slot : v_SyncedSimSettings)
        if (slot)
            return;
    // Each stored setting goes to the slot its season, contour kind and view select; when two rows
    // map to one slot, the first one read is kept and the other object is freed with the temporary
    // vector, its row left as it is.
    for (std::unique_ptr<Cls_SimSetting>& setting : GetAllSimSetting()) {
        const int slot =
            SimSettingSlot(setting->GetForSummer(), setting->GetForSpeed(), setting->GetView());
        std::unique_ptr<Cls_SimSetting>& target =
            v_SyncedSimSettings[static_cast<std::size_t>(slot - 1)];
        if (!target)
            target = std::move(setting);
    }
    // Loading also brings the slots in line with the current supply mounting: wanted empty slots
    // are created, unwanted filled ones deleted.
    CreateSyncedSimSettings();
}

void Cls_Room::CreateSyncedSimSettings()
{
    // GetAllowedSimViews can itself delete all slot settings for ceiling or floor mountings; the
    // loop below then creates the wanted ones again.
    const TSimViewSet allowed = GetAllowedSimViews(FindSelSetting(GrillKindSupply));
    TSimSlotSet wanted;
    // Both views fill all eight slots; a set containing view 3 the odd slots; any other set the
    // even, view 1 slots.
    if (allowed == SimViewsBoth)
        wanted = SimSlots({1, 2, 3, 4, 5, 6, 7, 8});
    else if (allowed & SimView3Only)
        wanted = SimSlots({1, 3, 5, 7});
    else
        wanted = SimSlots({2, 4, 6, 8});
    for (int slot = 1; slot <= SimSettingSlotCount; ++slot) {
        std::unique_ptr<Cls_SimSetting>& setting =
            v_SyncedSimSettings[static_cast<std::size_t>(slot - 1)];
        // The set is tested by slot number 1-8, not by array index.
        if (wanted.test(static_cast<std::size_t>(slot))) {
            if (!setting)
                setting = NewSimSetting(slot);
        } else if (setting) {
            setting->Delete();
            setting.reset();
        }
    }
}

std::unique_ptr<Cls_SimSetting> Cls_Room::NewSimSetting(int Slot)
{
    // E.g. slot 7 gives view 3, summer and temperature-difference contours.
    const int view = Slot % 2 == 1 ? 3 : 1;
    const bool forSummer = Slot >= 5;
    const TProjectionData data = GetProjectionData(view);
    const int quantity = FindSelSetting(GrillKindSupply).GetQuantity();
    std::unique_ptr<Cls_SimSetting> setting = Cls_SimSetting::CreateNew();
    setting->SetView(view);
    // The room supply airflow is shared over the supply quantity, e.g. 500/3.6 ≈ 138.9 l/s over 4
    // devices ≈ 34.7 l/s; a quantity of 0 or less keeps the whole room airflow.
    setting->SetUnitAirflow(quantity > 0 ? GetRoomSupplyAirflow() / quantity
                                         : GetRoomSupplyAirflow());
    double roomTemp = forSummer ? GetRoomSummerTemp() : GetRoomWinterTemp();
    double jetTemp = forSummer ? GetJetSummerTemp() : GetJetWinterTemp();
    setting->SetForSummer(forSummer);
    if (IsSpeedSlot(Slot)) {
        setting->SetSpeeds();
        setting->SetForSpeed(true);
    } else {
        setting->SetDeltaTs();
        // Only temperature-difference slots run CheckTemps on the season's temperatures, with the
        // first delta T, before they are stored.
        Cls_SimSetting::CheckTemps(forSummer, roomTemp, jetTemp, setting->GetDeltaTs()[0]);
        setting->SetForSpeed(false);
    }
    setting->SetRoomTemp(roomTemp);
    setting->SetJetTemp(jetTemp);
    setting->SetAngle(GetAngle());
    setting->SetHumanPoints();
    setting->SetHumanSize(1.7);
    // Centres the figure in the comfort zone: left edge plus half the spare width, e.g. edge 0.5 m
    // and width 3 m give 0.5 + (3 - 0.6538461)/2 ≈ 1.673 m.
    setting->SetHumanPos(data.Comfort.P1.X + (data.ComfortWidth - HumanFigureWidth) / 2);
    setting->SetRoom(this);
    // The row is inserted before the slot takes the setting, so every filled slot is a stored
    // record.
    setting->Insert();
    return setting;
}

Cls_SimSetting* Cls_Room::FindSimSetting(int SimView, bool ForSummer, bool ForSpeed)
{
    // Loading first may create or delete settings, so the result reflects the current mounting.
    LoadSyncedSimSettings();
    return GetSyncedSimSetting(SimSettingSlot(ForSummer, ForSpeed, SimView));
}

TSimViews Cls_Room::GetAvailableSimViews()
{
    LoadSyncedSimSettings();
    // A filled slot 5 (summer speed, view 3) makes view 3 the first view, with view 1 second only
    // when slot 6 is filled too; e.g. only odd slots give {3, -1}. Otherwise only view 1.
    if (GetSyncedSimSetting(5))
        return {3, GetSyncedSimSetting(6) ? 1 : -1};
    return {1, -1};
}

void Cls_Room::CheckRequiredSimViews(int& View1, int& View2)
{
    const TSimViews available = GetAvailableSimViews();
    // Both views are replaced together when the first differs or a second view is asked for that
    // is not available, e.g. 3 and 1 with only odd slots becomes 3 and -1.
    if ((View2 >= 0 && available.View2 < 0) || View1 != available.View1) {
        View1 = available.View1;
        View2 = available.View2;
    }
}

TSimViewSet Cls_Room::GetAllowedSimViews(const Cls_SelSetting& Setting)
{
    const int mounting = Setting.GetMounting();
    if (TMounting::IsCeilingOrFloor(mounting)) {
        const Cls_Product* product = Setting.GetProduct();
        if (!product)
            return SimViewsBoth;
        EnsureWalls();
        // Rotation is judged from the main wall's first supply device; HasSupplyDevices is checked
        // first so front() has an element.
        const bool rotated = v_MainWall && v_MainWall->HasSupplyDevices() &&
                             v_MainWall->GetDevices(GrillKindSupply).front()->GetIsRotated();
        TSimViewSet views = SimView1Only;
        if (product->BlowsPerpendicular()) {
            const bool hasSlots = Setting.GetSlots() > 0;
            // View 3 when rotation and slots agree (rotated with slots, or neither), otherwise
            // view 1.
            views = rotated == hasSlots ? SimView3Only : SimView1Only;
        } else {
            const int directions = product->GetSimDirections();
            // Products with other than 1 or 2 simulation directions allow both views.
            if (directions != 1 && directions != 2)
                return SimViewsBoth;
            views = rotated ? SimView3Only : SimView1Only;
        }
        // Settings made for the other view are made again for this one.
        if (!GetSyncedSimSetting(views == SimView3Only ? 5 : 6))
            DeleteSimSettings();
        return views;
    }
    // Front and back walls give view 1; ducts with positive row counts view 1, otherwise,
    // including 0, view 3; side walls view 3; any other mounting none.
    if (mounting == TMounting::FrontWall || mounting == TMounting::BackWall ||
        mounting == TMounting::FrontBackWalls)
        return SimView1Only;
    if (TMounting::IsDuct(mounting))
        return Setting.GetDuctRowsOrCols() > 0 ? SimView1Only : SimView3Only;
    if (mounting == TMounting::LeftWall || mounting == TMounting::RightWall ||
        mounting == TMounting::LeftRightWalls)
        return SimView3Only;
    return SimViewsNone;
}

void Cls_Room::DeleteSimSettings()
{
    // Afterwards all slots are empty, so the next look-up through LoadSyncedSimSettings reads the
    // stored settings again and creates the missing slots anew.
    for (std::unique_ptr<Cls_SimSetting>& setting : v_SyncedSimSettings)
        if (setting) {
            setting->Delete();
            setting.reset();
        }
    // Stored settings not yet loaded into the slots would come back for the old layout.
    for (const std::unique_ptr<Cls_SimSetting>& setting : GetAllSimSetting())
        setting->Delete();
}

void Cls_Room::SyncRealSimSetting(const TSimSlotSet& Slots, const TDoubleField& Field,
                                  double TheVal)
{
    // A value synchronised before the settings were read would otherwise be lost.
    LoadSyncedSimSettings();
    // Only filled slots in the set change, each written with Update at once; empty slots are
    // skipped and get the value only from the room when created.
    for (int slot = 1; slot <= SimSettingSlotCount; ++slot)
        if (Cls_SimSetting* setting = GetSyncedSimSetting(slot);
            setting && Slots.test(static_cast<std::size_t>(slot))) {
            setting->Set(Field, TheVal);
            setting->Update();
        }
}

// Integer counterpart of SyncRealSimSetting with the same loading and slot rules.
void Cls_Room::SyncIntSimSetting(const TSimSlotSet& Slots, const TIntegerField& Field, int TheVal)
{
    LoadSyncedSimSettings();
    for (int slot = 1; slot <= SimSettingSlotCount; ++slot)
        if (Cls_SimSetting* setting = GetSyncedSimSetting(slot);
            setting && Slots.test(static_cast<std::size_t>(slot))) {
            setting->Set(Field, TheVal);
            setting->Update();
        }
}

void Cls_Room::SyncAirflowVal(bool ForSummer, double TheVal)
{
    // Season values go to all four slots of that season, both views and both contour kinds.
    SyncRealSimSetting(SeasonSlots(ForSummer), Cls_SimSetting::Fld_UnitAirflow, TheVal);
}

void Cls_Room::SyncRoomTempVal(bool ForSummer, double TheVal)
{
    SyncRealSimSetting(SeasonSlots(ForSummer), Cls_SimSetting::Fld_RoomTemp, TheVal);
}

void Cls_Room::SyncJetTempVal(bool ForSummer, double TheVal)
{
    SyncRealSimSetting(SeasonSlots(ForSummer), Cls_SimSetting::Fld_JetTemp, TheVal);
}

void Cls_Room::SyncAngleVal(int SimView, bool ForSummer, int TheVal)
{
    // Angle and human position are kept per view and season: the speed and temperature-difference
    // slot of that pair, e.g. view 3 summer means slots 5 and 7.
    SyncIntSimSetting(SeasonViewSlots(SimView, ForSummer), Cls_SimSetting::Fld_Angle, TheVal);
}

void Cls_Room::SyncHumanPosition(int SimView, bool ForSummer, double TheVal)
{
    SyncRealSimSetting(SeasonViewSlots(SimView, ForSummer), Cls_SimSetting::Fld_HumanPos, TheVal);
}

void Cls_Room::SyncHumanSize(double TheVal)
{
    // Human size is shared by every filled slot of both seasons.
    SyncRealSimSetting(SimSlots({1, 2, 3, 4, 5, 6, 7, 8}), Cls_SimSetting::Fld_HumanSize, TheVal);
}

void Cls_Room::SyncSpeeds(const TSimVals& Speeds)
{
    LoadSyncedSimSettings();
    // Speeds go only to the speed-contour slots; temperature differences below go only to slots 3,
    // 4, 7 and 8.
    for (const int slot : {1, 2, 5, 6})
        if (Cls_SimSetting* setting = GetSyncedSimSetting(slot)) {
            setting->SaveSpeeds(Speeds);
            setting->Update();
        }
}

void Cls_Room::SyncDeltaT(const TSimVals& DeltaTs)
{
    LoadSyncedSimSettings();
    for (const int slot : {3, 4, 7, 8})
        if (Cls_SimSetting* setting = GetSyncedSimSetting(slot)) {
            setting->SaveDeltaTs(DeltaTs);
            setting->Update();
        }
}

#pragma once

#include "catalogue/VentoramaDB.h"
#include "demo/DemoProject.h"
#include "FakeScreenServices.h"
#include "foundation/MessageTable.h"
#include "model/AppMeta.h"
#include "model/SimProject.h"
#include "room/Room.h"

#include <QApplication>
#include <QThreadPool>

#include <memory>
#include <stdexcept>
#include <vector>

// The demo project on its catalogue, for benchmarks of screens shown offscreen. Made once
// the application is there.
class TScreenBenchDemo
{
public:
    TScreenBenchDemo()
    {
        v_Messages.Install();
        v_MetaData = TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
        TDemoProject::InstallDemoCatalogue(*v_MetaData);
        v_Project = TDemoProject::BuildSimProject();
        v_Project->CollectRooms(v_Rooms);
    }

    // The catalogue's records go back to the value pool before the schema that holds it.
    ~TScreenBenchDemo()
    {
        v_Project.reset();
        TVentoramaDB::ReleaseCatalogue();
    }
    TScreenBenchDemo(const TScreenBenchDemo&) = delete;
    TScreenBenchDemo& operator=(const TScreenBenchDemo&) = delete;

    const std::vector<Cls_Room*>& Rooms() const { return v_Rooms; }
    // The largest room by floor area that has products to place.
    Cls_Room& LargestRoom() const
    {
        Cls_Room* largest = nullptr;
        for (Cls_Room* room : v_Rooms)
            if (room->ReadyForPositioning() && (!largest || Area(*room) > Area(*largest)))
                largest = room;
        if (!largest)
            throw std::runtime_error("the demo has no room to position");
        return *largest;
    }

private:
    static double Area(const Cls_Room& Room) { return Room.GetWidth() * Room.GetDepth(); }

    TFrm_Msgs v_Messages;
    std::unique_ptr<TAppMetaData> v_MetaData;
    std::unique_ptr<Cls_SimProject> v_Project;
    std::vector<Cls_Room*> v_Rooms;
};

// A screen shown at 1600 x 1000 for a room, its pictures painted and its 3D frame made.
template <class TScreen> struct TShownScreenOf
{
    explicit TShownScreenOf(Cls_Room& Room)
    {
        screen.resize(1600, 1000);
        screen.show();
        screen.SetRoomFloorBuilding(&Room, QStringLiteral("Storey"), QStringLiteral("Building"));
        Settle();
    }

    template <class TWidget> TWidget* Find(const char* Name)
    {
        return screen.template findChild<TWidget*>(QLatin1String(Name));
    }
    void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        QThreadPool::globalInstance()->waitForDone();
        QApplication::processEvents();
    }

    TFakeScreenServices services;
    TScreen screen{services};
};

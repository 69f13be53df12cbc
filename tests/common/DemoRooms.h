#pragma once

#include "catalogue/VentoramaDB.h"
#include "demo/DemoProject.h"
#include "foundation/MessageTable.h"
#include "foundation/StringMatching.h"
#include "foundation/Units.h"
#include "model/AppMeta.h"
#include "model/SimProject.h"
#include "room/Room.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The demo project's rooms, built once for a test file: the message table, the schema, the
// demo catalogue and the project tree in memory.
class TDemoRooms : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Messages = std::make_unique<TFrm_Msgs>();
        s_Messages->Install();
        s_MetaData = TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
        TDemoProject::InstallDemoCatalogue(*s_MetaData);
        s_Root = TDemoProject::BuildSimProject();
        s_Root->CollectRooms(s_Rooms);
    }
    static void TearDownTestSuite()
    {
        s_Rooms.clear();
        s_Root.reset();
        TVentoramaDB::ReleaseCatalogue();
        s_MetaData.reset();
        s_Messages.reset();
    }
    void SetUp() override
    {
        TColorStore::ResetColors();
        TLength::Unit().SetCurrentIndex(0);
    }
    void TearDown() override { TColorStore::ResetColors(); }

    static Cls_Room& Room(const char* Name)
    {
        for (Cls_Room* room : s_Rooms)
            if (TStringMatching::SameText(room->GetName(), QString::fromUtf8(Name)))
                return *room;
        throw std::runtime_error(std::string("no demo room ") + Name);
    }

    static inline std::unique_ptr<TFrm_Msgs> s_Messages;
    static inline std::unique_ptr<TAppMetaData> s_MetaData;
    static inline std::unique_ptr<Cls_SimProject> s_Root;
    static inline std::vector<Cls_Room*> s_Rooms;
};

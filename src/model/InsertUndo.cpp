#include "model/InsertUndo.h"

#include "objectstore/MetaData.h"

#include <ranges>

void TInsertUndo::Insert(TRepObject& Record)
{
    Record.Insert();
    v_Inserted.push_back({Record.GetTID(), Record.GetID()});
}

// Best effort: a record already gone with a deleted parent, or a store that keeps
// failing, must not hide the failure that is being undone.
TInsertUndo::~TInsertUndo()
{
    const TMetaData* metaData = TMetaData::GetMetaStructure();
    if (!metaData)
        return;
    for (const TObjectRef& inserted : std::views::reverse(v_Inserted)) {
        try {
            const std::unique_ptr<TRepObject> record = metaData->CreateObject(inserted.TID, -1);
            record->SetID(inserted.ObjID);
            record->Delete();
        } catch (const std::exception&) {
        }
    }
}

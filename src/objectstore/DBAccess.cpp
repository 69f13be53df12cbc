#include "objectstore/DBAccess.h"

#include "objectstore/MetaDBException.h"
#include "objectstore/MetaTable.h"

#include <algorithm>

namespace {

TRepObject& StoredRecord(const TRepObject& TheObj, const TMetaTable& TheMetaTable)
{
    TRepObject* stored = TheMetaTable.FindObject(TheObj.GetID());
    if (!stored)
        TMetaDBException::MetaRaise(84, QString::number(TheObj.GetID()),
                                    TheMetaTable.GetLogicalDBName());
    return *stored;
}

std::unique_ptr<TRepObject> ReadCopy(const TRepObject& Stored, const TMetaTable& TheMetaTable)
{
    std::unique_ptr<TRepObject> copy = Stored.Create(-TheMetaTable.GetFieldCount());
    copy->CopyStoredData(Stored);
    return copy;
}

} // namespace

TDBAccess::~TDBAccess() = default;

void TDBAccess::AccessDB(TDatabase&) {}

void TDBAccess::SaveDB(TDatabase&) {}

bool TDBAccess::IsReadOnly() const
{
    return false;
}

void TDBAccess::ReadObject(TRepObject& TheObj, TMetaTable& TheMetaTable)
{
    TheObj.CopyStoredData(StoredRecord(TheObj, TheMetaTable));
}

void TDBAccess::ReadTableData(TMetaTable& TheMetaTable, TRepObjectList& TheRecords)
{
    TheRecords.reserve(TheRecords.size() + TheMetaTable.GetObjects().size());
    for (const std::unique_ptr<TRepObject>& stored : TheMetaTable.GetObjects())
        TheRecords.push_back(ReadCopy(*stored, TheMetaTable));
}

TRepObjectList TDBAccess::QueryTable(TMetaTable& TheMetaTable, const TQueryList& Query)
{
    TRepObjectList result;
    const int fieldCount = TheMetaTable.GetFieldCount();
    for (const std::unique_ptr<TRepObject>& stored : TheMetaTable.GetObjects()) {
        const bool selected = std::all_of(Query.begin(), Query.end(), [&](const TQuery& query) {
            const int field = query.GetFieldIndex();
            return field >= 0 && field < fieldCount && query.Compare(stored->ValueOf(field));
        });
        if (selected)
            result.push_back(ReadCopy(*stored, TheMetaTable));
    }
    return result;
}

void TDBAccess::InsertObject(TRepObject& TheObj, TMetaTable& TheMetaTable, bool ReadbackID)
{
    const TRepObject& stored = TheMetaTable.AddObject(TheObj.CopyObject(false));
    if (ReadbackID)
        TheObj.SetID(stored.GetID());
}

// The identity names the record and is never written over; only values changed since
// the object was read travel.
void TDBAccess::UpdateObject(TRepObject& TheObj, TMetaTable& TheMetaTable)
{
    TRepObject& stored = StoredRecord(TheObj, TheMetaTable);
    const int fieldCount = std::min(TheMetaTable.GetFieldCount(), stored.GetFieldCount());
    TRepVal value;
    for (int field = 1; field < fieldCount; ++field)
        if (TheObj.IsFieldToUpdate(field, value))
            stored.SetFieldVal(field, value);
}

void TDBAccess::DeleteObject(const TRepObject& TheObj, TMetaTable& TheMetaTable)
{
    if (!TheMetaTable.DeleteObject(TheObj.GetTID(), TheObj.GetID()))
        TMetaDBException::MetaRaise(84, QString::number(TheObj.GetID()),
                                    TheMetaTable.GetLogicalDBName());
}

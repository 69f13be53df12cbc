#include "objectstore/RecordCopy.h"

#include "objectstore/MetaTable.h"

void TRecordCopy::DetachStreams(TRepObject& Record)
{
    const TMetaTable& table = Record.GetMetaTable();
    for (int field = 1; field < table.GetFieldCount(); ++field) {
        if (table.GetFieldType(field) != TFieldType::VarBinary)
            continue;
        const std::optional<QByteArray> bytes = Record.GetVarBinaryVal(field);
        // Back to "no stream" first, so that the bytes go into a new stream slot rather
        // than into the one shared with the source.
        Record.SetFieldCopyVal(field, table.GetInitValueIndexes()[field]);
        Record.SetVarBinaryVal(field, bytes);
    }
}

void TRecordCopy::CopyDependents(const TRepObject& Source, const TRepObject& Target)
{
    for (const TMetaLink* link : Source.GetMetaTable().GetAllLinks()) {
        if (!link->GetIsRequiredLink())
            continue;
        const TRepObjectList children =
            Source.GetAllRelated(link->GetFromTID(), link->GetFieldRefID(), link->GetFieldObjID());
        for (const std::unique_ptr<TRepObject>& child : children) {
            const std::unique_ptr<TRepObject> copy = NewCopy(*child);
            copy->SetRelatedObject(link->GetFieldRefID(), link->GetFieldObjID(), &Target);
            copy->Insert();
            CopyDependents(*child, *copy);
        }
    }
}

#include "objectstore/RecordCopy.h"

#include "objectstore/MetaTable.h"

void TRecordCopy::CopyDependents(const TRepObject& Source, const TRepObject& Target)
{
    for (const TMetaLink* link : Source.GetMetaTable().GetAllLinks()) {
        if (!link->GetIsRequiredLink())
            continue;
        const TRepObjectList children =
            Source.GetAllRelated(link->GetFromTID(), link->GetFieldRefID(), link->GetFieldObjID());
        for (const std::unique_ptr<TRepObject>& child : children) {
            const std::unique_ptr<TRepObject> copy = child->CopyObject(true);
            copy->SetRelatedObject(link->GetFieldRefID(), link->GetFieldObjID(), &Target);
            copy->Insert();
            CopyDependents(*child, *copy);
        }
    }
}

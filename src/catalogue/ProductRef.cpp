/*
 * Resolves a borrowed catalogue product and caches it, looking it up again whenever the
 * generation, usage or identity differs from the cached values.
 */
#include "catalogue/ProductRef.h"

#include "catalogue/Product.h"
#include "catalogue/VentoramaDB.h"

const Cls_Product* TProductRef::Find(int GrillKind, int ObjID) const
{
    const int generation = TVentoramaDB::GetGeneration();
    if (v_Generation != generation || v_GrillKind != GrillKind || v_ObjID != ObjID) {
        v_Product = ObjID <= 0 ? nullptr : TVentoramaDB::GetRange(GrillKind, ObjID);
        v_GrillKind = GrillKind;
        v_ObjID = ObjID;
        v_Generation = generation;
    }
    return v_Product;
}

void TProductRef::Set(const Cls_Product* TheProduct)
{
    v_Product = TheProduct;
    v_GrillKind = TheProduct ? TheProduct->GetGrillKind() : 0;
    // Recording the current generation stops Find from repeating the lookup until the catalogue
    // changes.
    v_ObjID = TheProduct ? TheProduct->GetID() : 0;
    v_Generation = TVentoramaDB::GetGeneration();
}

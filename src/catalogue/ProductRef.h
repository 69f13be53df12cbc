#pragma once

class Cls_Product;

// A catalogue product borrowed by a record (a selection setting, a placed device), kept with
// its usage and identity: once the catalogue has replaced its lists
// (TVentoramaDB::GetGeneration) the product is looked up again, so that a product freed by
// a reload is never touched.
class TProductRef
{
public:
    // The offered product of that usage and identity in the current catalogue; nullptr for
    // an ObjID <= 0 or a product the catalogue no longer offers.
    const Cls_Product* Find(int GrillKind, int ObjID) const;
    // Borrows TheProduct, one of the current catalogue's (nullptr for none).
    void Set(const Cls_Product* TheProduct);
    // The product set, as the current catalogue holds it.
    const Cls_Product* Get() const { return Find(v_GrillKind, v_ObjID); }

private:
    mutable const Cls_Product* v_Product = nullptr;
    mutable int v_GrillKind = 0;
    mutable int v_ObjID = 0;
    // The catalogue generation v_Product was found in.
    mutable int v_Generation = -1;
};

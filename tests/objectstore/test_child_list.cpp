#include "TestSchema.h"

#include "objectstore/ChildList.h"

namespace {

// A box as a parent's list holds it, with state of its own beside the stored values (as a
// storey's expanded flag or a room's loaded walls).
class Cls_HeldBox : public Cls_Box
{
public:
    using Cls_Box::Cls_Box;

    int v_ScreenState = 0;
};

// An owner's boxes held the way a parent record holds its children.
class ChildListTest : public TObjectStoreTest
{
protected:
    ChildListTest() : v_Owner(NewOwner(QStringLiteral("Anna"))) {}

    std::unique_ptr<Cls_Owner> v_Owner;
    TChildList<Cls_HeldBox> v_Boxes{[this] {
        TChildList<Cls_HeldBox>::TItems items;
        for (const std::unique_ptr<Cls_Box>& box :
             v_Owner->GetAllRelated<Cls_Box>(Cls_Box::Fld_Owner))
            items.push_back(std::make_unique<Cls_HeldBox>(box->GetID()));
        return items;
    }};
};

// Callers keep children the list handed out (a room's selection settings); reading the list
// again must neither free nor replace them.
TEST_F(ChildListTest, AReloadKeepsTheObjectsOfStoredChildrenAndShowsTheStoredValues)
{
    NewBox(*v_Owner, QStringLiteral("kept"));
    const int goneID = NewBox(*v_Owner, QStringLiteral("gone"))->GetID();
    Cls_HeldBox* kept = v_Boxes.Items().front().get();
    kept->v_ScreenState = 7;

    Cls_Box stored(kept->GetID());
    stored.SetLabel(QStringLiteral("relabelled"));
    stored.Update();
    Cls_Box(goneID).Delete();
    NewBox(*v_Owner, QStringLiteral("new"));

    v_Boxes.Reset();
    const auto& boxes = v_Boxes.Items();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].get(), kept);
    EXPECT_EQ(kept->v_ScreenState, 7);
    EXPECT_EQ(kept->GetLabel(), QStringLiteral("relabelled"));
    EXPECT_EQ(boxes[1]->GetLabel(), QStringLiteral("new"));
    EXPECT_EQ(boxes[1]->v_ScreenState, 0);
}

TEST_F(ChildListTest, AddingAChildTheListHoldsRefreshesTheObjectHeld)
{
    NewBox(*v_Owner, QStringLiteral("first"));
    Cls_HeldBox* held = v_Boxes.Items().front().get();
    held->v_ScreenState = 7;

    auto again = std::make_unique<Cls_HeldBox>(held->GetID());
    again->SetLabel(QStringLiteral("second"));
    again->Update();
    EXPECT_EQ(v_Boxes.Add(std::move(again)), held);
    EXPECT_EQ(held->v_ScreenState, 7);
    EXPECT_EQ(held->GetLabel(), QStringLiteral("second"));
    EXPECT_EQ(v_Boxes.Items().size(), 1u);
}

} // namespace

/*
 * Builds the nodes of the 3D scene: material presets, parent-owned children and the local and
 * absolute transforms. A node adopts each child and records itself as that child's parent, and it
 * hands the child back on removal. GetAbsoluteMatrix walks those parent links up to the root. Each
 * shape constructor only chooses the mesh its base stores.
 */
#include "views/Scene3D.h"

#include <algorithm>

TMaterial3D TMaterial3D::Lit(TAlphaColor Color)
{
    TMaterial3D Material;
    Material.Ambient = Color;
    Material.Diffuse = Color;
    Material.Specular = 0xFFFFFFFF;
    return Material;
}

TMaterial3D TMaterial3D::Plain(TAlphaColor Color)
{
    // Sets only the diffuse colour, the one a plain surface is drawn in; the ambient and specular
    // defaults stay but go unused.
    TMaterial3D Material;
    Material.Kind = TKind::Plain;
    Material.Diffuse = Color;
    return Material;
}

TObject3D::~TObject3D() = default;

void TObject3D::Adopt(std::unique_ptr<TObject3D> Child)
{
    // A null child is ignored, so AddChild returns null and the tree stays unchanged.
    if (!Child)
        return;
    // The parent link is set before the move, while Child still holds the pointer.
    Child->v_Parent = this;
    v_Children.push_back(std::move(Child));
}

std::unique_ptr<TObject3D> TObject3D::RemoveChild(TObject3D* Child)
{
    // Finds Child by address among the owned pointers. Ownership moves out before the entry is
    // erased, and the parent link is cleared so the removed node's GetAbsoluteMatrix no longer
    // includes its old parent.
    const auto Found = std::find_if(v_Children.begin(), v_Children.end(),
                                    [Child](const auto& Owned) { return Owned.get() == Child; });
    if (Found == v_Children.end())
        return nullptr;
    std::unique_ptr<TObject3D> Removed = std::move(*Found);
    v_Children.erase(Found);
    Removed->v_Parent = nullptr;
    return Removed;
}

QMatrix4x4 TObject3D::GetLocalMatrix() const
{
    QMatrix4x4 Matrix;
    Matrix.translate(Position);
    // Applied to a point right to left: x first, then y, then z.
    Matrix.rotate(RotationAngle.z(), 0, 0, 1);
    Matrix.rotate(RotationAngle.y(), 0, 1, 0);
    Matrix.rotate(RotationAngle.x(), 1, 0, 0);
    Matrix.scale(Scale);
    return Matrix;
}

QMatrix4x4 TObject3D::GetAbsoluteMatrix() const
{
    QMatrix4x4 Matrix = GetLocalMatrix();
    // Each ancestor's matrix is multiplied on the left, so the nearest parent applies first and
    // the root last.
    for (const TObject3D* Ancestor = v_Parent; Ancestor; Ancestor = Ancestor->v_Parent)
        Matrix = Ancestor->GetLocalMatrix() * Matrix;
    return Matrix;
}

TBox3D::TBox3D() : TShape3D(MakeBoxMesh()) {}

TCylinder3D::TCylinder3D(int SubdivisionsAxes) : TShape3D(MakeCylinderMesh(SubdivisionsAxes)) {}

TCone3D::TCone3D(int SubdivisionsAxes) : TShape3D(MakeConeMesh(SubdivisionsAxes)) {}

TSphere3D::TSphere3D(int SubdivisionsAxes, int SubdivisionsHeight)
    : TShape3D(MakeSphereMesh(SubdivisionsAxes, SubdivisionsHeight))
{
}

// An empty mesh, filled later through GetData.
TMesh3D::TMesh3D() : TShape3D({}) {}

TMesh3D::TMesh3D(TMeshData Data) : TShape3D(std::move(Data)) {}

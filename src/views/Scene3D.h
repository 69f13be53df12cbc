#pragma once

#include "foundation/ColorStore.h"
#include "views/MeshData3D.h"

#include <QMatrix4x4>
#include <QString>
#include <QVector3D>

#include <memory>
#include <vector>

// The 3D scene of the room and simulation views, drawn by TRenderer3D. Coordinates are metres
// with x to the right, y downwards and z away from the viewer; angles are degrees.

// How a surface answers light. Lit: emissive + ambient x the scene's ambient light + for each
// light (diffuse x max(0, N.L) + specular x max(0, N.H)^Shininess) x the light's colour.
// Plain: the diffuse colour, unlit. The diffuse alpha multiplies the object's opacity.
struct TMaterial3D
{
    enum class TKind
    {
        Lit,
        Plain
    };

    TKind Kind = TKind::Lit;
    TAlphaColor Ambient = 0xFF202020;
    TAlphaColor Diffuse = 0xFFFFFFFF;
    TAlphaColor Emissive = 0xFF000000;
    TAlphaColor Specular = 0xFF606060;
    float Shininess = 30;

    // Ambient and diffuse Color, white specular.
    static TMaterial3D Lit(TAlphaColor Color);
    static TMaterial3D Plain(TAlphaColor Color);
};

// A node of the scene: a group on its own (its transform and opacity apply to its children), the
// base of every shape. The node owns its children.
class TObject3D
{
public:
    TObject3D() = default;
    virtual ~TObject3D();
    TObject3D(const TObject3D&) = delete;
    TObject3D& operator=(const TObject3D&) = delete;

    // In the parent's coordinates.
    QVector3D Position;
    // Turns about x, then y, then z (the parent's axes). A positive angle turns y towards z
    // about x, z towards x about y, and x towards y about z (clockwise on the screen).
    QVector3D RotationAngle;
    // Applies to the object and its children.
    QVector3D Scale{1, 1, 1};
    // The extent of a shape (meshes excepted), text layer or wireframe box, centred on its
    // position; not passed on to the children.
    float Width = 1;
    float Height = 1;
    float Depth = 1;
    // 0..1, multiplied down to the children.
    float Opacity = 1;
    // A hidden object hides its children.
    bool Visible = true;
    // Free for the owner of the scene: a record id, a name to look an object up by.
    int Tag = 0;
    QString Name;

    // Takes Child over and returns it.
    template <class T> T* AddChild(std::unique_ptr<T> Child)
    {
        T* Added = Child.get();
        Adopt(std::move(Child));
        return Added;
    }
    // Hands a child back to the caller; null when Child is not a child of this object.
    std::unique_ptr<TObject3D> RemoveChild(TObject3D* Child);
    const std::vector<std::unique_ptr<TObject3D>>& GetChildren() const { return v_Children; }
    TObject3D* GetParent() const { return v_Parent; }

    // Parent coordinates from local ones: translation x rotations x scale.
    QMatrix4x4 GetLocalMatrix() const;
    // Scene coordinates from local ones, through every parent.
    QMatrix4x4 GetAbsoluteMatrix() const;

private:
    void Adopt(std::unique_ptr<TObject3D> Child);

    TObject3D* v_Parent = nullptr;
    std::vector<std::unique_ptr<TObject3D>> v_Children;
};

// Looks along its local +z, y down on the screen.
class TCamera3D : public TObject3D
{
public:
    // Vertical field of view, degrees.
    float AngleOfView = 45;
    // A picture narrower than this shape (width / height) sees as much across as a picture of
    // this shape would, and more up and down; 0 keeps the vertical field of view.
    float NarrowestAspect = 0;
};

// A spot light at its position shining along its local +z. Inside the cut-off angle from that
// axis a point receives cos(angle)^SpotExponent of the light; a cut-off of 180 or more lights
// every direction fully (a point light). Light does not fade with distance.
class TLight3D : public TObject3D
{
public:
    TAlphaColor Color = 0xFFFFFFFF;
    float SpotCutOff = 180;
    float SpotExponent = 0;
};

// A surface of triangles. Its back faces are not drawn unless TwoSided, which also lights the
// back like the front.
class TShape3D : public TObject3D
{
public:
    TMaterial3D Material;
    bool TwoSided = false;
    // Drawn with the scene's other veils as one translucent layer over the opaque surfaces:
    // where veils overlap only the nearest shows, so that however many lie in front of a
    // surface, it shows through as behind one.
    bool Veil = false;

    const TMeshData& GetMesh() const { return v_Mesh; }
    // From mesh to local coordinates: the size for the unit shapes.
    virtual QVector3D GetMeshScale() const { return {Width, Height, Depth}; }

protected:
    explicit TShape3D(TMeshData Mesh) : v_Mesh(std::move(Mesh)) {}

    TMeshData v_Mesh;
};

class TBox3D : public TShape3D
{
public:
    TBox3D();
};

// Stands along y.
class TCylinder3D : public TShape3D
{
public:
    explicit TCylinder3D(int SubdivisionsAxes = 12);
};

// Stands along y, its apex at the top (-y).
class TCone3D : public TShape3D
{
public:
    explicit TCone3D(int SubdivisionsAxes = 12);
};

class TSphere3D : public TShape3D
{
public:
    explicit TSphere3D(int SubdivisionsAxes = 16, int SubdivisionsHeight = 12);
};

// Triangles given by the owner, in local coordinates; the size is not used.
class TMesh3D : public TShape3D
{
public:
    TMesh3D();
    explicit TMesh3D(TMeshData Data);

    TMeshData& GetData() { return v_Mesh; }
    QVector3D GetMeshScale() const override { return {1, 1, 1}; }
};

// The twelve edges of a box, unlit lines of LineWidth pixels.
class TWireframeBox3D : public TObject3D
{
public:
    TAlphaColor Color = 0xFF000000;
    float LineWidth = 1;
};

// A text drawn over the finished picture, centred on the projected position of the layer and
// along its projected x axis (turned to stay readable); the letters are as high as the
// layer's projected height.
class TTextLayer3D : public TObject3D
{
public:
    QString Text;
    TAlphaColor Color = 0xFF000000;
    QString FontFamily = QStringLiteral("DejaVu Sans");
};

// The objects, the camera they are seen through and the light around them.
class TScene3D
{
public:
    TObject3D& GetRoot() { return v_Root; }
    const TObject3D& GetRoot() const { return v_Root; }

    // Borrowed; normally an object of the scene. Without a camera only the background is drawn.
    const TCamera3D* Camera = nullptr;
    // Opaque; its alpha is not used.
    TAlphaColor BackgroundColor = 0xFFFFFFFF;
    // The light that reaches every lit surface, times its ambient colour.
    TAlphaColor AmbientColor = 0xFF333333;

private:
    TObject3D v_Root;
};

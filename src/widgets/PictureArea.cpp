#include "widgets/PictureArea.h"

#include "foundation/BaseMsg.h"
#include "views/SimpleView.h"
#include "widgets/Named.h"
#include "widgets/Viewport3D.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int MaxAngle = 180;
// The turn about Y that the room shows at first and after the reset.
constexpr double DefaultTurnY = 30;
// One wheel step moves the camera this far (m).
constexpr double CameraStep = 0.5;
// Holds either picture; as narrow as the 2D views draw without texts, which a small picture
// cannot hold.
constexpr QSize ThumbnailSize(TSimpleView::ThumbnailWidth, 124);
constexpr int IconSide = 24;
// A degree is a pixel or more, and the bars do not run across a wide screen.
constexpr int MaxBarWidth = 360;

// An icon of ours, drawn from its SVG at the sizes a normal and a high-density screen need.
QIcon SvgIcon(const char* Name)
{
    QSvgRenderer renderer(QStringLiteral(":/icons/") + QLatin1String(Name));
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pixmap(IconSide * scale, IconSide * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QWidget* Container(const char* Name, QWidget* Parent, int Margin)
{
    auto* box = Named<QWidget>(Name, Parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(Margin, Margin, Margin, Margin);
    return box;
}

} // namespace

TPictureArea::TPictureArea(QWidget* Picture2D, QWidget* Parent)
    : QWidget(Parent), v_Picture2D(Picture2D)
{
    Lay_Views = Container("Lay_Views", this, 0);
    Lay_Thumbnail = Container("Lay_Thumbnail", this, 1);
    Lay_Thumbnail->setFixedSize(ThumbnailSize);
    VP_3D = Named<TViewport3D>("VP_3D", Lay_Thumbnail);
    Lay_Views->layout()->addWidget(Picture2D);
    Lay_Thumbnail->layout()->addWidget(VP_3D);

    Btn_Swap = Named<QPushButton>("Btn_Swap", this, QStringLiteral("Swap views"));
    const char* const barNames[] = {"TB_RotateX", "TB_RotateY", "TB_RotateZ"};
    const char* const imageNames[] = {"Img_RotateX", "Img_RotateY", "Img_RotateZ"};
    const char* const icons[] = {"rotate-x.svg", "rotate-y.svg", "rotate-z.svg"};
    auto* controls = new QGridLayout;
    controls->addWidget(Btn_Swap, 0, 0, 1, 2, Qt::AlignLeft);
    for (int axis : {AxisX, AxisY, AxisZ}) {
        QToolButton* image = Named<QToolButton>(imageNames[axis], this);
        image->setIcon(SvgIcon(icons[axis]));
        image->setIconSize(QSize(IconSide, IconSide));
        image->setAutoRaise(true);
        QSlider* bar = Named<QSlider>(barNames[axis], this, Qt::Horizontal);
        bar->setRange(-MaxAngle, MaxAngle);
        bar->setPageStep(15);
        bar->setMaximumWidth(MaxBarWidth);
        controls->addWidget(image, axis + 1, 0);
        controls->addWidget(bar, axis + 1, 1);
        Img_Rotate[axis] = image;
        TB_Rotate[axis] = bar;
        connect(image, &QToolButton::clicked, this, [this, axis] { ResetRotation(axis); });
        connect(bar, &QSlider::valueChanged, this,
                [this, axis](int Value) { BarMoved(axis, Value); });
    }
    Img_Reset = Named<QToolButton>("Img_Reset", this);
    Img_Reset->setIcon(SvgIcon("rotate-reset.svg"));
    Img_Reset->setIconSize(QSize(IconSide, IconSide));
    Img_Reset->setAutoRaise(true);
    controls->addWidget(Img_Reset, 4, 0);
    controls->setColumnStretch(1, 1);
    controls->setRowStretch(5, 1);

    // The large picture above; the small one beside the controls below it.
    auto* below = new QHBoxLayout;
    below->addWidget(Lay_Thumbnail);
    below->addLayout(controls, 3);
    // Past the bars' longest, the rest of a wide screen stays free on the right.
    below->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Lay_Views, 1);
    layout->addLayout(below);

    connect(Btn_Swap, &QPushButton::clicked, this, &TPictureArea::SwapViews);
    connect(Img_Reset, &QToolButton::clicked, this, &TPictureArea::ResetAll);
    connect(VP_3D, &TViewport3D::Dragged, this, &TPictureArea::Turn);
    connect(VP_3D, &TViewport3D::Wheeled, this, &TPictureArea::MoveCamera);
    ShowOnBars();
}

void TPictureArea::DefineShortHelp(const std::function<void(QWidget*, int)>& SetHelp)
{
    SetHelp(VP_3D, 417);
    SetHelp(Btn_Swap, 388);
    const int resetHelp[] = {335, 336, 337};
    const int barHelp[] = {354, 355, 356};
    // The images and bars show no text: what they do is their name.
    for (int axis : {AxisX, AxisY, AxisZ}) {
        SetHelp(Img_Rotate[axis], resetHelp[axis]);
        SetHelp(TB_Rotate[axis], barHelp[axis]);
        Img_Rotate[axis]->setAccessibleName(TBaseMsg::GetUnicodeString(resetHelp[axis]));
        TB_Rotate[axis]->setAccessibleName(TBaseMsg::GetUnicodeString(barHelp[axis]));
    }
    SetHelp(Img_Reset, 185);
    Img_Reset->setAccessibleName(TBaseMsg::GetUnicodeString(185));
}

void TPictureArea::SetRotations(double X, double Y, double Z)
{
    v_Rotations = {X, Y, Z};
    ShowOnBars();
    VP_3D->Invalidate();
}

void TPictureArea::ResetCamera()
{
    v_CameraShift = 0;
    VP_3D->Invalidate();
}

bool TPictureArea::Is3DLarge() const
{
    return VP_3D->parentWidget() == Lay_Views;
}

void TPictureArea::Show2DLarge()
{
    if (Is3DLarge())
        SwapViews();
}

void TPictureArea::SwapViews()
{
    const bool make3DLarge = !Is3DLarge();
    QWidget* large = make3DLarge ? VP_3D : v_Picture2D;
    QWidget* small = make3DLarge ? v_Picture2D : VP_3D;
    Lay_Views->layout()->removeWidget(small);
    Lay_Thumbnail->layout()->removeWidget(large);
    Lay_Views->layout()->addWidget(large);
    Lay_Thumbnail->layout()->addWidget(small);
    for (QWidget* picture : {large, small}) {
        picture->show();
        picture->update();
    }
}

void TPictureArea::BarMoved(int Axis, int Value)
{
    v_Rotations[Axis] = -Value;
    RotationsDone();
}

void TPictureArea::ResetRotation(int Axis)
{
    v_Rotations[Axis] = 0;
    ShowOnBars();
    RotationsDone();
}

void TPictureArea::ResetAll()
{
    v_Rotations = {0, DefaultTurnY, 0};
    ShowOnBars();
    RotationsDone();
}

// Up and down tilt the room about X, across turns it about Y, a degree a step.
void TPictureArea::Turn(int DX, int DY)
{
    const bool tilt = std::abs(DY) >= std::abs(DX);
    const int axis = tilt ? AxisX : AxisY;
    const double step = tilt ? (DY > 0 ? 1 : -1) : (DX > 0 ? -1 : 1);
    v_Rotations[axis] = std::clamp(v_Rotations[axis] + step, double(-MaxAngle), double(MaxAngle));
    ShowOnBars();
    RotationsDone();
}

void TPictureArea::MoveCamera(int WheelDelta)
{
    v_CameraShift += WheelDelta <= 0 ? CameraStep : -CameraStep;
    VP_3D->Invalidate();
}

void TPictureArea::ShowOnBars()
{
    for (int axis : {AxisX, AxisY, AxisZ}) {
        const QSignalBlocker filling(TB_Rotate[axis]);
        TB_Rotate[axis]->setValue(static_cast<int>(std::nearbyint(-v_Rotations[axis])));
    }
}

void TPictureArea::RotationsDone()
{
    Q_EMIT RotationsChanged(v_Rotations[AxisX], v_Rotations[AxisY], v_Rotations[AxisZ]);
    VP_3D->Invalidate();
}

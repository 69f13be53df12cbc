#include "views/Frame3D.h"

#include "views/Renderer3D.h"

namespace {

// The edges of the boxes and dimension lines stay smooth at twice the size.
constexpr int Supersampling = 2;

} // namespace

QImage T3DFrame::Render(QSize Size) const
{
    QImage Picture = TRenderer3D().Render(v_Scene, Size, Supersampling);
    v_Caption.Draw(Picture);
    return Picture;
}

std::function<QImage()> T3DFrame::RenderJob(std::unique_ptr<T3DFrame> Frame, QSize Size)
{
    // A std::function must be copyable: the frame is shared by the copies.
    std::shared_ptr<const T3DFrame> shared = std::move(Frame);
    return [shared, Size] { return shared->Render(Size); };
}

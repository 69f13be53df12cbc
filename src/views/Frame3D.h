#pragma once

#include "views/PictureCaption.h"
#include "views/Projection3D.h"
#include "views/Scene3D.h"

#include <QImage>
#include <QSize>

#include <functional>
#include <memory>

// A 3D picture ready to be rendered: a scene and the view that filled it, kept together
// because the view takes its objects out of the scene when it goes. Once filled the frame
// needs nothing else (rendering only reads the scene; the view's room is not read again), so
// it can be rendered later and on another thread.
class T3DFrame
{
public:
    T3DFrame() = default;
    T3DFrame(const T3DFrame&) = delete;
    T3DFrame& operator=(const T3DFrame&) = delete;

    TScene3D& Scene() { return v_Scene; }

    // The view of this frame, drawing into its scene; it replaces any view made before.
    template <class TView> TView& MakeView()
    {
        v_View.reset();
        auto view = std::make_unique<TView>(v_Scene);
        TView& made = *view;
        v_View = std::move(view);
        return made;
    }

    // Written over the rendered picture.
    void SetCaption(TPictureCaption Caption) { v_Caption = std::move(Caption); }
    const TPictureCaption& GetCaption() const { return v_Caption; }

    // Size pixels, smoothed by supersampling, with the caption.
    QImage Render(QSize Size) const;
    // Renders Frame at Size when called; the job owns the frame and may run on any thread.
    static std::function<QImage()> RenderJob(std::unique_ptr<T3DFrame> Frame, QSize Size);

private:
    TScene3D v_Scene;
    TPictureCaption v_Caption;
    // Declared after the scene so that it goes first.
    std::unique_ptr<T3DProjection> v_View;
};

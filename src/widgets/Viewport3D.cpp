#include "widgets/Viewport3D.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QThreadPool>
#include <QWheelEvent>

#include <mutex>
#include <utility>

namespace {

// A job slower than this is run off the user-interface thread next time.
constexpr qint64 SlowJobNanoseconds = 30'000'000;

// A failing job shows a blank picture: nothing may cross the event loop.
QImage RunJob(const TViewport3D::TFrameJob& Job, qint64& Nanoseconds)
{
    QElapsedTimer timer;
    timer.start();
    QImage picture;
    try {
        picture = Job();
    } catch (...) {
        picture = QImage();
    }
    Nanoseconds = timer.nsecsElapsed();
    return picture;
}

} // namespace

// The pool's thread may outlive the widget: it finds the widget here, under the lock, or
// learns that its picture is not wanted. The application waits for the pool's threads when
// it ends.
struct TViewport3D::TWorkerLink
{
    std::mutex Mutex;
    TViewport3D* Widget = nullptr;
};

TViewport3D::TViewport3D(QWidget* Parent) : QWidget(Parent), v_Link(std::make_shared<TWorkerLink>())
{
    v_Link->Widget = this;
    setMinimumSize(160, 120);
}

TViewport3D::~TViewport3D()
{
    const std::lock_guard lock(v_Link->Mutex);
    v_Link->Widget = nullptr;
}

void TViewport3D::SetRenderer(TFramePreparer Preparer)
{
    v_Preparer = std::move(Preparer);
    Invalidate();
}

void TViewport3D::Invalidate()
{
    ++v_Request;
    v_Wanted = true;
    update();
}

QSize TViewport3D::PixelSize() const
{
    return (QSizeF(size()) * devicePixelRatioF()).toSize();
}

void TViewport3D::paintEvent(QPaintEvent*)
{
    if (v_Wanted && !v_Running)
        MakeFrame();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!v_Picture.isNull()) {
        if (v_Picture.size() == PixelSize()) {
            painter.drawImage(QPoint(0, 0), v_Picture);
        } else {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(rect()), v_Picture);
        }
    }
    if (std::exchange(v_Announce, false))
        QMetaObject::invokeMethod(this, &TViewport3D::FrameShown, Qt::QueuedConnection);
}

void TViewport3D::MakeFrame()
{
    v_Wanted = false;
    const QSize size = PixelSize();
    TFrameJob job;
    if (v_Preparer && !size.isEmpty()) {
        try {
            job = v_Preparer(size);
        } catch (...) {
            job = nullptr;
        }
    }
    if (!job) {
        Show(QImage());
    } else if (v_AlwaysOnWorker || v_LastJobNanoseconds > SlowJobNanoseconds) {
        StartJob(std::move(job));
    } else {
        Show(RunJob(job, v_LastJobNanoseconds));
    }
}

void TViewport3D::StartJob(TFrameJob Job)
{
    v_Running = true;
    const unsigned request = v_Request;
    QThreadPool::globalInstance()->start([link = v_Link, request, Job = std::move(Job)] {
        qint64 nanoseconds = 0;
        const QImage picture = RunJob(Job, nanoseconds);
        const std::lock_guard lock(link->Mutex);
        if (TViewport3D* widget = link->Widget)
            QMetaObject::invokeMethod(
                widget,
                [widget, request, picture, nanoseconds] {
                    widget->JobDone(request, picture, nanoseconds);
                },
                Qt::QueuedConnection);
    });
}

void TViewport3D::JobDone(unsigned Request, QImage Picture, qint64 Nanoseconds)
{
    v_Running = false;
    v_LastJobNanoseconds = Nanoseconds;
    // Even when a newer request waits (the paint starts it), this picture is newer than the
    // one shown: during a long drag the room follows a frame behind instead of standing still.
    Q_UNUSED(Request);
    Show(std::move(Picture));
    update();
}

void TViewport3D::Show(QImage Picture)
{
    v_Picture = std::move(Picture);
    v_Picture.setDevicePixelRatio(devicePixelRatioF());
    v_Announce = true;
}

void TViewport3D::resizeEvent(QResizeEvent*)
{
    ++v_Request;
    v_Wanted = true;
}

void TViewport3D::mousePressEvent(QMouseEvent* Event)
{
    v_LastPointer = Event->position().toPoint();
}

void TViewport3D::mouseMoveEvent(QMouseEvent* Event)
{
    if (!(Event->buttons() & Qt::LeftButton))
        return;
    const QPoint pointer = Event->position().toPoint();
    const QPoint step = pointer - v_LastPointer;
    v_LastPointer = pointer;
    if (!step.isNull())
        Q_EMIT Dragged(step.x(), step.y());
}

void TViewport3D::wheelEvent(QWheelEvent* Event)
{
    // A sideways scroll is no step towards or away from the room.
    const int delta = Event->angleDelta().y();
    if (delta != 0)
        Q_EMIT Wheeled(delta);
    Event->accept();
}

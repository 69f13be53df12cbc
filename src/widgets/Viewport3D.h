#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <memory>

// A 3D picture made by its owner in two steps: a preparer, run on the user-interface thread,
// reads what it shows and returns a job that owns everything it needs and only renders. Quick
// jobs run at once when the widget paints; after a slow one (about 30 ms) the next run on a
// worker thread, one at a time, while the last picture stays on screen (scaled when the size
// changed). A request made while a job runs waits for it; the job's picture is still shown,
// since it is newer than the one on screen, and then the newest request is made. The widget
// never waits for a worker.
//
// A drag with the left button and the wheel are passed on to the owner.
class TViewport3D : public QWidget
{
    Q_OBJECT

public:
    // Self-contained; may run on any thread.
    using TFrameJob = std::function<QImage()>;
    // Runs on the user-interface thread and may read the room; PixelSize is the widget's size
    // times its device pixel ratio.
    using TFramePreparer = std::function<TFrameJob(QSize PixelSize)>;

    explicit TViewport3D(QWidget* Parent = nullptr);
    // A job still running finishes on its own; its picture is not wanted any more.
    ~TViewport3D() override;

    // An empty preparer shows a blank area.
    void SetRenderer(TFramePreparer Preparer);
    // The scene changed: a new frame is made.
    void Invalidate();

    // Every job on the worker, however quick: for an owner whose other pictures must never
    // wait for the 3D one.
    void SetAlwaysOnWorker(bool Always) { v_AlwaysOnWorker = Always; }
    // Whether a job is running on the worker thread.
    bool IsRendering() const { return v_Running; }

Q_SIGNALS:
    // The pointer moved by (DX, DY) pixels with the left button down.
    void Dragged(int DX, int DY);
    // The wheel turned; Delta is its angle delta along y.
    void Wheeled(int Delta);
    // A new picture is on screen.
    void FrameShown();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;

private:
    struct TWorkerLink;

    QSize PixelSize() const;
    // Makes the wanted frame here or hands it to the worker.
    void MakeFrame();
    void StartJob(TFrameJob Job);
    void JobDone(unsigned Request, QImage Picture, qint64 Nanoseconds);
    void Show(QImage Picture);

    TFramePreparer v_Preparer;
    QImage v_Picture;
    // A frame is wanted that is neither shown nor being made.
    bool v_Wanted = false;
    // Counts the requests; the running job knows the one it serves.
    unsigned v_Request = 0;
    bool v_Running = false;
    bool v_AlwaysOnWorker = false;
    qint64 v_LastJobNanoseconds = 0;
    // A new picture waits to be painted; FrameShown follows the paint.
    bool v_Announce = false;
    // Shared with the running job, which tells its end only while the widget lives.
    std::shared_ptr<TWorkerLink> v_Link;
    QPoint v_LastPointer;
};

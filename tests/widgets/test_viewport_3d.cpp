// The 3D picture's two steps: quick frames made while painting, slow ones on a worker thread
// that never holds up the user-interface thread, a late picture shown on the way to the
// newest, and a widget that
// goes away while its job still runs.

#include "widgets/Viewport3D.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Holds jobs back until the test lets them go.
class TGate
{
public:
    void Wait()
    {
        std::unique_lock lock(v_Mutex);
        v_Changed.wait(lock, [this] { return v_Open; });
    }
    void Open()
    {
        {
            const std::lock_guard lock(v_Mutex);
            v_Open = true;
        }
        v_Changed.notify_all();
    }

private:
    std::mutex v_Mutex;
    std::condition_variable v_Changed;
    bool v_Open = false;
};

// What the jobs did, written from whatever thread they ran on.
struct TJobLog
{
    std::mutex Mutex;
    std::vector<std::thread::id> Threads;
    std::atomic<int> Finished{0};
};

// Frame N (from 1) is filled with grey level 10 N; the preparer says how each job behaves.
class TScriptedFrames
{
public:
    enum class TPace
    {
        Quick,
        Slow, // beyond the widget's threshold for the worker
        Held  // until the gate opens, then slow
    };

    explicit TScriptedFrames(TViewport3D& Viewport)
    {
        Viewport.SetRenderer([this](QSize Size) {
            ++Prepared;
            LastSize = Size;
            const int frame = Prepared;
            const TPace pace = Pace;
            return TViewport3D::TFrameJob([log = Log, gate = Gate, pace, frame, Size] {
                {
                    const std::lock_guard lock(log->Mutex);
                    log->Threads.push_back(std::this_thread::get_id());
                }
                if (pace == TPace::Held)
                    gate->Wait();
                if (pace != TPace::Quick)
                    std::this_thread::sleep_for(std::chrono::milliseconds(45));
                QImage picture(Size, QImage::Format_RGB32);
                picture.fill(QColor(10 * frame, 10 * frame, 10 * frame));
                ++log->Finished;
                return picture;
            });
        });
    }

    int Prepared = 0;
    QSize LastSize;
    TPace Pace = TPace::Quick;
    std::shared_ptr<TJobLog> Log = std::make_shared<TJobLog>();
    std::shared_ptr<TGate> Gate = std::make_shared<TGate>();
};

int ShownFrame(TViewport3D& Viewport)
{
    return Viewport.grab().toImage().pixelColor(5, 5).red() / 10;
}

class Viewport3D : public ::testing::Test
{
protected:
    void SetUp() override
    {
        v_Viewport = std::make_unique<TViewport3D>();
        v_Viewport->resize(200, 150);
        v_Viewport->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(v_Viewport.get()));
    }
    void TearDown() override
    {
        v_Viewport.reset();
        QThreadPool::globalInstance()->waitForDone();
    }

    std::unique_ptr<TViewport3D> v_Viewport;
};

TEST_F(Viewport3D, AQuickFrameIsMadeOnThisThreadAtTheWidgetsPixelSize)
{
    TScriptedFrames frames(*v_Viewport);
    QSignalSpy shown(v_Viewport.get(), &TViewport3D::FrameShown);
    ASSERT_TRUE(shown.wait());
    EXPECT_EQ(frames.LastSize, v_Viewport->size() * v_Viewport->devicePixelRatioF());
    ASSERT_EQ(frames.Log->Threads.size(), 1u);
    EXPECT_EQ(frames.Log->Threads[0], std::this_thread::get_id());
    EXPECT_EQ(ShownFrame(*v_Viewport), 1);

    // Nothing changed: painting again shows the same picture without a new frame.
    v_Viewport->repaint();
    EXPECT_EQ(frames.Prepared, 1);
    v_Viewport->Invalidate();
    ASSERT_TRUE(shown.wait());
    EXPECT_EQ(frames.Prepared, 2);
    EXPECT_EQ(ShownFrame(*v_Viewport), 2);
    EXPECT_FALSE(v_Viewport->IsRendering());
}

TEST_F(Viewport3D, AfterASlowFrameTheNextRunsOnTheWorkerAndTheNewestFollows)
{
    TScriptedFrames frames(*v_Viewport);
    frames.Pace = TScriptedFrames::TPace::Slow;
    QSignalSpy shown(v_Viewport.get(), &TViewport3D::FrameShown);
    ASSERT_TRUE(shown.wait());
    EXPECT_EQ(ShownFrame(*v_Viewport), 1);

    // Frame 2 is held on the worker while the user-interface thread goes on.
    frames.Pace = TScriptedFrames::TPace::Held;
    v_Viewport->Invalidate();
    QTRY_VERIFY(v_Viewport->IsRendering());
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    QTRY_VERIFY(timerRan);
    // Meanwhile the last picture stays.
    EXPECT_EQ(ShownFrame(*v_Viewport), 1);

    // Two more requests while it runs: frame 2 is still shown when it comes, then only the
    // newest request is made, on the worker again (frame 2 was slow), held by a gate of its own.
    v_Viewport->Invalidate();
    v_Viewport->Invalidate();
    QApplication::processEvents();
    EXPECT_EQ(frames.Prepared, 2) << "nothing is prepared while a job runs";
    const std::shared_ptr<TGate> secondGate = frames.Gate;
    frames.Gate = std::make_shared<TGate>();
    shown.clear();
    secondGate->Open();
    ASSERT_TRUE(shown.wait());
    QTRY_VERIFY(v_Viewport->IsRendering());
    EXPECT_EQ(ShownFrame(*v_Viewport), 2) << "a late frame is still newer than the one shown";
    EXPECT_EQ(frames.Prepared, 3);
    frames.Pace = TScriptedFrames::TPace::Quick;
    frames.Gate->Open();
    QTRY_COMPARE(ShownFrame(*v_Viewport), 3);
    EXPECT_EQ(frames.Log->Finished, 3);
    {
        const std::lock_guard lock(frames.Log->Mutex);
        ASSERT_EQ(frames.Log->Threads.size(), 3u);
        EXPECT_NE(frames.Log->Threads[1], std::this_thread::get_id());
        EXPECT_NE(frames.Log->Threads[2], std::this_thread::get_id());
    }

    // Frame 3 was slow: frame 4 goes to the worker; it is quick, so frame 5 is made here.
    for (int frame = 4; frame <= 5; ++frame) {
        v_Viewport->Invalidate();
        QTRY_COMPARE(ShownFrame(*v_Viewport), frame);
    }
    const std::lock_guard lock(frames.Log->Mutex);
    ASSERT_EQ(frames.Log->Threads.size(), 5u);
    EXPECT_NE(frames.Log->Threads[3], std::this_thread::get_id());
    EXPECT_EQ(frames.Log->Threads[4], std::this_thread::get_id());
}

TEST_F(Viewport3D, AnOwnerCanSendEvenQuickFramesToTheWorker)
{
    v_Viewport->SetAlwaysOnWorker(true);
    TScriptedFrames frames(*v_Viewport);
    for (int frame = 1; frame <= 2; ++frame) {
        v_Viewport->Invalidate();
        QTRY_COMPARE(ShownFrame(*v_Viewport), frame);
    }
    const std::lock_guard lock(frames.Log->Mutex);
    ASSERT_EQ(frames.Log->Threads.size(), 2u);
    for (const std::thread::id thread : frames.Log->Threads)
        EXPECT_NE(thread, std::this_thread::get_id());
}

TEST_F(Viewport3D, AWidgetGoneWhileItsJobRunsLetsTheJobEndAlone)
{
    TScriptedFrames frames(*v_Viewport);
    frames.Pace = TScriptedFrames::TPace::Slow;
    QSignalSpy shown(v_Viewport.get(), &TViewport3D::FrameShown);
    ASSERT_TRUE(shown.wait());
    frames.Pace = TScriptedFrames::TPace::Held;
    v_Viewport->Invalidate();
    QTRY_VERIFY(v_Viewport->IsRendering());

    v_Viewport.reset();
    frames.Gate->Open();
    QThreadPool::globalInstance()->waitForDone();
    // Its end, had it been told, would be delivered now.
    QApplication::processEvents();
    EXPECT_EQ(frames.Log->Finished, 2);
}

TEST_F(Viewport3D, WithoutAPreparerOrAJobTheAreaIsBlank)
{
    QSignalSpy shown(v_Viewport.get(), &TViewport3D::FrameShown);
    v_Viewport->SetRenderer([](QSize) { return TViewport3D::TFrameJob(); });
    ASSERT_TRUE(shown.wait());
    EXPECT_EQ(v_Viewport->grab().toImage().pixelColor(5, 5), QColor(Qt::white));

    v_Viewport->SetRenderer([](QSize) {
        return TViewport3D::TFrameJob([]() -> QImage { throw std::runtime_error("no room"); });
    });
    ASSERT_TRUE(shown.wait());
    EXPECT_EQ(v_Viewport->grab().toImage().pixelColor(5, 5), QColor(Qt::white));
}

} // namespace

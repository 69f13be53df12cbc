#pragma once

#include <QFrame>

#include <memory>

class QTimer;
namespace Ui {
class TFrm_Download;
}

// The update panel of the sign-in screen: the version is outdated and is being replaced,
// the four steps of the replacement, and a bar that moves while the download runs. A
// download that fails or is refused stops the bar and says why; Retry starts it again.
class TFrm_Download : public QFrame
{
    Q_OBJECT

public:
    explicit TFrm_Download(QWidget* Parent = nullptr);
    ~TFrm_Download() override;

    // The bar moves one step every 500 ms and starts again after 100; the reason of an
    // earlier failure goes.
    void StartTimer();
    void StopTimer();
    // The download is under way.
    bool HasActiveTimer() const;
    // The part of the download received, in percent: the bar shows it from now on instead
    // of moving by itself.
    void ShowProgress(int Percent);
    // Stops the bar and shows Text (a message in the current language); Retry only when
    // trying again can help.
    void ShowFailure(const QString& Text, bool CanRetry);

    static constexpr int StepMs = 500;

Q_SIGNALS:
    void RetryClicked();

private:
    void Timer_DownloadTimer();

    std::unique_ptr<Ui::TFrm_Download> v_Ui;
    QTimer* v_Timer = nullptr;
    bool v_RealProgress = false;
};

/*
 * Runs the update panel's progress bar. A timer steps the bar on its own until ShowProgress
 * reports real percentages, and from then on the ticks leave the bar alone. ShowFailure stops the
 * timer, hides the bar and shows the reason with an optional Retry. StartTimer clears all of that,
 * and HasActiveTimer reports whether the timer still runs.
 */
#include "screens/login/Download.h"

#include "widgets/Screen.h"

#include "ui_Download.h"

#include <QTimer>

#include <algorithm>

TFrm_Download::TFrm_Download(QWidget* Parent)
    : QFrame(Parent), v_Ui(std::make_unique<Ui::TFrm_Download>()), v_Timer(new QTimer(this))
{
    v_Ui->setupUi(this);
    TScreen::ShowAsTitle(v_Ui->Lbl_Steps, 1.1);
    v_Ui->Lbl_Failure->hide();
    v_Ui->Btn_Retry->hide();
    v_Timer->setInterval(StepMs);
    connect(v_Timer, &QTimer::timeout, this, &TFrm_Download::Timer_DownloadTimer);
    connect(v_Ui->Btn_Retry, &QPushButton::clicked, this, &TFrm_Download::RetryClicked);
}

TFrm_Download::~TFrm_Download() = default;

void TFrm_Download::StartTimer()
{
    v_Ui->Lbl_Failure->hide();
    v_Ui->Btn_Retry->hide();
    v_Ui->Prg_Download->setValue(0);
    v_Ui->Prg_Download->show();
    v_RealProgress = false;
    v_Timer->start();
}

void TFrm_Download::StopTimer()
{
    v_Timer->stop();
}

bool TFrm_Download::HasActiveTimer() const
{
    return v_Timer->isActive();
}

void TFrm_Download::ShowProgress(int Percent)
{
    v_RealProgress = true;
    // Values outside the bar's range are clamped: -5 shows as 0, and 120 shows as the maximum.
    v_Ui->Prg_Download->setValue(std::clamp(Percent, 0, v_Ui->Prg_Download->maximum()));
}

void TFrm_Download::ShowFailure(const QString& Text, bool CanRetry)
{
    StopTimer();
    // Nothing moves any more.
    v_Ui->Prg_Download->hide();
    v_Ui->Lbl_Failure->setText(Text);
    v_Ui->Lbl_Failure->show();
    v_Ui->Btn_Retry->setVisible(CanRetry);
}

void TFrm_Download::Timer_DownloadTimer()
{
    // The timer still marks the download as under way.
    if (v_RealProgress)
        return;
    const int next = v_Ui->Prg_Download->value() + 1;
    // Past the maximum the bar wraps to 0. With a maximum of 100, the tick after 100 shows 0.
    v_Ui->Prg_Download->setValue(next > v_Ui->Prg_Download->maximum() ? 0 : next);
}

#pragma once

#include <QFrame>

class QPushButton;

// The supply / exhaust switch of the product screens.
class TFrm_Usage : public QFrame
{
    Q_OBJECT

public:
    explicit TFrm_Usage(QWidget* Parent = nullptr);

    // 1 supply, 2 exhaust.
    void SetUsage(int GrillKind);
    int Usage() const;
    // The exhaust button is there only for rooms with exhaust.
    void ShowExhaust(bool Shown);
    void DefineShortHelp();

Q_SIGNALS:
    // A click on a button (not SetUsage).
    void UsageChosen(int GrillKind);

private:
    QPushButton* Btn_Supply = nullptr;
    QPushButton* Btn_Exhaust = nullptr;
};

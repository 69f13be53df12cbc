#pragma once

#include <QWidget>

class QLabel;

// Stands where a list would be when it has no entries: a picture and what to do first.
class TFrm_NoData : public QWidget
{
    Q_OBJECT

public:
    explicit TFrm_NoData(QWidget* Parent = nullptr);

    void ShowMessage(int MsgNr);

private:
    QLabel* Lbl_NoData = nullptr;
};

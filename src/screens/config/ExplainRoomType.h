#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

// Says where the room types' reverberation times and absorption factors come from.
class TFrm_ExplainRoomType : public QFrame
{
    Q_OBJECT

public:
    explicit TFrm_ExplainRoomType(QWidget* Parent);

    // Shows the panel over its parent, translated and as large as its text needs.
    void ShowOver();

Q_SIGNALS:
    void Closed();

private:
    QLabel* Lbl_Explanation = nullptr;
    QPushButton* Btn_Close = nullptr;
};

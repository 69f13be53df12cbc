#pragma once

#include <QFrame>

#include <functional>

class QLabel;
class QPushButton;

// The message panel: an icon, a text and up to two buttons. The main window shows it
// over its screens for questions and for errors.
class TFrm_Message : public QFrame
{
    Q_OBJECT

public:
    enum TMsgType : int
    {
        Information = 0,
        Warning = 1,
        Error = 2,
        Question = 3
    };
    enum TMsgButtons : int
    {
        NoButtons = 0,
        OKButton = 1,
        CancelButton = 2,
        YesNoButtons = 3,
        OKCancelButtons = 4
    };
    // OK and Yes answer true, Cancel and No false.
    using TAnswer = std::function<void(bool Answer)>;

    explicit TFrm_Message(QWidget* Parent = nullptr);

    // Replaces what the panel showed; MsgType and MsgButtons outside their lists count as
    // a question and as OK with Cancel.
    void ShowMessage(const QString& MsgText, int MsgType, TAnswer Answer, int MsgButtons,
                     const QColor& MsgColor);
    // Hides the panel; its answer is not called.
    void HideMessage();

    QString Text() const;
    int ShownType() const { return v_Type; }

Q_SIGNALS:
    void MessageShown();
    void MessageHidden();

private:
    void Answered(bool Answer);

    QLabel* v_Icon = nullptr;
    QLabel* v_Text = nullptr;
    QWidget* v_ButtonRow = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_Yes = nullptr;
    QPushButton* Btn_No = nullptr;
    TAnswer v_Answer;
    int v_Type = Information;
};

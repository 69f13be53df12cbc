#pragma once

class QLabel;
class QWidget;
class TFrm_ShortMessage;

// The faulty field of a form: its label turns red, the message goes to the error strip
// and the field gets the focus; clearing turns the label back to grey and empties the
// strip.
class TFieldError
{
public:
    explicit TFieldError(TFrm_ShortMessage& Strip) : v_Strip(Strip) {}

    void Show(QLabel* Label, QWidget* Field, int MsgNr);
    void Clear();

private:
    TFrm_ShortMessage& v_Strip;
    QLabel* v_Label = nullptr;
};

#pragma once

#include <QStringList>

#include <initializer_list>
#include <vector>

class QLabel;
class QWidget;
class TFrm_ShortMessage;

// The faulty field of a form: its labels turn red, the message goes to the error strip
// and the field gets the focus; clearing turns the labels back to grey and empties the
// strip.
class TFieldError
{
public:
    explicit TFieldError(TFrm_ShortMessage& Strip) : v_Strip(Strip) {}

    // Label may be nullptr: a field without a label of its own.
    void Show(QLabel* Label, QWidget* Field, int MsgNr, const QStringList& Params = {});
    // A fault that concerns several fields, as a zone wider than its room.
    void Show(std::initializer_list<QLabel*> Labels, QWidget* Field, int MsgNr,
              const QStringList& Params = {});
    void Clear();

private:
    TFrm_ShortMessage& v_Strip;
    std::vector<QLabel*> v_Labels;
};

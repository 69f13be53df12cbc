#include "widgets/FieldError.h"

#include "widgets/ShortMessage.h"

#include <QLabel>

namespace {

void Colour(QLabel* Label, const QColor& Colour)
{
    QPalette colours = Label->palette();
    colours.setColor(QPalette::WindowText, Colour);
    Label->setPalette(colours);
}

} // namespace

void TFieldError::Show(QLabel* Label, QWidget* Field, int MsgNr)
{
    Clear();
    v_Label = Label;
    Colour(Label, QColor(0xFFFF0000));
    v_Strip.ShowErrorMessage(MsgNr);
    Field->setFocus();
}

void TFieldError::Clear()
{
    if (v_Label)
        Colour(v_Label, QColor(0xFF4A4A4A));
    v_Label = nullptr;
    v_Strip.ShowErrorMessage(0);
}

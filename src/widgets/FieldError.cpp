/*
 * Marks a form's faulty field: the remembered labels turn red, the strip shows the message and the
 * field takes the focus; Clear restores the grey and resets the strip.
 */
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

void TFieldError::Show(QLabel* Label, QWidget* Field, int MsgNr, const QStringList& Params)
{
    Show({Label}, Field, MsgNr, Params);
}

void TFieldError::Show(std::initializer_list<QLabel*> Labels, QWidget* Field, int MsgNr,
                       const QStringList& Params)
{
    // Clearing first turns the labels of any earlier fault back to grey.
    Clear();
    for (QLabel* label : Labels)
        if (label) {
            v_Labels.push_back(label);
            Colour(label, QColor(0xFFFF0000));
        }
    v_Strip.ShowErrorMessage(MsgNr, Params);
    // Field must not be null.
    Field->setFocus();
}

void TFieldError::Clear()
{
    for (QLabel* label : v_Labels)
        Colour(label, QColor(0xFF4A4A4A));
    v_Labels.clear();
    v_Strip.ShowErrorMessage(0);
}

/*
 * Static screen helpers: a label's font made bold and scaled, and a control's status tip from a
 * numbered message.
 */
#include "widgets/Screen.h"

#include "foundation/BaseMsg.h"

void TScreen::ShowAsTitle(QWidget* Label, qreal Scale)
{
    QFont title = Label->font();
    title.setPointSizeF(title.pointSizeF() * Scale);
    title.setBold(true);
    Label->setFont(title);
}

void TScreen::SetHelp(QWidget* Control, int MsgNr)
{
    Control->setStatusTip(TBaseMsg::GetUnicodeString(MsgNr));
}

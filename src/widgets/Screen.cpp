#include "widgets/Screen.h"

#include "foundation/BaseMsg.h"

void TScreen::SetHelp(QWidget* Control, int MsgNr)
{
    Control->setStatusTip(TBaseMsg::GetUnicodeString(MsgNr));
}

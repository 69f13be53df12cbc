/*
 * Looks up a numbered message with its parameters through TBaseMsg.
 */
#include "reporting/ReportStyle.h"

#include "foundation/BaseMsg.h"

QString ReportMsg(int MsgNr, const QStringList& Params)
{
    return TBaseMsg::GetUnicodeString(MsgNr, Params);
}

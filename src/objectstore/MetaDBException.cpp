#include "objectstore/MetaDBException.h"

#include "foundation/BaseMsg.h"

namespace {

// Without an installed message table the number and parameters still say what happened.
std::string MessageText(int MsgNr, const QStringList& TheParams)
{
    QString text = TBaseMsg::GetUnicodeString(MsgNr, TheParams);
    if (text.isEmpty()) {
        text = QStringLiteral("Object store message %1").arg(MsgNr);
        if (!TheParams.isEmpty())
            text += QStringLiteral(": ") + TheParams.join(QStringLiteral(", "));
    }
    return text.toStdString();
}

} // namespace

TMetaDBException::TMetaDBException(int MsgNr, const QStringList& TheParams)
    : std::runtime_error(MessageText(MsgNr, TheParams)), v_MsgNr(MsgNr), v_Params(TheParams)
{
}

QStringList TMetaDBException::ParamList(const QString& Param1, const QString& Param2,
                                        const QString& Param3)
{
    if (Param1.isEmpty())
        return {};
    return {Param1, Param2, Param3};
}

void TMetaDBException::MetaRaise(int MsgNr, const QString& Param1, const QString& Param2,
                                 const QString& Param3)
{
    throw TMetaDBException(MsgNr, ParamList(Param1, Param2, Param3));
}

void TMetaServerException::MetaRaise(int MsgNr, const QString& Param1, const QString& Param2,
                                     const QString& Param3)
{
    throw TMetaServerException(MsgNr, ParamList(Param1, Param2, Param3));
}

#include "foundation/BaseMsg.h"

namespace {

TBaseMsg::TLoadFunction& LoadFunction()
{
    static TBaseMsg::TLoadFunction function;
    return function;
}

} // namespace

void TBaseMsg::SetLoadFunction(TLoadFunction LoadFunc)
{
    LoadFunction() = std::move(LoadFunc);
}

QString TBaseMsg::GetUnicodeString(int MsgNr, const QStringList& TheParams)
{
    const auto& function = LoadFunction();
    return function ? function(MsgNr, TheParams) : QString();
}

QString TBaseMsg::FillParams(const QString& Text, const QStringList& TheParams)
{
    if (TheParams.isEmpty())
        return Text;
    QString result;
    result.reserve(Text.size());
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text.at(i);
        if (c == QLatin1Char('$') && i + 1 < Text.size()) {
            const int index = Text.at(i + 1).digitValue();
            if (index >= 1 && index <= TheParams.size()) {
                result += TheParams.at(index - 1);
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

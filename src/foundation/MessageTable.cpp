#include "foundation/MessageTable.h"

#include "foundation/BaseMsg.h"

#include <QFile>

namespace {

QStringList LoadEnglishTexts()
{
    QStringList texts(TFrm_Msgs::MessageCount);
    QFile file(QStringLiteral(":/data/messages.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The message table resource is missing");
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        bool ok = false;
        const int number = line.left(tab).toInt(&ok);
        if (tab < 0 || !ok || number < 1 || number > TFrm_Msgs::MessageCount)
            qFatal("Bad line in the message table: %s", qPrintable(line));
        texts[number - 1] = line.mid(tab + 1);
    }
    return texts;
}

} // namespace

TFrm_Msgs::TFrm_Msgs(QObject* Owner) : QObject(Owner), v_Items(EnglishTexts())
{
    setObjectName(QStringLiteral("FMsgs"));
}

const QStringList& TFrm_Msgs::EnglishTexts()
{
    static const QStringList texts = LoadEnglishTexts();
    return texts;
}

QString TFrm_Msgs::GetUnicodeString(int MsgNr, const QStringList& TheParams) const
{
    QString text;
    {
        const std::lock_guard lock(v_Lock);
        if (MsgNr < 1 || MsgNr > v_Items.size())
            return {};
        text = v_Items.at(MsgNr - 1);
    }
    return TBaseMsg::FillParams(text, TheParams);
}

QStringList TFrm_Msgs::Items() const
{
    const std::lock_guard lock(v_Lock);
    return v_Items;
}

void TFrm_Msgs::SetItems(const QStringList& TheItems)
{
    const std::lock_guard lock(v_Lock);
    v_Items = TheItems;
}

void TFrm_Msgs::Install()
{
    TBaseMsg::SetLoadFunction([this](int MsgNr, const QStringList& TheParams) {
        return GetUnicodeString(MsgNr, TheParams);
    });
}

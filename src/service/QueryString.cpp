#include "service/QueryString.h"

#include "service/ServiceError.h"

#include <QByteArray>

namespace {

QString Decoded(QByteArray Text)
{
    Text.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(Text));
}

} // namespace

QMap<QString, QString> TQueryString::Parse(const std::string& Target)
{
    const std::size_t question = Target.find('?');
    if (question == std::string::npos)
        return {};
    const std::size_t fragment = Target.find('#', question);
    return ParseForm(Target.substr(
        question + 1, fragment == std::string::npos ? std::string::npos : fragment - question - 1));
}

QMap<QString, QString> TQueryString::ParseForm(const std::string& Body)
{
    QMap<QString, QString> parameters;
    for (const QByteArray& pair : QByteArray::fromStdString(Body).split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        const QString key = Decoded(equals < 0 ? pair : pair.left(equals));
        const QString value = equals < 0 ? QString() : Decoded(pair.mid(equals + 1));
        if (parameters.contains(key))
            throw TServiceError(TServiceError::BadRequest,
                                QStringLiteral("A parameter is given twice."));
        parameters.insert(key, value);
    }
    return parameters;
}

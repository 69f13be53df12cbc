#include "service/ValueText.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

QString FormatDouble(double Value)
{
    if (Value == 0.0)
        return QStringLiteral("0");
    const double magnitude = std::fabs(Value);
    if (magnitude >= 1e-5 && magnitude < 1e15)
        return QString::number(Value, 'f', QLocale::FloatingPointShortest);
    // "5.83e-07" becomes "5.83E-7".
    const QString text = QString::number(Value, 'e', QLocale::FloatingPointShortest);
    const qsizetype ePos = text.indexOf(QLatin1Char('e'));
    return text.left(ePos) + QLatin1Char('E') + QString::number(text.mid(ePos + 1).toInt());
}

std::optional<qint64> ParseInteger(const QString& Text)
{
    bool ok = false;
    const qint64 value = Text.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<double> ParseDouble(const QString& Text)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(Text.trimmed(), &ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<TFieldValue> ParseBase64(const QString& Text)
{
    QByteArray compact = Text.toLatin1();
    compact.removeIf([](char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; });
    if (compact.isEmpty())
        return TFieldValue();
    auto decoded = QByteArray::fromBase64Encoding(
        compact, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return TFieldValue(*decoded);
}

} // namespace

QString ValueText::Format(const TFieldValue& Value)
{
    struct TFormatter
    {
        QString operator()(std::monostate) const { return {}; }
        QString operator()(qint64 Number) const { return QString::number(Number); }
        QString operator()(double Number) const { return FormatDouble(Number); }
        QString operator()(const QString& Text) const { return Text; }
        QString operator()(const QByteArray& Bytes) const
        {
            return QString::fromLatin1(Bytes.toBase64());
        }
    };
    return std::visit(TFormatter(), Value);
}

std::optional<TFieldValue> ValueText::Parse(const QString& Text, TFieldType Type)
{
    switch (Type) {
    case TFieldType::Boolean:
        if (const auto number = ParseInteger(Text))
            return TFieldValue(qint64(*number != 0 ? 1 : 0));
        return std::nullopt;
    case TFieldType::Integer:
        if (const auto number = ParseInteger(Text); number &&
                                                    *number >= std::numeric_limits<qint32>::min() &&
                                                    *number <= std::numeric_limits<qint32>::max())
            return TFieldValue(*number);
        return std::nullopt;
    case TFieldType::Double:
        if (const auto number = ParseDouble(Text))
            return TFieldValue(*number);
        return std::nullopt;
    case TFieldType::UnicodeString:
        return TFieldValue(Text);
    case TFieldType::VarBinary:
        return ParseBase64(Text);
    case TFieldType::None:
        break;
    }
    return std::nullopt;
}

std::optional<TFieldValue> ValueText::ParseNumber(const QString& Text)
{
    if (const auto integer = ParseInteger(Text))
        return TFieldValue(*integer);
    if (const auto number = ParseDouble(Text))
        return TFieldValue(*number);
    return std::nullopt;
}

#include "foundation/Conversions.h"

#include "foundation/Units.h"

#include "foundation/PreferenceStore.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace {

struct TConventions
{
    QString Language;
    QChar Separator;
    bool SpaceBeforePercent;
};

// French, Spanish and Romanian typography set the percent sign apart; English and
// Portuguese write it against the number.
TConventions ConventionsOf(const QString& LanguageCode)
{
    static const std::pair<const char*, TConventions> known[] = {
        {"fr", {QStringLiteral("fr"), QLatin1Char(','), true}},
        {"pt", {QStringLiteral("pt"), QLatin1Char(','), false}},
        {"es", {QStringLiteral("es"), QLatin1Char(','), true}},
        {"ro", {QStringLiteral("ro"), QLatin1Char(','), true}},
    };
    for (const auto& [code, conventions] : known)
        if (LanguageCode.compare(QLatin1String(code), Qt::CaseInsensitive) == 0)
            return conventions;
    return {QStringLiteral("en"), QLatin1Char('.'), false};
}

std::optional<TConventions>& ConventionsSlot()
{
    static std::optional<TConventions> conventions;
    return conventions;
}

const TConventions& Conventions()
{
    auto& conventions = ConventionsSlot();
    if (!conventions)
        conventions = ConventionsOf(TPreferenceStore::GetLanguage());
    return *conventions;
}

QString WithSeparator(QString text)
{
    const QChar sep = TConversions::DecimalSeparator();
    if (sep != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), sep);
    return text;
}

// Mantissa without trailing zeros and an exponent of at least three digits: "1.5E-007".
QString Scientific(double value)
{
    QString text = QString::number(value, 'e', 14);
    const qsizetype ePos = text.indexOf(QLatin1Char('e'));
    QString mantissa = text.left(ePos);
    const int exponent = text.mid(ePos + 1).toInt();
    if (mantissa.contains(QLatin1Char('.'))) {
        while (mantissa.endsWith(QLatin1Char('0')))
            mantissa.chop(1);
        if (mantissa.endsWith(QLatin1Char('.')))
            mantissa.chop(1);
    }
    return mantissa + QLatin1Char('E') + (exponent < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QString::number(std::abs(exponent)).rightJustified(3, QLatin1Char('0'));
}

} // namespace

void TConversions::SetLanguage(const QString& LanguageCode)
{
    ConventionsSlot() = ConventionsOf(LanguageCode);
}

QChar TConversions::DecimalSeparator()
{
    return Conventions().Separator;
}

void TConversions::SetDecimalSeparator(QChar Separator)
{
    Conventions();
    ConventionsSlot()->Separator = Separator;
}

double TConversions::String2Number(const QString& TheString)
{
    const QString trimmed = TheString.trimmed();
    QString canonical;
    canonical.reserve(trimmed.size());
    for (const QChar c : trimmed) {
        if (c == QLatin1Char(',') || c == QLatin1Char('.'))
            canonical += QLatin1Char('.');
        else if (c == QLatin1Char('-') || c == QLatin1Char('e') || c == QLatin1Char('E') ||
                 (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            canonical += c;
        else
            canonical += QLatin1Char('0');
    }
    bool ok = false;
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    const double value = c.toDouble(canonical, &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString TConversions::Number2String(int TheDigits, double TheValue)
{
    if (!std::isfinite(TheValue))
        return WithSeparator(QStringLiteral("0"));
    // Beyond 15 significant digits fixed notation would invent digits.
    if (std::abs(TheValue) >= 1e15)
        return WithSeparator(Scientific(TheValue));
    QString text = QString::number(TheValue, 'f', qBound(0, TheDigits, 18));
    if (text.startsWith(QLatin1Char('-')) && text.mid(1).toDouble() == 0.0)
        text.remove(0, 1); // "-0.00" reads as a fault to users
    return WithSeparator(text);
}

QString TConversions::Number2String(double TheValue)
{
    if (!std::isfinite(TheValue) || TheValue == 0.0)
        return QStringLiteral("0");
    const int exponent = static_cast<int>(std::floor(std::log10(std::abs(TheValue))));
    const QString scientific = Scientific(TheValue);
    if (exponent < 15) {
        QString plain = QString::number(TheValue, 'f', qBound(0, 14 - exponent, 340));
        if (plain.contains(QLatin1Char('.'))) {
            while (plain.endsWith(QLatin1Char('0')))
                plain.chop(1);
            if (plain.endsWith(QLatin1Char('.')))
                plain.chop(1);
        }
        if (plain.size() <= scientific.size())
            return WithSeparator(plain);
    }
    return WithSeparator(scientific);
}

QString TConversions::Percent2String(int TheDigits, double TheValue)
{
    return Number2String(TheDigits, TheValue) +
           (Conventions().SpaceBeforePercent ? QStringLiteral(" %") : QStringLiteral("%"));
}

QString TConversions::Date2String(const QDate& TheDate)
{
    // English is written in more than one country: feet and inches read American dates,
    // metres the British order that the rest of Europe shares.
    const QLocale locale =
        Conventions().Language == QLatin1String("en")
            ? QLocale(QLocale::English, TLength::Unit().GetCurrentIndex() == LengthFeetIndex
                                            ? QLocale::UnitedStates
                                            : QLocale::UnitedKingdom)
            : QLocale(Conventions().Language);
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // A two-digit year is ambiguous in a document that is kept for years.
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return locale.toString(TheDate, format);
}
